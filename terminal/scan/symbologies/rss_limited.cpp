// RSS Limited: decoder and renderer. Two characters around a check character carry a GTIN
// whose indicator digit is 0 or 1.
#include <array>

#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/rss_common.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

// Converts between a 13-digit number and the 45 bar and space widths of a symbol. The number is
// split by division into a left and a right character value, each drawn as 14 elements, and the
// character between them encodes a checksum over the module counts of both. The decoder walks this
// backwards: it sizes the module, matches the check character, measures the two data characters,
// compares the checksum and joins the values. Both directions use the same group table, check
// patterns and offsets, so a change to any of these changes both.
constexpr int kGroup = 30;
constexpr int kFewestWidths = 29;
// One guard bar, three characters of 14 elements and two guard elements: 1 + 42 + 2 = 45.
constexpr int kSymbolWidths = 45;   // from the left guard bar to the right guard bar
// The guards give 1 + 2 modules, the data characters 26 each and the check character 18: 3 + 52 +
// 18 = 73.
constexpr int kSymbolModules = 73;  // the same, without the guard's white that joins the quiet zone
constexpr int kElements = 14;
constexpr int kCheckModules = 18;
constexpr int kCheckModulus = 89;
// The number of values one character can take, which is where the last group ends: 1996939 + 1 *
// 16632.
constexpr long long kCharacterRange = 2013571;
// Two characters could reach about 4.05 million million. The limit holds the first of the 13
// digits to 0 or 1.
constexpr long long kMaxValue = 1999999999999LL;

// The first number of each row is the running start of its values, and the product of the last two
// is how many it holds: 6538 * 28 = 183064 starts the second row. A changed row shifts all those
// after it.
constexpr ccd::RssGroup kGroups[] = {
    {0, 17, 6, 6538, 28},          {183064, 13, 5, 875, 728},   {820064, 9, 3, 28, 6454},
    {1000776, 15, 5, 2415, 203},   {1491021, 11, 4, 203, 2408}, {1979845, 19, 8, 17094, 1},
    {1996939, 7, 1, 1, 16632},
};
// The closing 7 matches the number of rows in kGroups and must change with it.
constexpr ccd::RssCharacterSet kCharacters = {26, kElements, true, false, kGroups, 7};

// The check character's elements for each checksum value.
constexpr BYTE kCheckPatterns[kCheckModulus][kElements] = {
    {1,1,1,1,1,1,1,1,1,1,3,3,1,1}, {1,1,1,1,1,1,1,1,1,2,3,2,1,1}, {1,1,1,1,1,1,1,1,1,3,3,1,1,1}, {1,1,1,1,1,1,1,2,1,1,3,2,1,1},
    {1,1,1,1,1,1,1,2,1,2,3,1,1,1}, {1,1,1,1,1,1,1,3,1,1,3,1,1,1}, {1,1,1,1,1,2,1,1,1,1,3,2,1,1}, {1,1,1,1,1,2,1,1,1,2,3,1,1,1},
    {1,1,1,1,1,2,1,2,1,1,3,1,1,1}, {1,1,1,1,1,3,1,1,1,1,3,1,1,1}, {1,1,1,2,1,1,1,1,1,1,3,2,1,1}, {1,1,1,2,1,1,1,1,1,2,3,1,1,1},
    {1,1,1,2,1,1,1,2,1,1,3,1,1,1}, {1,1,1,2,1,2,1,1,1,1,3,1,1,1}, {1,1,1,3,1,1,1,1,1,1,3,1,1,1}, {1,2,1,1,1,1,1,1,1,1,3,2,1,1},
    {1,2,1,1,1,1,1,1,1,2,3,1,1,1}, {1,2,1,1,1,1,1,2,1,1,3,1,1,1}, {1,2,1,1,1,2,1,1,1,1,3,1,1,1}, {1,2,1,2,1,1,1,1,1,1,3,1,1,1},
    {1,3,1,1,1,1,1,1,1,1,3,1,1,1}, {1,1,1,1,1,1,1,1,2,1,2,3,1,1}, {1,1,1,1,1,1,1,1,2,2,2,2,1,1}, {1,1,1,1,1,1,1,1,2,3,2,1,1,1},
    {1,1,1,1,1,1,1,2,2,1,2,2,1,1}, {1,1,1,1,1,1,1,2,2,2,2,1,1,1}, {1,1,1,1,1,1,1,3,2,1,2,1,1,1}, {1,1,1,1,1,2,1,1,2,1,2,2,1,1},
    {1,1,1,1,1,2,1,1,2,2,2,1,1,1}, {1,1,1,1,1,2,1,2,2,1,2,1,1,1}, {1,1,1,1,1,3,1,1,2,1,2,1,1,1}, {1,1,1,2,1,1,1,1,2,1,2,2,1,1},
    {1,1,1,2,1,1,1,1,2,2,2,1,1,1}, {1,1,1,2,1,1,1,2,2,1,2,1,1,1}, {1,1,1,2,1,2,1,1,2,1,2,1,1,1}, {1,1,1,3,1,1,1,1,2,1,2,1,1,1},
    {1,2,1,1,1,1,1,1,2,1,2,2,1,1}, {1,2,1,1,1,1,1,1,2,2,2,1,1,1}, {1,2,1,1,1,1,1,2,2,1,2,1,1,1}, {1,2,1,1,1,2,1,1,2,1,2,1,1,1},
    {1,2,1,2,1,1,1,1,2,1,2,1,1,1}, {1,3,1,1,1,1,1,1,2,1,2,1,1,1}, {1,1,1,1,1,1,1,1,3,1,1,3,1,1}, {1,1,1,1,1,1,1,1,3,2,1,2,1,1},
    {1,1,1,1,1,1,1,2,3,1,1,2,1,1}, {1,1,1,2,1,1,1,1,3,1,1,2,1,1}, {1,2,1,1,1,1,1,1,3,1,1,2,1,1}, {1,1,1,1,1,1,2,1,1,1,2,3,1,1},
    {1,1,1,1,1,1,2,1,1,2,2,2,1,1}, {1,1,1,1,1,1,2,1,1,3,2,1,1,1}, {1,1,1,1,1,1,2,2,1,1,2,2,1,1}, {1,1,1,2,1,1,2,1,1,1,2,2,1,1},
    {1,1,1,2,1,1,2,1,1,2,2,1,1,1}, {1,1,1,2,1,1,2,2,1,1,2,1,1,1}, {1,1,1,2,1,2,2,1,1,1,2,1,1,1}, {1,1,1,3,1,1,2,1,1,1,2,1,1,1},
    {1,2,1,1,1,1,2,1,1,1,2,2,1,1}, {1,2,1,1,1,1,2,1,1,2,2,1,1,1}, {1,2,1,2,1,1,2,1,1,1,2,1,1,1}, {1,1,1,1,2,1,1,1,1,1,2,3,1,1},
    {1,1,1,1,2,1,1,1,1,2,2,2,1,1}, {1,1,1,1,2,1,1,1,1,3,2,1,1,1}, {1,1,1,1,2,1,1,2,1,1,2,2,1,1}, {1,1,1,1,2,1,1,2,1,2,2,1,1,1},
    {1,1,1,1,2,2,1,1,1,1,2,2,1,1}, {1,2,1,1,2,1,1,1,1,1,2,2,1,1}, {1,2,1,1,2,1,1,1,1,2,2,1,1,1}, {1,2,1,1,2,1,1,2,1,1,2,1,1,1},
    {1,2,1,1,2,2,1,1,1,1,2,1,1,1}, {1,2,1,2,2,1,1,1,1,1,2,1,1,1}, {1,3,1,1,2,1,1,1,1,1,2,1,1,1}, {1,1,2,1,1,1,1,1,1,1,2,3,1,1},
    {1,1,2,1,1,1,1,1,1,2,2,2,1,1}, {1,1,2,1,1,1,1,1,1,3,2,1,1,1}, {1,1,2,1,1,1,1,2,1,1,2,2,1,1}, {1,1,2,1,1,1,1,2,1,2,2,1,1,1},
    {1,1,2,1,1,1,1,3,1,1,2,1,1,1}, {1,1,2,1,1,2,1,1,1,1,2,2,1,1}, {1,1,2,1,1,2,1,1,1,2,2,1,1,1}, {1,1,2,2,1,1,1,1,1,1,2,2,1,1},
    {2,1,1,1,1,1,1,1,1,2,2,2,1,1}, {2,1,1,1,1,1,1,1,1,3,2,1,1,1}, {2,1,1,1,1,1,1,2,1,1,2,2,1,1}, {2,1,1,1,1,1,1,2,1,2,2,1,1,1},
    {2,1,1,1,1,1,1,3,1,1,2,1,1,1}, {2,1,1,1,1,2,1,1,1,2,2,1,1,1}, {2,1,1,1,1,2,1,2,1,1,2,1,1,1}, {2,1,1,2,1,1,1,1,1,2,2,1,1,1},
    {2,1,1,1,1,1,1,1,2,2,1,2,1,1},
};

// Each character starts 14 elements after the one before it, which leaves 43 and 44 for the right
// guard.
constexpr int kLeftAt = 1, kCheckAt = 15, kRightAt = 29;

// The weights are powers of 3 modulo 89 (1, 3, 9, 27, 81, 65 and on). They run on from the left
// character into the right one, so equal elements count differently on each side. The result is 0
// to 88 and always a valid row of kCheckPatterns.
int Checksum(const std::array<int, ccd::kRssMaxElements>& left, const std::array<int, ccd::kRssMaxElements>& right)
{
    int sum = 0;
    int weight = 1;
    for (int e = 0; e < kElements; ++e, weight = weight * 3 % kCheckModulus) sum += left[static_cast<size_t>(e)] * weight;
    for (int e = 0; e < kElements; ++e, weight = weight * 3 % kCheckModulus) sum += right[static_cast<size_t>(e)] * weight;
    return sum % kCheckModulus;
}

// The bounds allow for bars that print or scan too thick or thin: with a module of 3, widths 2 to
// 5 pass.
bool Single(int width, double module) { return width >= 0.4 * module && width <= 1.8 * module; }

}  // namespace

int Decode_RssLimited(const BYTE* widths, int n)
{
    // One width more than the symbol is needed, because the quiet zone after it is read at index
    // 45.
    if (n < kFewestWidths || n < kSymbolWidths + 1) return kCcdNotFound;
    // The module is averaged over the whole symbol, so a local error in width moves it little.
    const double module = static_cast<double>(ccd::Sum(widths, kSymbolWidths)) / kSymbolModules;
    if (module < 1 || !Single(widths[0], module) || !Single(widths[43], module) || !Single(widths[44], module) ||
        !Ccd_IsQuiet(widths[45], static_cast<int>(module)))
        return kCcdNotFound;
    // The row that matches is itself the checksum value, so it can be compared directly with
    // Checksum below.
    const int check = ccd::MatchPattern(widths + kCheckAt, kElements, kCheckModules, &kCheckPatterns[0][0], kCheckModulus);
    if (check < 0) return kCcdNotFound;
    // The arrays have room for the longest RSS character; this symbology uses the first 14
    // entries.
    std::array<int, ccd::kRssMaxElements> left{}, right{};
    // Odd elements of a character take an odd count of modules in every group.
    if (!ccd::RssCharacterModules(widths + kLeftAt, kElements, kCharacters.modules, 1, left.data()) ||
        !ccd::RssCharacterModules(widths + kRightAt, kElements, kCharacters.modules, 1, right.data()))
        return kCcdNotFound;
    const int leftValue = ccd::RssCharacterValue(kCharacters, left.data());
    const int rightValue = ccd::RssCharacterValue(kCharacters, right.data());
    // The checksum runs over the measured modules rather than the values, so it can be compared
    // only once both characters have been measured.
    if (leftValue < 0 || rightValue < 0 || Checksum(left, right) != check) return kCcdNotFound;
    // kCharacterRange is a 64-bit constant, which makes the product 64-bit as well; an int would
    // overflow.
    const long long value = leftValue * kCharacterRange + rightValue;
    if (value > kMaxValue) return kCcdNotFound;
    std::string digits = std::to_string(value);
    // Leading zeros are lost in the number and must return before the check digit is worked out:
    // left 1 and right 2 give 2013573 and then "0000002013573".
    digits.insert(0, 13 - digits.size(), '0');
    return ccd::EmitRss(kGroup, "01" + digits + ccd::RssGtinCheck(digits));
}

std::optional<Modules> Render_RssLimited(std::string_view text, bool, std::string& error)
{
    const auto digits = ccd::RssGtin13(text, error);
    if (!digits || (*digits)[0] > '1') {
        if (digits) error = "takes a GTIN whose first digit is 0 or 1";
        // Both failures get the prefix here, whether the text was no usable GTIN or its first
        // digit was too high.
        error = "RSS Limited " + error;
        return std::nullopt;
    }
    const long long value = std::stoll(*digits);
    // The quotient is the left character and the remainder the right, the reverse of the decoder's
    // sum. The largest number, 1999999999999, splits into 993260 and 468539, both within the
    // range.
    const auto left = ccd::RssCharacterWidths(kCharacters, static_cast<int>(value / kCharacterRange));
    const auto right = ccd::RssCharacterWidths(kCharacters, static_cast<int>(value % kCharacterRange));
    const int check = Checksum(left, right);
    Modules out(kSymbolWidths);
    // The three guard elements are one module wide; the loop fills the other 42 entries.
    out[0] = out[43] = out[44] = 1;
    for (int e = 0; e < kElements; ++e) {
        out[static_cast<size_t>(kLeftAt + e)] = static_cast<BYTE>(left[static_cast<size_t>(e)]);
        out[static_cast<size_t>(kCheckAt + e)] = kCheckPatterns[check][e];
        out[static_cast<size_t>(kRightAt + e)] = static_cast<BYTE>(right[static_cast<size_t>(e)]);
    }
    return out;
}
