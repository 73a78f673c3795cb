// RSS-14: decoder and renderer. Two pairs of characters around two finders carry a GTIN.
#include <algorithm>
#include <array>

#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/rss_common.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

constexpr int kGroup = 29;
constexpr int kSymbolWidths = 45;   // from the left guard bar to the right guard bar
constexpr int kSymbolModules = 95;  // the same, without the guard's white that joins the quiet zone
constexpr int kFinderModules = 15;
constexpr long long kPairRange = 4537077;
constexpr int kInnerRange = 1597;
constexpr int kCheckModulus = 79;

constexpr ccd::RssGroup kOuterGroups[] = {
    {0, 12, 8, 161, 1}, {161, 10, 6, 80, 10}, {961, 8, 4, 31, 34}, {2015, 6, 3, 10, 70}, {2715, 4, 1, 1, 126},
};
constexpr ccd::RssGroup kInnerGroups[] = {
    {0, 5, 2, 4, 84}, {336, 7, 4, 20, 35}, {1036, 9, 6, 48, 10}, {1516, 11, 8, 81, 1},
};
constexpr ccd::RssCharacterSet kOuter = {16, 8, true, false, kOuterGroups, 5};
constexpr ccd::RssCharacterSet kInner = {15, 8, false, true, kInnerGroups, 4};

// The finder's five elements, read from the outer character towards the middle.
constexpr BYTE kFinders[9][5] = {
    {3, 8, 2, 1, 1}, {3, 5, 5, 1, 1}, {3, 3, 7, 1, 1}, {3, 1, 9, 1, 1}, {2, 7, 4, 1, 1},
    {2, 5, 6, 1, 1}, {2, 3, 8, 1, 1}, {1, 5, 7, 1, 1}, {1, 3, 9, 1, 1},
};

// Element 0 of a character is at its end away from the finder beside it.
struct Character {
    int at;         // index of its leftmost width
    bool reversed;  // read from the right
    const ccd::RssCharacterSet* set;
};
// Characters 1 to 4 of the symbol: left outer, left inner, right outer, right inner.
constexpr Character kCharacters[4] = {{1, false, &kOuter}, {14, true, &kInner}, {35, true, &kOuter}, {22, false, &kInner}};

int Power3(int k, int modulus)
{
    int p = 1;
    for (int i = 0; i < k; ++i) p = p * 3 % modulus;
    return p;
}

// The checksum of the four characters' widths, each in its own reading order.
int Checksum(const std::array<std::array<int, ccd::kRssMaxElements>, 4>& modules)
{
    int sum = 0;
    for (int c = 0; c < 4; ++c)
        for (int e = 0; e < 8; ++e) sum += modules[static_cast<size_t>(c)][static_cast<size_t>(e)] * Power3(8 * c + e, kCheckModulus);
    return sum % kCheckModulus;
}

// The check value as the two finders show it: the combinations 0/8 and 8/0 are not used.
int FinderCheck(int left, int right)
{
    int value = 9 * left + right;
    if (value > 72) --value;
    if (value > 8) --value;
    return value;
}

std::pair<int, int> FindersOf(int check)
{
    if (check >= 8) ++check;
    if (check >= 72) ++check;
    return {check / 9, check % 9};
}

std::string ElementString(long long value)
{
    std::string digits = std::to_string(value);
    digits.insert(0, 13 - digits.size(), '0');
    return "01" + digits + ccd::RssGtinCheck(digits);
}

bool Single(int width, double module) { return width >= 0.4 * module && width <= 1.8 * module; }

}  // namespace

int Decode_Rss14(const BYTE* widths, int n)
{
    if (n < kSymbolWidths + 1) return kCcdNotFound;
    const double module = static_cast<double>(ccd::Sum(widths, kSymbolWidths)) / kSymbolModules;
    if (module < 1 || !Single(widths[0], module) || !Single(widths[43], module) || !Single(widths[44], module) ||
        !Ccd_IsQuiet(widths[45], static_cast<int>(module)))
        return kCcdNotFound;
    const int left = ccd::MatchPattern(widths + 9, 5, kFinderModules, &kFinders[0][0], 9);
    std::array<BYTE, 5> rightFinder{};
    std::reverse_copy(widths + 30, widths + 35, rightFinder.begin());
    const int right = ccd::MatchPattern(rightFinder.data(), 5, kFinderModules, &kFinders[0][0], 9);
    if (left < 0 || right < 0) return kCcdNotFound;

    std::array<std::array<int, ccd::kRssMaxElements>, 4> modules{};
    std::array<int, 4> values{};
    for (size_t c = 0; c < 4; ++c) {
        const Character& character = kCharacters[c];
        std::array<BYTE, 8> w{};
        if (character.reversed) std::reverse_copy(widths + character.at, widths + character.at + 8, w.begin());
        else std::copy(widths + character.at, widths + character.at + 8, w.begin());
        const int oddParity = character.set == &kOuter ? 0 : 1;
        if (!ccd::RssCharacterModules(w.data(), 8, character.set->modules, oddParity, modules[c].data())) return kCcdNotFound;
        values[c] = ccd::RssCharacterValue(*character.set, modules[c].data());
        if (values[c] < 0) return kCcdNotFound;
    }
    if (Checksum(modules) != FinderCheck(left, right)) return kCcdNotFound;
    const long long leftPair = 1LL * values[0] * kInnerRange + values[1];
    const long long rightPair = 1LL * values[2] * kInnerRange + values[3];
    if (values[0] >= 2841 || values[2] >= 2841 || leftPair >= kPairRange || rightPair >= kPairRange) return kCcdNotFound;
    const long long value = leftPair * kPairRange + rightPair;
    if (value > 9999999999999LL) return kCcdNotFound;
    return ccd::EmitRss(kGroup, ElementString(value));
}

std::optional<Modules> Render_Rss14(std::string_view text, bool, std::string& error)
{
    const auto digits = ccd::RssGtin13(text, error);
    if (!digits) {
        error = "RSS-14 " + error;
        return std::nullopt;
    }
    const long long value = std::stoll(*digits);
    const long long leftPair = value / kPairRange, rightPair = value % kPairRange;
    const std::array<int, 4> values = {static_cast<int>(leftPair / kInnerRange), static_cast<int>(leftPair % kInnerRange),
                                       static_cast<int>(rightPair / kInnerRange), static_cast<int>(rightPair % kInnerRange)};
    std::array<std::array<int, ccd::kRssMaxElements>, 4> modules{};
    for (size_t c = 0; c < 4; ++c) modules[c] = ccd::RssCharacterWidths(*kCharacters[c].set, values[c]);
    const auto [leftFinder, rightFinder] = FindersOf(Checksum(modules));
    // Laid out from the left guard's bar; each character and finder in its reading order.
    Modules out(kSymbolWidths);
    out[0] = out[43] = out[44] = 1;
    for (int e = 0; e < 5; ++e) {
        out[static_cast<size_t>(9 + e)] = kFinders[leftFinder][e];
        out[static_cast<size_t>(34 - e)] = kFinders[rightFinder][e];
    }
    for (size_t c = 0; c < 4; ++c) {
        const Character& character = kCharacters[c];
        for (int e = 0; e < 8; ++e) {
            const int at = character.reversed ? character.at + 7 - e : character.at + e;
            out[static_cast<size_t>(at)] = static_cast<BYTE>(modules[c][static_cast<size_t>(e)]);
        }
    }
    return out;
}
