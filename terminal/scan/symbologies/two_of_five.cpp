// The 2 of 5 codes' shared digit patterns, element reading and check digit.
#include "terminal/scan/symbologies/two_of_five.h"

#include <algorithm>
#include <cstdlib>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"

namespace ccd {

// Supplies the steps that the 2 of 5 family shares in both directions. For reading, the module
// width is measured from elements of known span, start and stop elements are matched against it,
// digits are looked up by their wide and narrow pattern, and the check digit is handled last on
// the finished text. For drawing, the text is validated, given its check digit and turned into
// elements digit by digit from the same pattern table.
int TwoOfFiveDigit(const BYTE* w, int stride)
{
    std::array<BYTE, 5> e{};
    for (size_t i = 0; i < e.size(); ++i) e[i] = w[static_cast<int>(i) * stride];
    const int bits = WideNarrowBits(e.data(), 5, 2);
    // Wide against narrow at most three (to four in tenths, for print growth and noise).
    if (bits < 0 || Tenths(Widest(e.data(), 5), Narrowest(e.data(), 5)) >= 45) return -1;
    const auto at = std::find(kTwoOfFive.begin(), kTwoOfFive.end(), bits);
    return at == kTwoOfFive.end() ? -1 : static_cast<int>(at - kTwoOfFive.begin());
}

int ModuleTenths(const BYTE* w, int k, int modules) { return Sum(w, k) * 10 / modules; }

bool MatchesModules(const BYTE* w, const std::initializer_list<int>& modules, int moduleTenths)
{
    // Guards the division below when the measured elements were too thin to give a module width.
    if (moduleTenths <= 0) return false;
    int i = 0;
    for (int m : modules) {
        const int tenths = w[i++] * 100 / moduleTenths;
        // The tolerance is 6 tenths for one module and 8 for three. A width of 10 at 35 tenths per
        // module gives 28, which passes for 3.
        if (std::abs(tenths - m * 10) > 5 + m) return false;
    }
    return true;
}

std::optional<std::string> ApplyMod10Check(std::string digits, int checkMode)
{
    if (checkMode == 0) return digits;
    if (digits.size() < 2) return std::nullopt;
    const std::string_view data = std::string_view(digits).substr(0, digits.size() - 1);
    if (Ccd_Mod10Weight31(data) != digits.back()) return std::nullopt;
    // "12345670" has the right check 0, so mode 1 returns "1234567" and mode 2 all eight digits.
    if (checkMode == 1) digits.pop_back();
    return digits;
}

char CheckModifier(int group, int checkMode)
{
    return checkMode == 1 ? '3' : checkMode == 2 ? '1' : Ccd_Symbology(group).aimId[1];
}

std::optional<std::string> DigitsWithCheck(std::string_view text, bool withCheck, std::string& error)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = "this code carries digits only";
        return std::nullopt;
    }
    std::string digits(text);
    if (withCheck) digits += Ccd_Mod10Weight31(digits);
    return digits;
}

void AppendTwoOfFive(Modules& out, int digit)
{
    // Goes from the highest bit down, so digit 1 (10001) becomes 3, 1, 1, 1, 3; the digit must be
    // 0 to 9.
    for (int i = 4; i >= 0; --i) out.push_back((kTwoOfFive[static_cast<size_t>(digit)] >> i) & 1 ? 3 : 1);
}

}  // namespace ccd
