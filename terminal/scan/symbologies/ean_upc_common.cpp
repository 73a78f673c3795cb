// EAN and UPC shared parts: digit sets, guards, check digit, add-ons and the finishing.
#include "terminal/scan/symbologies/ean_upc.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/rss_expanded_data.h"

namespace ccd {

namespace {

// The L set (odd), white first; G is L reversed, R is L bar first.
constexpr std::array<std::array<BYTE, 4>, 20> kDigits = {{
    {3,2,1,1}, {2,2,2,1}, {2,1,2,2}, {1,4,1,1}, {1,1,3,2}, {1,2,3,1}, {1,1,1,4}, {1,3,1,2}, {1,2,1,3}, {3,1,1,2},
    {1,1,2,3}, {1,2,2,2}, {2,2,1,2}, {1,1,4,1}, {2,3,1,1}, {1,3,2,1}, {4,1,1,1}, {2,1,3,1}, {3,1,2,1}, {2,1,1,3},
}};
constexpr int kSupplementByte = 0;  // extras[0]: (g, 10)
// The five-digit add-on's parity (1 even) by its check value, first digit in the highest bit.
constexpr std::array<int, 10> kFiveParity = {0b11000, 0b10100, 0b10010, 0b10001, 0b01100,
                                            0b00110, 0b00011, 0b01010, 0b01001, 0b00101};

// A UCC/EAN-128 supplement stands 7 to 40 modules after the symbol.
constexpr int kFewestUccEanGapModules = 7, kMostUccEanGapModules = 40;
// Lies inside the 7 to 40 modules that ReadAddOn accepts for this supplement.
constexpr int kUccEanGapModules = 10;

bool AllowsUccEan128(int group) { return Ccd_Symbology(group).extras[kSupplementByte] >= 4; }

bool AllowsAddOn(int group, size_t length)
{
    // 0 none, 1 two digits, 2 five, 3 both, 4 UCC/EAN 128, 5 two and 128, 6 five and 128, 7 all.
    const int setting = Ccd_Symbology(group).extras[kSupplementByte];
    const bool two = setting == 1 || setting == 3 || setting == 5 || setting == 7;
    const bool five = setting == 2 || setting == 3 || setting == 6 || setting == 7;
    // A length other than 2 is answered as five digits; ReadAddOn asks for 5 and 2 only.
    return length == 2 ? two : five;
}

// w starts at the first bar after the gap. Empty means no valid add-on of this length, be it for
// shape, parity or missing quiet after it.
std::string ReadAddOnOf(const BYTE* w, int n, size_t length)
{
    // Start guard 3, four per digit and two per separator: 13 elements for two digits and 31 for
    // five. The matching module counts below are 20 and 47.
    const int elements = 3 + static_cast<int>(length) * 4 + (static_cast<int>(length) - 1) * 2;
    if (n < elements + 1) return {};
    const int module = Sum(w, elements) * 10 / (4 + 7 * static_cast<int>(length) + 2 * (static_cast<int>(length) - 1));
    // The guard is 1, 1, 2 modules. The third width is compared in tenths of a module, so 20 is
    // nominal and 13 to 27 pass. EanGuard comes first because it refuses a module of 0 before the
    // division.
    if (!EanGuard(w, 2, module) || std::abs(w[2] * 100 / module - 20) > 7) return {};
    std::string digits;
    int parity = 0;
    int at = 3;
    for (size_t i = 0; i < length; ++i) {
        const EanDigit d = ReadEanDigit(w + at, true);
        if (d.value < 0) return {};
        digits += static_cast<char>('0' + d.value);
        parity = (parity << 1) | (d.even ? 1 : 0);
        at += 4;
        if (i + 1 < length) {
            // Separators stand between digits only; after the last digit comes the quiet zone.
            if (!EanGuard(w + at, 2, module)) return {};
            at += 2;
        }
    }
    // The start of a longer add-on fails here, since its next white is a narrow separator.
    if (!Ccd_IsQuiet(w[at], 5 * module / 10)) return {};
    // The parity must equal the value modulo 4: 53 gives 1, so the first digit is odd and the
    // second even.
    if (length == 2) return parity == (std::stoi(digits) % 4) ? digits : std::string();
    int sum = 0;
    // 52495 gives 15 + 18 + 12 + 81 + 15 = 141, so entry 1, 0b10100, is the parity it must have.
    for (size_t i = 0; i < 5; ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 3 : 9);
    return parity == kFiveParity[static_cast<size_t>(sum % 10)] ? digits : std::string();
}

}  // namespace

EanDigit ReadEanDigit(const BYTE* w, bool allowEven)
{
    // Rows 0 to 9 are the odd set and 10 to 19 the even set, so a count of 10 shuts out even
    // digits. Row 13 is an even 3.
    const int row = MatchPattern(w, 4, 7, &kDigits[0][0], allowEven ? 20 : 10);
    if (row < 0) return {};
    return {row % 10, row >= 10};
}

// Widths are compared in tenths of a module, with 4 to 16 accepted. At moduleTenths 20 a width of
// 3 gives 15 and passes, while 4 gives 20 and fails.
bool EanGuard(const BYTE* w, int k, int moduleTenths)
{
    for (int i = 0; i < k; ++i)
        if (moduleTenths <= 0 || std::abs(w[i] * 100 / moduleTenths - 10) > 6) return false;
    return true;
}

char EanCheckDigit(std::string_view digits) { return Ccd_Mod10Weight31(digits); }

std::string ReadAddOn(const BYTE* widths, int n, int moduleTenths, int group)
{
    // The gap before an add-on is 7 to 12 modules; a wider white ends the symbol.
    const int gap = widths[0] * 10 / std::max(1, moduleTenths);
    // An empty result does not reject the main symbol; its decoder then sends the digits without
    // an add-on.
    if (widths[0] >= kCcdWidthQuiet || gap < 5) return {};
    for (size_t length : {size_t{5}, size_t{2}}) {
        // The digit add-ons take a gap of 5 to 15 whole modules, rounded down.
        if (gap > 15 || !AllowsAddOn(group, length)) continue;
        const std::string digits = ReadAddOnOf(widths + 1, n - 1, length);
        if (!digits.empty()) return digits;
    }
    // Reached only when no digit add-on was read, so those win where the accepted gaps overlap.
    if (AllowsUccEan128(group) && gap >= kFewestUccEanGapModules && gap <= kMostUccEanGapModules)
        return ReadUccEan128(widths + 1, n - 1).value_or(std::string());
    return {};
}

int EmitEan(int group, std::string digits, const std::string& addOn)
{
    // The check digit must still be the last character here, so it is dropped before the add-on is
    // joined. digits must not be empty.
    if (Ccd_CheckMode(group) == 0) digits.pop_back();
    return Ccd_Emit(group, digits + addOn);
}

void AppendEanDigit(Modules& out, int digit, bool even, bool barFirst)
{
    const auto& pattern = kDigits[static_cast<size_t>(digit + (even ? 10 : 0))];
    (void)barFirst;  // the same widths: which comes first is the place in the symbol
    out.insert(out.end(), pattern.begin(), pattern.end());
}

bool SplitAddOn(std::string_view text, std::string& digits, std::string& addOn, std::string& error)
{
    const size_t plus = text.find('+');
    // Without a '+' the whole text is taken as digits. Their count is not judged here; the
    // renderers do that afterwards.
    digits = std::string(text.substr(0, plus));
    addOn = plus == std::string_view::npos ? std::string() : std::string(text.substr(plus + 1));
    const auto allDigits = [](const std::string& s) { return std::all_of(s.begin(), s.end(), ::isdigit); };
    if (addOn.starts_with('(')) return allDigits(digits) && RssElementStringOf(addOn, error).has_value();
    if (!allDigits(digits) || !allDigits(addOn) || (!addOn.empty() && addOn.size() != 2 && addOn.size() != 5)) {
        error = "EAN and UPC take digits, and an add-on of 2 or 5 digits or AIs in brackets after '+'";
        return false;
    }
    return true;
}

// Expects an add-on that SplitAddOn has accepted: any text not in brackets and not of two digits
// is indexed as five.
void AppendAddOn(Modules& out, const std::string& addOn)
{
    if (addOn.empty()) return;
    if (addOn.starts_with('(')) {
        std::string error;
        const auto elementString = RssElementStringOf(addOn, error);
        const auto symbol = elementString ? Render_Code128("]C1" + *elementString, true, error) : std::nullopt;
        // Nothing has been appended yet, so a supplement that cannot be rendered leaves out
        // unchanged.
        if (!symbol) return;
        out.push_back(kUccEanGapModules);
        out.insert(out.end(), symbol->begin(), symbol->end());
        return;
    }
    int parity = 0;
    if (addOn.size() == 2) {
        parity = std::stoi(addOn) % 4;
    } else {
        int sum = 0;
        for (size_t i = 0; i < 5; ++i) sum += (addOn[i] - '0') * (i % 2 == 0 ? 3 : 9);
        // The same sum and table as in ReadAddOnOf; the two must stay in step or rendered add-ons
        // will not read back.
        parity = kFiveParity[static_cast<size_t>(sum % 10)];
    }
    out.push_back(9);  // the gap
    out.insert(out.end(), {1, 1, 2});
    for (size_t i = 0; i < addOn.size(); ++i) {
        const bool even = (parity >> (addOn.size() - 1 - i)) & 1;
        AppendEanDigit(out, addOn[i] - '0', even, false);
        if (i + 1 < addOn.size()) out.insert(out.end(), {1, 1});
    }
}

std::optional<std::string> EanDigits(std::string_view digits, size_t length, std::string& error)
{
    std::string out(digits);
    // One digit short means the check digit was left out: with length 8, 9638507 becomes 96385074.
    // The test below then covers both the completed and the given form.
    if (out.size() == length - 1) out += EanCheckDigit(out);
    if (out.size() != length || EanCheckDigit(std::string_view(out).substr(0, length - 1)) != out.back()) {
        error = "wrong number of digits or a wrong check digit";
        return std::nullopt;
    }
    return out;
}

}  // namespace ccd
