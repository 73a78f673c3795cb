// Matrix 2 of 5 and China Post: five-element characters between their own start and stop;
// decoders and renderers.
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/two_of_five.h"

namespace {

constexpr int kCharElements = 6;  // three bars, two spaces and the gap after

// The lists only refer to their values, so copying a MatrixCode does not copy those. The two
// constants below keep them for the life of the program, and the functions take them by reference.
struct MatrixCode {
    int group;
    size_t maxCharacters;
    std::initializer_list<int> start;  // ending with the space before the first character
    std::initializer_list<int> stop;
};

// A start has an even number of elements, so the first character begins on a bar; a stop has an
// odd number, so it ends on one.
const MatrixCode kMatrix{25, 4095, {4, 1, 1, 1, 1, 1}, {4, 1, 1, 1, 1}};
const MatrixCode kChinaPost{28, 60, {1, 1, 1, 1}, {3, 1, 1}};

int Decode(const MatrixCode& code, const BYTE* widths, int n)
{
    const int startCount = static_cast<int>(code.start.size());
    const int stopCount = static_cast<int>(code.stop.size());
    // Room for start, one character, stop and the white after it: 18 elements for kMatrix, 14 for
    // kChinaPost.
    if (n < startCount + kCharElements + stopCount + 1) return kCcdNotFound;
    // The module: a character's five elements span nine.
    const int module = ccd::ModuleTenths(widths + startCount, kCharElements - 1, 9);
    // module is in tenths, so module * 8 / 10 is eight modules in width units. The start is
    // checked against the module measured on the first character.
    if (!ccd::MatchesModules(widths, code.start, module) || !Ccd_IsQuiet(widths[-1], module * 8 / 10)) return kCcdNotFound;
    std::string digits;
    int at = startCount;
    for (;;) {
        // Tested before each character, so the stop is not taken for data; the quiet after it
        // tells it from a character that begins alike.
        if (at + stopCount <= n && ccd::MatchesModules(widths + at, code.stop, module) &&
            Ccd_IsQuiet(widths[at + stopCount], module * 8 / 10))
            break;
        // The limit counts a check digit too, since that is still among digits here.
        if (at + kCharElements >= n || digits.size() >= code.maxCharacters) return kCcdNotFound;
        const int digit = ccd::TwoOfFiveDigit(widths + at, 1);
        // The gap between characters must stay below 1.9 modules: at module 20 a width of 3 gives
        // 15 and passes, 4 gives 20 and fails.
        if (digit < 0 || widths[at + kCharElements - 1] * 100 / module > 18) return kCcdNotFound;
        digits += static_cast<char>('0' + digit);
        at += kCharElements;
    }
    if (digits.empty()) return kCcdNotFound;
    const int checkMode = Ccd_CheckMode(code.group);
    const auto text = ccd::ApplyMod10Check(digits, checkMode);
    if (!text) return kCcdNotFound;
    return Ccd_Emit(code.group, *text);
}

std::optional<Modules> Render(const MatrixCode& code, std::string_view text, bool withCheck, std::string& error)
{
    const auto digits = ccd::DigitsWithCheck(text, withCheck, error);
    if (!digits) return std::nullopt;
    // Measured with any added check digit, which matches how Decode counts.
    if (digits->size() > code.maxCharacters) {
        error = "too many digits";
        return std::nullopt;
    }
    Modules modules(code.start.begin(), code.start.end());
    for (char c : *digits) {
        ccd::AppendTwoOfFive(modules, c - '0');
        // The narrow gap completes the six elements of a character; after the last digit it
        // separates that digit from the stop.
        modules.push_back(1);
    }
    modules.insert(modules.end(), code.stop.begin(), code.stop.end());
    return modules;
}

}  // namespace

int Decode_Matrix25(const BYTE* widths, int n) { return Decode(kMatrix, widths, n); }
int Decode_ChinaPost(const BYTE* widths, int n) { return Decode(kChinaPost, widths, n); }

std::optional<Modules> Render_Matrix25(std::string_view text, bool withCheck, std::string& error)
{
    return Render(kMatrix, text, withCheck, error);
}

std::optional<Modules> Render_ChinaPost(std::string_view text, bool withCheck, std::string& error)
{
    return Render(kChinaPost, text, withCheck, error);
}
