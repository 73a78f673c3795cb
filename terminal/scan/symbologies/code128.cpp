// Code-128 (and UCC/EAN-128 through its FNC1): decoder and renderer.
#include <array>
#include <cctype>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/code128_patterns.h"
#include "terminal/scan/symbologies/ean_upc.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

// Reads Code-128 symbols from element widths and builds the modules of new ones. ReadSymbol turns
// widths into numeric values and verifies the check value; TextOf then replays them through the
// code sets A, B and C to get the text. Decode_Code128 sends that text on through Ccd_Emit, while
// ReadUccEan128 returns it to its caller and insists on a leading FNC1. Rendering runs the other
// way, choosing code sets as it walks the text, then adding check value and stop.
constexpr int kGroup = 13;
constexpr int kFormatByte = 0;  // extras[0]: (13, 10) 1 UCC/EAN128
constexpr int kElements = 6;
constexpr int kModules = 11;
constexpr int kStartA = 103, kStartB = 104, kStartC = 105, kStop = 106;
// 100 and 101 get no names because their meaning depends on the set: 101 is FNC4 in set A and
// selects A elsewhere, 100 is FNC4 in set B and selects B elsewhere.
constexpr int kFnc1 = 102, kFnc2 = 97, kFnc3 = 96, kShift = 98, kCodeC = 99;
constexpr char kGroupSeparator = '\x1d';
constexpr std::string_view kUccEanMarker = "]C1";

int ReadValue(const BYTE* w)
{
    return ccd::MatchPattern(w, kElements, kModules, &ccd::kCode128Patterns[0][0], ccd::kCode128Values);
}

enum class Set { kA, kB, kC };

// The text of the data values (start and check value aside); nothing for a value out of place.
std::optional<std::string> TextOf(const std::vector<int>& values, int start, bool uccEan)
{
    Set set = start == kStartA ? Set::kA : start == kStartB ? Set::kB : Set::kC;
    std::string text;
    bool shifted = false;
    // FNC4 puts the next character in the upper half; two in a row latch the upper half until two
    // more, and while latched a single one puts the next character in the lower half.
    bool extendNext = false;
    bool latched = false;
    bool lastWasFnc4 = false;
    for (size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        // A shift swaps A and B for one value only; set itself keeps the latched choice.
        const Set current = shifted ? (set == Set::kA ? Set::kB : Set::kA) : set;
        shifted = false;
        const bool fnc4 = (current == Set::kA && v == 101) || (current == Set::kB && v == 100);
        if (fnc4) {
            if (lastWasFnc4) {
                // The second FNC4 in a row flips the latch and cancels the single extension the
                // first one had set up.
                latched = !latched;
                extendNext = false;
                lastWasFnc4 = false;
            } else {
                extendNext = true;
                lastWasFnc4 = true;
            }
            continue;
        }
        lastWasFnc4 = false;
        // Tested before the sets are told apart, since 102 means FNC1 in each of them. In first
        // place it gives the marker or nothing; later it separates fields.
        if (v == kFnc1) {
            if (i == 0) {
                if (uccEan) text += kUccEanMarker;
            } else {
                text += kGroupSeparator;
            }
            continue;
        }
        // Set C comes before the function tests below, because 96 to 99 are digit pairs here: 98
        // is "98", not a shift.
        if (current == Set::kC) {
            if (v < 100) {
                text += static_cast<char>('0' + v / 10);
                text += static_cast<char>('0' + v % 10);
            } else {
                set = v == 100 ? Set::kB : Set::kA;
            }
            continue;
        }
        if (v == kFnc2 || v == kFnc3) continue;
        if (v == kShift) {
            shifted = true;
            continue;
        }
        if (v == kCodeC) {
            set = Set::kC;
            continue;
        }
        // FNC4 was taken out above, so in set A only 100 gets here and in set B only 101.
        if (v == 100 || v == 101) {
            set = v == 100 ? Set::kB : Set::kA;
            continue;
        }
        // Set A holds control characters from 64 up: 65 is character 1 in A but 'a' (97) in B.
        // Below 64 both sets add 32, so 33 is 'A' in either.
        int c = current == Set::kA ? (v < 64 ? v + 32 : v - 64) : v + 32;
        // Latch and single extension cancel each other out, so a lone FNC4 while latched gives a
        // lower-half character.
        if (latched != extendNext) c += 128;
        extendNext = false;
        text += static_cast<char>(c);
    }
    return text;
}

}  // namespace

namespace {

struct Symbol {
    int start = 0;
    std::vector<int> values;  // the data values, the check value verified and removed
};

// The symbol whose start character is at widths[0], with the quiet zone before it checked
// when asked; nothing when it does not read.
std::optional<Symbol> ReadSymbol(const BYTE* widths, int n, bool quietBefore)
{
    // The least is a start, one data character and a check of six elements each, plus a stop of
    // seven: 25.
    if (n < 3 * kElements + 7) return std::nullopt;
    Symbol symbol;
    symbol.start = ReadValue(widths);
    if (symbol.start < kStartA || symbol.start > kStartC) return std::nullopt;
    // The division rounds down: a start 25 wide gives a module of 2. This size also sets the quiet
    // zone needed after the stop.
    const int module = ccd::Sum(widths, kElements) / kModules;
    if (quietBefore && !Ccd_IsQuiet(widths[-1], 5 * module)) return std::nullopt;
    std::vector<int>& values = symbol.values;
    int at = kElements;
    for (;;) {
        // One element beyond the character must exist, as it is the closing bar if this turns out
        // to be the stop.
        if (at + kElements + 1 > n) return std::nullopt;
        const int v = ReadValue(widths + at);
        if (v < 0 || (v >= kStartA && v != kStop)) return std::nullopt;
        if (v == kStop) break;
        values.push_back(v);
        at += kElements;
    }
    // The stop's closing bar of two modules, then quiet.
    const int closing = ccd::Tenths(widths[at + kElements] * kModules, ccd::Sum(widths + at, kElements));
    // The closing bar is measured in tenths of the stop's own module: a bar of 4 after a stop 22
    // wide is 4 * 11 / 22 = 2 modules, or 20, within 14 to 26.
    if (closing < 14 || closing > 26 || !Ccd_IsQuiet(widths[at + kElements + 1], 5 * module)) return std::nullopt;
    if (values.size() < 2) return std::nullopt;
    // The check value is always verified: it has no character of its own to send.
    int sum = symbol.start;
    // The start value and the first data value both weigh 1. Start B with an 'A' gives 104 + 33 =
    // 137, so the check value is 34.
    for (size_t i = 0; i + 1 < values.size(); ++i) sum += values[i] * static_cast<int>(i + 1);
    if (sum % 103 != values.back()) return std::nullopt;
    values.pop_back();
    return symbol;
}

}  // namespace

int Decode_Code128(const BYTE* widths, int n)
{
    const auto symbol = ReadSymbol(widths, n, true);
    if (!symbol) return kCcdNotFound;
    const bool uccEan = Ccd_Symbology(kGroup).extras[kFormatByte] == 1;
    const auto text = TextOf(symbol->values, symbol->start, uccEan);
    // The text can be empty although the symbol read well, for instance when it holds only a
    // change of set.
    if (!text || text->empty()) return kCcdNotFound;
    return Ccd_Emit(kGroup, *text, uccEan && text->starts_with(kUccEanMarker) ? '1' : 0);
}

namespace ccd {

std::optional<std::string> ReadUccEan128(const BYTE* widths, int n)
{
    // The quiet zone before the start is not tested here, so widths[-1] is not read; the one after
    // the stop still is.
    const auto symbol = ReadSymbol(widths, n, false);
    if (!symbol || symbol->values.front() != kFnc1) return std::nullopt;
    // Passing false drops the leading FNC1 without a marker; later ones still become group
    // separators.
    auto text = TextOf(symbol->values, symbol->start, false);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

}  // namespace ccd

std::optional<Modules> Render_Code128(std::string_view text, bool /*withCheck: always carried*/, std::string& error)
{
    std::vector<int> values;
    const bool uccEan = text.starts_with(kUccEanMarker);
    if (uccEan) text.remove_prefix(kUccEanMarker.size());
    auto digitRun = [&](size_t from) {
        size_t k = from;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
        return k - from;
    };
    // Set C needs an even run of four digits or more. "1234" starts in C, while "12345" starts in
    // B, sends '1' there and changes to C for the remaining 2345.
    Set set = digitRun(0) >= 4 && digitRun(0) % 2 == 0 ? Set::kC : Set::kB;
    values.push_back(set == Set::kC ? kStartC : kStartB);
    if (uccEan) values.push_back(kFnc1);
    auto runOf = [&](size_t from, bool high) {
        size_t k = from;
        while (k < text.size() && (static_cast<unsigned char>(text[k]) >= 128) == high) ++k;
        return k - from;
    };
    bool latched = false;  // the upper half latched by two FNC4
    for (size_t i = 0; i < text.size();) {
        const unsigned char given = static_cast<unsigned char>(text[i]);
        const bool high = given >= 128;
        const unsigned char c = high ? static_cast<unsigned char>(given - 128) : given;
        // Only in UCC/EAN text does a group separator become FNC1; otherwise it is encoded as an
        // ordinary control character through set A.
        if (uccEan && given == kGroupSeparator) {
            values.push_back(kFnc1);
            ++i;
            continue;
        }
        const size_t run = digitRun(i);
        if (set != Set::kC && run >= 4 && run % 2 == 0) {
            values.push_back(kCodeC);
            set = Set::kC;
        }
        if (set == Set::kC) {
            // Each pair takes one value; a single leftover digit or any other character falls
            // through to set B.
            if (run >= 2) {
                values.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
                i += 2;
                continue;
            }
            values.push_back(100);  // to set B
            set = Set::kB;
        }
        // Characters from 32 to 95 exist in both A and B, so the set changes only for control
        // characters or for 96 and above.
        if (c < 32 && set != Set::kA) {
            values.push_back(101);
            set = Set::kA;
        } else if (c >= 96 && set == Set::kA) {
            values.push_back(100);
            set = Set::kB;
        }
        // An upper-half run of three gets one FNC4 per character; a run of four gets two in front
        // and none after.
        if (high != latched) {
            const int fnc4 = set == Set::kA ? 101 : 100;
            values.push_back(fnc4);
            // A run of four or more latches (or unlatches) the upper half.
            if (runOf(i, high) >= 4) {
                values.push_back(fnc4);
                latched = high;
            }
        }
        values.push_back(set == Set::kA ? (c < 32 ? c + 64 : c - 32) : c - 32);
        ++i;
    }
    // The start, and the FNC1 of UCC/EAN text, do not count as content.
    if (values.size() < 2 || (uccEan && values.size() < 3)) {
        error = "Code-128 needs at least one character";
        return std::nullopt;
    }
    int sum = values[0];
    // Runs from 1 because values[0], the start, is already in the sum; set changes and FNC1 are
    // weighted like data.
    for (size_t i = 1; i < values.size(); ++i) sum += values[i] * static_cast<int>(i);
    values.push_back(sum % 103);
    values.push_back(kStop);
    Modules modules;
    for (int v : values)
        for (BYTE m : ccd::kCode128Patterns[static_cast<size_t>(v)]) modules.push_back(m);
    modules.push_back(2);  // the stop's closing bar
    return modules;
}
