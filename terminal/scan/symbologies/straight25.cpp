// Industrial 2 of 5 (three-bar start and stop) and Standard 2 of 5 (two-bar start and stop):
// digits in the bars alone; decoders and renderers.
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/two_of_five.h"

namespace {

// Reads and draws two codes that differ only in their start and stop patterns, so one decoder and
// one renderer work from a small description of each. The decoder sizes the module on the first
// digit, checks the start, then takes ten elements per digit until a stop followed by a quiet zone
// appears. The check digit setting of the code's group is applied at the end, before the text is
// emitted.
constexpr int kIndustrialGroup = 17;
constexpr int kStandardGroup = 19;
constexpr int kDigitElements = 10;  // five bars, each followed by a narrow space

struct StraightCode {
    int group;
    std::initializer_list<int> start;  // ending with the narrow space before the first digit
    std::initializer_list<int> stop;
};

const StraightCode kIndustrial{kIndustrialGroup, {3, 1, 3, 1, 1, 1}, {3, 1, 1, 1, 3}};
const StraightCode kStandard{kStandardGroup, {1, 1, 1, 1}, {3, 1, 1}};

int Decode(const StraightCode& code, const BYTE* widths, int n)
{
    const int startCount = static_cast<int>(code.start.size());
    const int stopCount = static_cast<int>(code.stop.size());
    // The least is a start, one digit, a stop and the quiet zone: 22 widths for Industrial and 18
    // for Standard.
    if (n < startCount + kDigitElements + stopCount + 1) return kCcdNotFound;
    // The module: the first digit spans 14 (two wide bars, three narrow, five narrow spaces).
    const int module = ccd::ModuleTenths(widths + startCount, kDigitElements, 14);
    // The width just before the start is read at index -1, so widths must point inside a larger
    // array. The module is in tenths, so module * 8 / 10 asks for eight modules of quiet.
    if (!ccd::MatchesModules(widths, code.start, module) || !Ccd_IsQuiet(widths[-1], module * 8 / 10)) return kCcdNotFound;
    std::string digits;
    int at = startCount;
    for (;;) {
        // The stop is tried before a digit and counts only with quiet after it. A digit may also
        // begin 3, 1, 1, but a narrow space follows there.
        if (at + stopCount <= n && ccd::MatchesModules(widths + at, code.stop, module) &&
            Ccd_IsQuiet(widths[at + stopCount], module * 8 / 10))
            break;
        if (at + kDigitElements >= n) return kCcdNotFound;
        // Spaces carry no data and must be narrow, below 1.9 modules. With a module of 30 tenths a
        // space of 5 gives 16 and passes, while 6 gives 20 and fails.
        for (int s = 1; s < kDigitElements; s += 2)
            if (widths[at + s] * 100 / module > 18) return kCcdNotFound;
        const int digit = ccd::TwoOfFiveDigit(widths + at, 2);
        if (digit < 0) return kCcdNotFound;
        digits += static_cast<char>('0' + digit);
        at += kDigitElements;
    }
    // A start directly followed by a stop carries nothing.
    if (digits.empty()) return kCcdNotFound;
    const int checkMode = Ccd_CheckMode(code.group);
    const auto text = ccd::ApplyMod10Check(digits, checkMode);
    if (!text) return kCcdNotFound;
    return Ccd_Emit(code.group, *text, ccd::CheckModifier(code.group, checkMode));
}

std::optional<Modules> Render(const StraightCode& code, std::string_view text, bool withCheck, std::string& error)
{
    const auto digits = ccd::DigitsWithCheck(text, withCheck, error);
    if (!digits) return std::nullopt;
    Modules modules(code.start.begin(), code.start.end());
    for (char c : *digits) {
        Modules bars;
        ccd::AppendTwoOfFive(bars, c - '0');
        // The narrow space after each bar also parts the last digit from the stop.
        for (BYTE bar : bars) modules.insert(modules.end(), {bar, 1});
    }
    modules.insert(modules.end(), code.stop.begin(), code.stop.end());
    return modules;
}

}  // namespace

int Decode_Industrial25(const BYTE* widths, int n) { return Decode(kIndustrial, widths, n); }
int Decode_Standard25(const BYTE* widths, int n) { return Decode(kStandard, widths, n); }

std::optional<Modules> Render_Industrial25(std::string_view text, bool withCheck, std::string& error)
{
    return Render(kIndustrial, text, withCheck, error);
}

std::optional<Modules> Render_Standard25(std::string_view text, bool withCheck, std::string& error)
{
    return Render(kStandard, text, withCheck, error);
}
