// Interleaved 2 of 5: decoder and renderer.
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/two_of_five.h"

namespace {

constexpr int kGroup = 18;
// Five bars and five spaces, which carry two digits between them.
constexpr int kPairElements = 10;

}  // namespace

int Decode_Interleaved25(const BYTE* widths, int n)
{
    // The least is start, one digit pair and stop, 17 elements.
    if (n < 4 + kPairElements + 3) return kCcdNotFound;
    // Start: four narrow elements, each within 1/2 and 3/2 of their mean.
    const int reference = ccd::Sum(widths, 4) / 4;
    for (int i = 0; i < 4; ++i) {
        // A mean of 4 accepts widths 2 to 6. A mean of 0 makes Tenths return 0, which is refused.
        const int tenths = ccd::Tenths(widths[i], reference);
        if (tenths < 5 || tenths > 15) return kCcdNotFound;
    }
    if (!Ccd_IsQuiet(widths[-1], 8 * reference)) return kCcdNotFound;
    std::string digits;
    int at = 4;
    // The stop is looked for before each pair. It needs quiet after it, so a similar run of widths
    // inside the data does not end the symbol.
    for (;;) {
        // Stop: wide bar, narrow space, narrow bar, then quiet.
        if (at + 3 <= n && ccd::MatchesModules(widths + at, {3, 1, 1}, reference * 10) &&
            Ccd_IsQuiet(widths[at + 3], 8 * reference))
            break;
        if (at + kPairElements >= n) return kCcdNotFound;
        // The bars, from at, hold the first digit and the spaces, from at + 1, the second; both
        // are read in steps of two.
        const int first = ccd::TwoOfFiveDigit(widths + at, 2);
        const int second = ccd::TwoOfFiveDigit(widths + at + 1, 2);
        if (first < 0 || second < 0) return kCcdNotFound;
        digits += static_cast<char>('0' + first);
        digits += static_cast<char>('0' + second);
        at += kPairElements;
    }
    // A start followed directly by a stop carries no data.
    if (digits.empty()) return kCcdNotFound;
    const int checkMode = Ccd_CheckMode(kGroup);
    const auto text = ccd::ApplyMod10Check(digits, checkMode);
    if (!text) return kCcdNotFound;
    return Ccd_Emit(kGroup, *text, ccd::CheckModifier(kGroup, checkMode));
}

std::optional<Modules> Render_Interleaved25(std::string_view text, bool withCheck, std::string& error)
{
    auto digits = ccd::DigitsWithCheck(text, withCheck, error);
    if (!digits) return std::nullopt;
    // Counted after DigitsWithCheck, because a check digit it adds can make the number even or
    // odd.
    if (digits->size() % 2 != 0) {
        error = "Interleaved 2 of 5 carries an even number of digits";
        return std::nullopt;
    }
    Modules modules = {1, 1, 1, 1};
    for (size_t i = 0; i < digits->size(); i += 2) {
        Modules bars;
        Modules spaces;
        ccd::AppendTwoOfFive(bars, (*digits)[i] - '0');
        ccd::AppendTwoOfFive(spaces, (*digits)[i + 1] - '0');
        // The first digit of a pair goes to the bars and the second to the spaces, as the decoder
        // reads them.
        for (size_t k = 0; k < 5; ++k) {
            modules.push_back(bars[k]);
            modules.push_back(spaces[k]);
        }
    }
    modules.insert(modules.end(), {3, 1, 1});
    return modules;
}
