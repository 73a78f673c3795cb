// The RSS element combinations (value to widths and back), module rounding and the output form.
#include "terminal/scan/symbologies/rss_common.h"

#include <algorithm>
#include <cmath>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"

namespace ccd {

namespace {

// Converts RSS characters between measured widths, module counts and values, and handles the text
// at both ends. Decoding rounds widths with RssCharacterModules and passes the result to
// RssCharacterValue; rendering goes from value to widths through RssCharacterWidths. Both
// directions split a character into its odd and even elements and number each half by counting
// combinations in SubCount, so they agree only while they count in the same order. RssGtin13
// prepares text for rendering and EmitRss hands over decoded text.
constexpr int kEmulationByte = 1;  // extras[1]: (g, 11) UCC/EAN 128 emulation
constexpr std::string_view kUccEanMarker = "]C1";

// n over r. Each division is exact because c is itself a binomial after every step; arguments out
// of range give 0, so SubCount can subtract without testing bounds.
int Combinations(int n, int r)
{
    if (n < 0 || r < 0 || r > n) return 0;
    long long c = 1;
    r = std::min(r, n - r);
    for (int i = 1; i <= r; ++i) c = c * (n - r + i) / i;
    return static_cast<int>(c);
}

// The number of combinations left for the elements after `bar` when it is elementWidth wide and n
// modules remain with it.
int SubCount(int n, int elements, int bar, int elementWidth, int maxWidth, bool needNarrow, int narrowMask)
{
    // All ways to split the modules left after this element among the later ones, each at least 1
    // wide.
    int sub = Combinations(n - elementWidth - 1, elements - bar - 2);
    // With no narrow element so far, the splits whose later elements are all 2 or wider break the
    // narrow rule and are taken off.
    if (needNarrow && narrowMask == 0 && n - elementWidth - (elements - bar - 1) >= elements - bar - 1)
        sub -= Combinations(n - elementWidth - (elements - bar), elements - bar - 2);
    if (elements - bar - 1 > 1) {
        int less = 0;
        // Takes off the splits with an element over maxWidth: counted for one position per excess
        // width, then multiplied by the number of later elements.
        for (int widest = n - elementWidth - (elements - bar - 2); widest > maxWidth; --widest)
            less += Combinations(n - elementWidth - widest - 1, elements - bar - 3);
        sub -= less * (elements - 1 - bar);
    } else if (n - elementWidth > maxWidth) {
        // A single later element must take all that is left, so its one split goes when that is
        // too wide.
        --sub;
    }
    return sub;
}

}  // namespace

// Steps each element up from 1, taking off the combinations every skipped width stands for. Value
// 7 with 6 modules, 4 elements, maxWidth 3 and no narrow rule: width 1 covers 6, leaving 1, so the
// first element is 2; the rest follow as 1, 2, 1.
std::array<int, 8> RssWidths(int value, int modules, int elements, int maxWidth, bool needNarrow)
{
    std::array<int, 8> widths{};
    int n = modules;
    int narrowMask = 0;
    int bar = 0;
    for (; bar < elements - 1; ++bar) {
        int elementWidth = 1;
        int sub = 0;
        narrowMask |= 1 << bar;
        for (;; ++elementWidth) {
            sub = SubCount(n, elements, bar, elementWidth, maxWidth, needNarrow, narrowMask);
            value -= sub;
            // The second test ends the search for a value beyond the last combination.
            if (value < 0 || elementWidth > n) break;
            narrowMask &= ~(1 << bar);
        }
        // The last subtraction went one width too far; undone, value is the rank within the chosen
        // width.
        value += sub;
        n -= elementWidth;
        widths[static_cast<size_t>(bar)] = elementWidth;
    }
    widths[static_cast<size_t>(bar)] = n;
    return widths;
}

// Adds up what RssWidths takes off: 2, 1, 2, 1 gives 6 for the first element and 1 for the third,
// so 7. The mask bit must be cleared after the first count, as there, since only width 1 is
// narrow.
int RssValue(const int* widths, int elements, int maxWidth, bool needNarrow)
{
    int n = 0;
    for (int i = 0; i < elements; ++i) n += widths[i];
    int value = 0;
    int narrowMask = 0;
    for (int bar = 0; bar < elements - 1; ++bar) {
        narrowMask |= 1 << bar;
        for (int elementWidth = 1; elementWidth < widths[bar]; ++elementWidth) {
            value += SubCount(n, elements, bar, elementWidth, maxWidth, needNarrow, narrowMask);
            narrowMask &= ~(1 << bar);
        }
        n -= widths[bar];
    }
    return value;
}

bool RssCharacterModules(const BYTE* w, int k, int modules, int oddSumParity, int* out)
{
    const int total = Sum(w, k);
    if (total <= 0 || k > 16) return false;
    std::array<double, 16> error{};
    int sum = 0;
    for (int i = 0; i < k; ++i) {
        const double exact = static_cast<double>(w[i]) * modules / total;
        out[i] = std::max(1, static_cast<int>(std::lround(exact)));
        error[static_cast<size_t>(i)] = exact - out[i];  // > 0: rounded down
        sum += out[i];
    }
    // Bring the sum to the module count by moving the elements rounded the furthest.
    auto most = [&](bool up, int parity) {
        int best = -1;
        for (int i = 0; i < k; ++i) {
            if (parity >= 0 && i % 2 != parity) continue;
            // An element of one module cannot shrink, or it would vanish.
            if (!up && out[i] <= 1) continue;
            if (best < 0 || (up ? error[static_cast<size_t>(i)] > error[static_cast<size_t>(best)]
                                : error[static_cast<size_t>(i)] < error[static_cast<size_t>(best)]))
                best = i;
        }
        return best;
    };
    // Error and sum change with the width, so the next pick sees the new state. An error of 0.4
    // becomes -0.6 after a step up and passes the final 0.75 limit; 0.2 becomes -0.8 and fails.
    auto move = [&](int i, int by) {
        out[i] += by;
        error[static_cast<size_t>(i)] -= by;
        sum += by;
    };
    for (int guard = 0; sum != modules && guard < k; ++guard) {
        const int i = most(sum < modules, -1);
        if (i < 0) return false;
        move(i, sum < modules ? 1 : -1);
    }
    if (sum != modules) return false;
    int oddSum = 0;
    for (int i = 0; i < k; i += 2) oddSum += out[i];
    if (oddSum % 2 != oddSumParity) {
        // One module moves between an odd and an even element: the pair that costs the least.
        const int oddUp = most(true, 0), evenDown = most(false, 1);
        const int oddDown = most(false, 0), evenUp = most(true, 1);
        const double costA = oddUp >= 0 && evenDown >= 0 ? -error[static_cast<size_t>(oddUp)] + error[static_cast<size_t>(evenDown)] : 1e9;
        const double costB = oddDown >= 0 && evenUp >= 0 ? error[static_cast<size_t>(oddDown)] - error[static_cast<size_t>(evenUp)] : 1e9;
        // An impossible pair costs 1e9, so this also keeps an index of -1 from reaching move.
        if (std::min(costA, costB) > 1.2) return false;
        if (costA <= costB) {
            move(oddUp, 1);
            move(evenDown, -1);
        } else {
            move(oddDown, -1);
            move(evenUp, 1);
        }
    }
    // A width off by more than half a module from what it was measured as is no character.
    for (int i = 0; i < k; ++i)
        if (std::abs(error[static_cast<size_t>(i)]) > 0.75) return false;
    return true;
}

// The last group starting at or below value wins, so groups must be in rising order. With
// oddMajor, group {348, 10, 5, 52, 20} and value 1000, the rest 652 gives odd value 32 and even
// value 12.
std::array<int, kRssMaxElements> RssCharacterWidths(const RssCharacterSet& set, int value)
{
    const RssGroup* group = set.groups;
    for (int g = 0; g < set.groupCount; ++g)
        if (value >= set.groups[g].minValue) group = &set.groups[g];
    const int rest = value - group->minValue;
    const int oddValue = set.oddMajor ? rest / group->evenTotal : rest % group->oddTotal;
    const int evenValue = set.oddMajor ? rest % group->evenTotal : rest / group->oddTotal;
    const int half = set.elements / 2;
    const auto odd = RssWidths(oddValue, group->oddModules, half, group->oddWidest, set.oddNeedsNarrow);
    const auto even = RssWidths(evenValue, set.modules - group->oddModules, half, 9 - group->oddWidest, !set.oddNeedsNarrow);
    std::array<int, kRssMaxElements> widths{};
    for (int i = 0; i < half; ++i) {
        widths[static_cast<size_t>(2 * i)] = odd[static_cast<size_t>(i)];
        widths[static_cast<size_t>(2 * i + 1)] = even[static_cast<size_t>(i)];
    }
    return widths;
}

int RssCharacterValue(const RssCharacterSet& set, const int* modules)
{
    const int half = set.elements / 2;
    std::array<int, 8> odd{}, even{};
    // Only the odd sum selects a group; an even half with the wrong sum shows up in the comparison
    // with the rebuilt widths.
    int oddSum = 0;
    for (int i = 0; i < half; ++i) {
        odd[static_cast<size_t>(i)] = modules[2 * i];
        even[static_cast<size_t>(i)] = modules[2 * i + 1];
        oddSum += modules[2 * i];
    }
    for (int g = 0; g < set.groupCount; ++g) {
        const RssGroup& group = set.groups[g];
        if (group.oddModules != oddSum) continue;
        const int oddValue = RssValue(odd.data(), half, group.oddWidest, set.oddNeedsNarrow);
        const int evenValue = RssValue(even.data(), half, 9 - group.oddWidest, !set.oddNeedsNarrow);
        if (oddValue < 0 || oddValue >= group.oddTotal || evenValue < 0 || evenValue >= group.evenTotal) return -1;
        const int value = group.minValue + (set.oddMajor ? oddValue * group.evenTotal + evenValue
                                                         : evenValue * group.oddTotal + oddValue);
        // Widths no valid combination has (too wide, no narrow one) come back different.
        const auto check = RssCharacterWidths(set, value);
        for (int i = 0; i < set.elements; ++i)
            if (check[static_cast<size_t>(i)] != modules[i]) return -1;
        return value;
    }
    return -1;
}

// Weight 3 falls on the rightmost digit only for an odd length such as 13. The digits
// 0000000000012 sum to 1 + 6 = 7, so the check is 3; the outer modulo turns 10 into 0.
char RssGtinCheck(std::string_view thirteen)
{
    int sum = 0;
    for (size_t i = 0; i < thirteen.size(); ++i) sum += (thirteen[i] - '0') * (i % 2 == 0 ? 3 : 1);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

int EmitRss(int group, const std::string& elementString)
{
    if (Ccd_Symbology(group).extras[kEmulationByte] == 1)
        return Ccd_Emit(group, std::string(kUccEanMarker) + elementString, '1');
    return Ccd_Emit(group, elementString);
}

std::optional<std::string> RssGtin13(std::string_view text, std::string& error)
{
    // Only at 16 characters is 01 a prefix; a 14-digit GTIN may itself begin with 01.
    if (text.size() == 16 && text.starts_with("01")) text.remove_prefix(2);
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || (text.size() != 13 && text.size() != 14) ||
        (text.size() == 14 && RssGtinCheck(text.substr(0, 13)) != text[13])) {
        error = "takes a GTIN: 13 digits, or 14 with a right check digit, with or without 01 in front";
        return std::nullopt;
    }
    // The check digit is dropped, so both input lengths yield the same 13 digits.
    return std::string(text.substr(0, 13));
}

}  // namespace ccd
