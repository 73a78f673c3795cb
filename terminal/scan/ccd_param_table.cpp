// The CCD reader's (group, parameter) table: record, offset, accepted values and factory value.
#include <algorithm>
#include <array>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_params.h"

namespace {

using K = CcdParamKind;

// Builds a one-byte entry of record A whose offset is written out by hand. The rows follow (group
// - 1) * 16 + param - 1: group 7, parameter 4 gives 96 + 3 = 99. The factory text stays null.
constexpr CCD_PARAM A(int group, int param, int offset, int min, int max, int factory)
{
    return {BYTE(group), BYTE(param), CcdRecord::kA, WORD(offset), K::kByte, BYTE(min), BYTE(max), BYTE(factory)};
}

// The texts are kCcdTextSize bytes each, so their offsets step by 12: 112, 124, 136, 148. A null
// factory text leaves the field zero-filled in the factory records.
constexpr CCD_PARAM Text(int param, int offset)
{
    return {8, BYTE(param), CcdRecord::kA, WORD(offset), K::kText, 0, 0, 0, nullptr};
}

// The byte of a symbology setting in the group's 16-byte record of CCD_SETTING_B: parameters
// 1..7 at bytes 0..6, the code ID at 7 and 8, the extras 10..13 at bytes 10..13.
constexpr int SymbologyOffset(int group, int param)
{
    // Parameters below 10 are shifted down by one, those from 10 up are not, because the code ID
    // takes two bytes. For group 13, parameter 7 is at 3 * 16 + 6 = 54 and parameter 13 at 3 * 16
    // + 13 = 61.
    return (group - 10) * 16 + (param >= 10 ? param : param - 1);
}

// The offset follows from the group and parameter alone. Keep max at 127 or below: Ccd_SetParam
// reads the new value as a signed char before comparing it with the limits.
constexpr CCD_PARAM S(int group, int param, int min, int max, int factory)
{
    return {BYTE(group), BYTE(param), CcdRecord::kB, WORD(SymbologyOffset(group, param)), K::kByte,
            BYTE(min), BYTE(max), BYTE(factory)};
}

// The code ID is parameter 8 in each group that has one. The factory text may have at most two
// characters, since it is copied by its length with no bound: "FF" of group 15 fills bytes 87 and
// 88, while a single character leaves the second byte zero.
constexpr CCD_PARAM Id(int group, const char* factory)
{
    return {BYTE(group), 8, CcdRecord::kB, WORD((group - 10) * 16 + 7), K::kCodeId, 0, 0, 0, factory};
}

// Takes the record and offset explicitly, which lets a symbology parameter live outside its
// 16-byte record, as (13, 12) does at byte 286 of record A. Ccd_SetParam does not consult the
// limits for this kind.
constexpr CCD_PARAM Any(int group, int param, CcdRecord record, int offset, int factory)
{
    return {BYTE(group), BYTE(param), record, WORD(offset), K::kAnyByte, 0, 255, BYTE(factory)};
}

// A pair without a row, such as parameter 3 of a symbology or the whole of group 26, cannot be
// read or written. New rows must go in at their sorted place. The factory records are built from
// the last value of each row, so changing one changes what a reset restores.
constexpr auto kTable = std::to_array<CCD_PARAM>({
    A(5, 2, 65, 0, 1, 1), A(5, 3, 66, 0, 1, 1),
    A(6, 1, 80, 0, 1, 1), A(6, 2, 81, 0, 1, 1), A(6, 7, 86, 0, 1, 0), A(6, 8, 87, 0, 2, 0),
    A(6, 9, 88, 0, 1, 0), A(6, 10, 89, 0, 1, 0), A(6, 11, 90, 0, 2, 0),
    A(7, 1, 96, 0, 8, 1), A(7, 2, 97, 1, 99, 6), A(7, 4, 99, 0, 9, 0), A(7, 6, 101, 0, 99, 4),
    A(7, 7, 102, 0, 99, 99), A(7, 8, 103, 0, 1, 0),
    Text(1, 112), Text(2, 124), Text(3, 136), Text(4, 148),
    // Code-11
    S(10, 1, 0, 1, 0), S(10, 2, 0, 4, 1), S(10, 4, 0, 64, 0), S(10, 5, 0, 64, 0), S(10, 6, 0, 15, 0),
    S(10, 7, 0, 15, 0), Id(10, "O"),
    // Code-39
    S(11, 1, 0, 1, 1), S(11, 2, 0, 2, 0), S(11, 4, 0, 64, 0), S(11, 5, 0, 64, 1), S(11, 6, 0, 20, 0),
    S(11, 7, 0, 15, 0), Id(11, "*"), S(11, 10, 0, 1, 0), S(11, 13, 0, 1, 0),
    // Code-93
    S(12, 1, 0, 1, 0), S(12, 2, 0, 2, 1), S(12, 4, 0, 64, 0), S(12, 5, 0, 64, 0), S(12, 6, 0, 15, 0),
    S(12, 7, 0, 15, 0), Id(12, "&"),
    // Code-128; its UCC/EAN 128 ID lives in record A.
    S(13, 1, 0, 1, 1), S(13, 2, 0, 2, 1), S(13, 4, 0, 64, 0), S(13, 5, 0, 64, 1), S(13, 6, 0, 15, 0),
    S(13, 7, 0, 15, 0), Id(13, "#"), S(13, 10, 0, 1, 0), Any(13, 12, CcdRecord::kA, 286, 35),
    Any(13, 13, CcdRecord::kB, SymbologyOffset(13, 13), 29),
    // Codabar
    S(14, 1, 0, 1, 0), S(14, 2, 0, 2, 0), S(14, 4, 0, 64, 0), S(14, 5, 0, 64, 0), S(14, 6, 0, 15, 0),
    S(14, 7, 0, 15, 0), Id(14, "%"), S(14, 10, 0, 3, 0), S(14, 11, 0, 1, 0),
    // EAN-8
    S(15, 1, 0, 1, 1), S(15, 2, 0, 1, 1), S(15, 6, 0, 15, 0), S(15, 7, 0, 15, 0), Id(15, "FF"),
    S(15, 10, 0, 7, 0), S(15, 11, 0, 2, 0), S(15, 12, 0, 1, 0),
    // EAN-13
    S(16, 1, 0, 1, 1), S(16, 2, 0, 1, 1), S(16, 6, 0, 15, 0), S(16, 7, 0, 15, 0), Id(16, "F"),
    S(16, 10, 0, 7, 0), S(16, 12, 0, 1, 0),
    // Industrial 25
    S(17, 1, 0, 1, 0), S(17, 4, 0, 64, 0), S(17, 5, 0, 64, 0), S(17, 6, 0, 15, 0), S(17, 7, 0, 15, 0),
    Id(17, "i"),
    // Interleaved 25
    S(18, 1, 0, 1, 1), S(18, 2, 0, 2, 0), S(18, 4, 0, 64, 0), S(18, 5, 0, 64, 0), S(18, 6, 0, 15, 0),
    S(18, 7, 0, 15, 0), Id(18, "i"),
    // Standard 25
    S(19, 1, 0, 1, 0), S(19, 2, 0, 2, 0), S(19, 4, 0, 64, 0), S(19, 5, 0, 64, 0), S(19, 6, 0, 15, 0),
    S(19, 7, 0, 15, 0), Id(19, "i"),
    // MSI-Plessey
    S(20, 1, 0, 1, 0), S(20, 2, 0, 6, 0), S(20, 4, 0, 64, 0), S(20, 5, 0, 64, 0), S(20, 6, 0, 15, 0),
    S(20, 7, 0, 15, 0), Id(20, "@"),
    // UK-Plessey
    S(21, 1, 0, 1, 0), S(21, 2, 0, 2, 1), S(21, 4, 0, 64, 0), S(21, 5, 0, 64, 0), S(21, 6, 0, 15, 0),
    S(21, 7, 0, 15, 0), Id(21, "@"),
    // Telepen
    S(22, 1, 0, 1, 0), S(22, 2, 0, 2, 0), S(22, 4, 0, 64, 0), S(22, 5, 0, 64, 0), S(22, 6, 0, 15, 0),
    S(22, 7, 0, 15, 0), Id(22, "S"), S(22, 10, 0, 1, 0),
    // UPC-A
    S(23, 1, 0, 1, 1), S(23, 2, 0, 1, 1), S(23, 6, 0, 15, 0), S(23, 7, 0, 15, 0), Id(23, "A"),
    S(23, 10, 0, 7, 0), S(23, 11, 0, 2, 1),
    // UPC-E
    S(24, 1, 0, 1, 1), S(24, 2, 0, 1, 1), S(24, 6, 0, 15, 0), S(24, 7, 0, 15, 0), Id(24, "E"),
    S(24, 10, 0, 7, 0), S(24, 11, 0, 3, 0), S(24, 12, 0, 1, 0), S(24, 13, 0, 1, 0),
    // Matrix 2 of 5
    S(25, 1, 0, 1, 0), S(25, 2, 0, 2, 0), S(25, 4, 0, 64, 0), S(25, 5, 0, 64, 0), S(25, 6, 0, 15, 0),
    S(25, 7, 0, 15, 0), Id(25, "B"),
    // China Post
    S(28, 1, 0, 1, 0), S(28, 4, 0, 64, 11), S(28, 5, 0, 64, 11), S(28, 6, 0, 15, 0), S(28, 7, 0, 15, 0),
    Id(28, "t"),
    // RSS 14
    S(29, 1, 0, 1, 0), S(29, 6, 0, 15, 0), S(29, 7, 0, 15, 0), Id(29, "R4"), S(29, 11, 0, 1, 0),
    // RSS Limited
    S(30, 1, 0, 1, 0), S(30, 6, 0, 15, 0), S(30, 7, 0, 15, 0), Id(30, "RL"), S(30, 11, 0, 1, 0),
    // RSS Expanded
    S(31, 1, 0, 1, 0), S(31, 4, 0, 99, 99), S(31, 5, 0, 99, 1), S(31, 6, 0, 15, 0), S(31, 7, 0, 15, 0),
    Id(31, "RX"), S(31, 11, 0, 1, 0),
    // Pharmacode
    S(32, 1, 0, 1, 0), S(32, 4, 0, 64, 12), S(32, 5, 0, 64, 9), S(32, 6, 0, 15, 0), S(32, 7, 0, 15, 0),
    Id(32, "p"), S(32, 10, 0, 1, 0),
});

// Compares neighbours strictly, so a repeated pair fails as well as a misplaced one. It runs at
// compile time, and a bad row stops the build.
constexpr bool InOrder()
{
    for (size_t i = 1; i < kTable.size(); ++i) {
        const auto& a = kTable[i - 1];
        const auto& b = kTable[i];
        if (a.group > b.group || (a.group == b.group && a.param >= b.param)) return false;
    }
    return true;
}
static_assert(InOrder(), "the table is searched in (group, param) order");

}  // namespace

// The table is a constant with static storage, so the span stays valid for the whole run.
std::span<const CCD_PARAM> Ccd_ParamTable() { return kTable; }

const CCD_PARAM* Ccd_FindParam(int group, int param)
{
    // Finds the first entry not below the key, which need not be the key itself: (7, 3) has no row
    // and lands on (7, 4).
    const auto it = std::lower_bound(kTable.begin(), kTable.end(), std::pair{group, param},
                                     [](const CCD_PARAM& e, const std::pair<int, int>& key) {
                                         // Pairs compare by group first and then by parameter, the
                                         // same order InOrder checks, so (6, 11) comes before (7,
                                         // 1).
                                         return std::pair<int, int>{e.group, e.param} < key;
                                     });
    // The end test must come first, because a key above the last row, such as (33, 1), leaves
    // nothing to dereference. The exact match then turns a near hit into nullptr.
    return it != kTable.end() && it->group == group && it->param == param ? &*it : nullptr;
}

// Returns a pointer into the caller's records, not a copy, so writing through it changes them. The
// same entry therefore serves the current records when a parameter is read or set and a fresh pair
// when the factory records are built.
BYTE* Ccd_ParamBytes(const CCD_PARAM& entry, CCD_SETTING_A& a, CCD_SETTING_B& b)
{
    BYTE* base = entry.record == CcdRecord::kA ? reinterpret_cast<BYTE*>(&a) : reinterpret_cast<BYTE*>(&b);
    return base + entry.offset;
}
