// The CCD engine's code names, their CODE_TYPE numbers and where their code IDs are kept.
#include "terminal/scan/code_types.h"

#include <array>
#include <cstring>

#include "terminal/scan/ccd_params.h"
#include "terminal/scan/scan_result.h"

namespace {

// In each row the CODE_TYPE is the group plus 90, so Code-128 is 103 in group 13. Names are
// compared whole, so a changed space, dot or capital stops the match.
constexpr auto kCodeNames = std::to_array<CCD_CODE_NAME>({
    {"Code-11", 100, 10},        {"Code-39", 101, 11},        {"Code-93", 102, 12},
    {"Code-128", 103, 13},       {"Codabar", 104, 14},        {"EAN-8", 105, 15},
    {"EAN-13", 106, 16},         {"Industrial-25", 107, 17},  {"Interleaved-25", 108, 18},
    {"Standard-25", 109, 19},    {"MSI-Plessey", 110, 20},    {"UK-Plessey", 111, 21},
    {"Telepen", 112, 22},        {"UPC-A", 113, 23},          {"UPC-E", 114, 24},
    {"Matrix-25 Eur", 115, 25},  {"China-post", 118, 28},     {"RSS-14", 119, 29},
    {"RSS limited", 120, 30},    {"RSS expanded", 121, 31},   {"Ita. Pharmacy", 122, 32},
});

constexpr int kCodeIdParam = 8;
constexpr int kCode128Group = 13;
constexpr int kUccEan128IdParam = 12;
constexpr std::string_view kUccEan128Marker = "]C1";

}  // namespace

std::span<const CCD_CODE_NAME> Scan_CodeNames() { return kCodeNames; }

std::string_view Scan_CodeNameOfGroup(int group)
{
    // Groups without a row, such as 26 and 27, fall through to the empty view. A returned name
    // points at a string literal and stays valid.
    for (const CCD_CODE_NAME& entry : kCodeNames)
        if (entry.group == group) return entry.name;
    return {};
}

void Scan_MapCodeName(std::string_view decodedText)
{
    SCAN_RESULT& r = Scan_Result();
    // The length is bounded by the field, so a name that fills codeName without a terminator is
    // not read past its end.
    const std::string_view name(r.codeName, strnlen(r.codeName, sizeof r.codeName));
    for (const CCD_CODE_NAME& entry : kCodeNames) {
        if (name != entry.name) continue;
        // For Code-128 with text "]C1010...", parameter 12 of group 13 is read instead of
        // parameter 8. The code type stays 103 either way.
        const bool uccEan128 = entry.group == kCode128Group && decodedText.starts_with(kUccEan128Marker);
        Ccd_GetParam(entry.group, uccEan128 ? kUccEan128IdParam : kCodeIdParam, r.codeId);
        r.codeType = entry.codeType;
        return;
    }
}
