// Code-93 (with its Full ASCII shift characters): decoder and renderer.
#include <array>

#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

// Reads Code-93 widths into values and text, and draws text as modules. Decoding gathers values up
// to the second start/stop, checks the last two against the rest, then joins each shift value with
// the letter after it. Rendering finds those same pairs by searching through Shifted, so one
// function defines the mapping in both directions. Check also serves both sides, which keeps the
// weights equal.
constexpr int kGroup = 12;
constexpr int kElements = 6;
constexpr int kModules = 9;
constexpr int kStartStop = 47;
// These four follow the 43 characters of kAlphabet and have no entry there.
constexpr int kShiftDollar = 43, kShiftPercent = 44, kShiftSlash = 45, kShiftPlus = 46;

// Values 0 to 46 and the start/stop (47): 0-9, A-Z, - . space $ / + %, ($) (%) (/) (+), *.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr std::array<std::array<BYTE, kElements>, 48> kPatterns = {{
    {1,3,1,1,1,2}, {1,1,1,2,1,3}, {1,1,1,3,1,2}, {1,1,1,4,1,1}, {1,2,1,1,1,3}, {1,2,1,2,1,2}, {1,2,1,3,1,1},
    {1,1,1,1,1,4}, {1,3,1,2,1,1}, {1,4,1,1,1,1}, {2,1,1,1,1,3}, {2,1,1,2,1,2}, {2,1,1,3,1,1}, {2,2,1,1,1,2},
    {2,2,1,2,1,1}, {2,3,1,1,1,1}, {1,1,2,1,1,3}, {1,1,2,2,1,2}, {1,1,2,3,1,1}, {1,2,2,1,1,2}, {1,3,2,1,1,1},
    {1,1,1,1,2,3}, {1,1,1,2,2,2}, {1,1,1,3,2,1}, {1,2,1,1,2,2}, {1,3,1,1,2,1}, {2,1,2,1,1,2}, {2,1,2,2,1,1},
    {2,1,1,1,2,2}, {2,1,1,2,2,1}, {2,2,1,1,2,1}, {2,2,2,1,1,1}, {1,1,2,1,2,2}, {1,1,2,2,2,1}, {1,2,2,1,2,1},
    {1,2,3,1,1,1}, {1,2,1,1,3,1}, {3,1,1,1,1,2}, {3,1,1,2,1,1}, {3,2,1,1,1,1}, {1,1,2,1,3,1}, {1,1,3,1,2,1},
    {2,1,1,1,3,1}, {1,2,1,2,2,1}, {3,1,2,1,1,1}, {3,1,1,1,2,1}, {1,2,2,2,1,1}, {1,1,1,1,4,1},
}};

int ReadValue(const BYTE* w) { return ccd::MatchPattern(w, kElements, kModules, &kPatterns[0][0], 48); }

// Weighs the first count values from the right, starting again at 1 after maxWeight. For "AB" (10,
// 11) the first check is 11 + 2 * 10 = 31; the second takes that in as well: 31 + 2 * 11 + 3 * 10
// = 83, which is 36 modulo 47.
int Check(const std::vector<int>& values, size_t count, int maxWeight)
{
    int sum = 0;
    int weight = 1;
    for (size_t i = count; i-- > 0;) {
        sum += values[i] * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

// A shift character and the letter after it as one ASCII character; -1 when they mean nothing.
int Shifted(int shift, char letter)
{
    if (letter < 'A' || letter > 'Z') return -1;
    const int k = letter - 'A';
    switch (shift) {
    case kShiftDollar:
        // A to Z give the control characters 1 to 26.
        return k + 1;
    case kShiftPlus:
        return 'a' + k;
    case kShiftSlash:
        // A to O give '!' to '/', and Z gives ':'; the other letters mean nothing after this
        // shift.
        return k < 15 ? '!' + k : letter == 'Z' ? ':' : -1;
    default:
        // The percent shift covers the rest in groups of five: 27 to 31, ';' to '?', '[' to '_',
        // '{' to 127. U, V and W give 0, '@' and '`'; X, Y and Z repeat 127.
        if (k < 5) return 27 + k;
        if (k < 10) return ';' + (k - 5);
        if (k < 15) return '[' + (k - 10);
        if (k < 20) return '{' + (k - 15);
        return letter == 'U' ? 0 : letter == 'V' ? '@' : letter == 'W' ? '`' : 127;
    }
}

}  // namespace

int Decode_Code93(const BYTE* widths, int n)
{
    if (n < 4 * kElements + 2) return kCcdNotFound;
    if (ReadValue(widths) != kStartStop) return kCcdNotFound;
    // Rounded down to whole units; the quiet zones and the termination bar are measured with it.
    const int module = ccd::Sum(widths, kElements) / kModules;
    if (!Ccd_IsQuiet(widths[-1], 5 * module)) return kCcdNotFound;
    std::vector<int> values;
    int at = kElements;
    for (;;) {
        if (at + kElements + 1 > n) return kCcdNotFound;
        const int v = ReadValue(widths + at);
        if (v < 0) return kCcdNotFound;
        // Moves on before the stop is tested, so that after the loop at points to the termination
        // bar.
        at += kElements;
        if (v == kStartStop) break;
        values.push_back(v);
    }
    // The termination bar of one module, then quiet.
    if (widths[at] > 2 * module + module / 2 || !Ccd_IsQuiet(widths[at + 1], 5 * module)) return kCcdNotFound;
    // One data value and the two checks at least, which also keeps the subtraction below from
    // wrapping.
    if (values.size() < 3) return kCcdNotFound;
    // The two check characters are always in the symbol: verified in modes 1 and 2, sent in 2.
    const int checkMode = Ccd_CheckMode(kGroup);
    const size_t data = values.size() - 2;
    // Mode 0 skips the comparison, yet the two check values are still left out of the text.
    if (checkMode != 0 && (Check(values, data, 20) != values[data] || Check(values, data + 1, 15) != values[data + 1]))
        return kCcdNotFound;
    const size_t sent = checkMode == 2 ? values.size() : data;
    std::string text;
    for (size_t i = 0; i < sent; ++i) {
        const int v = values[i];
        // The letter must lie within the data, so a shift in last place cannot take the first
        // check value as its partner.
        if (v >= kShiftDollar && i + 1 < data) {
            const int c = Shifted(v, kAlphabet[static_cast<size_t>(values[i + 1])]);
            if (c < 0) return kCcdNotFound;
            text += static_cast<char>(c);
            // The letter has been used up with its shift.
            ++i;
        } else if (v < kShiftDollar) {
            text += kAlphabet[static_cast<size_t>(v)];
        } else if (i >= data) {
            // Turns 43 to 46 into '$', '%', '/' and '+'.
            text += "$%/+"[v - kShiftDollar];  // a sent check character of a shift's value
        } else {
            return kCcdNotFound;  // a shift without its letter
        }
    }
    return Ccd_Emit(kGroup, text);
}

std::optional<Modules> Render_Code93(std::string_view text, bool /*withCheck: always carried*/, std::string& error)
{
    std::vector<int> values;
    for (char c : text) {
        const size_t plain = kAlphabet.find(c);
        // Characters of the alphabet, '$' and '%' among them, take a single value; a shift pair is
        // looked for only for the others.
        if (plain != std::string_view::npos) {
            values.push_back(static_cast<int>(plain));
            continue;
        }
        bool found = false;
        for (int shift = kShiftDollar; shift <= kShiftPlus && !found; ++shift) {
            for (char letter = 'A'; letter <= 'Z' && !found; ++letter) {
                // 'a' is found as shift 46 with letter A, value 10. Meaningless pairs give -1,
                // which no unsigned character equals, and characters above 127 match no pair.
                if (Shifted(shift, letter) == static_cast<unsigned char>(c)) {
                    values.push_back(shift);
                    values.push_back(static_cast<int>(kAlphabet.find(letter)));
                    found = true;
                }
            }
        }
        if (!found) {
            error = "Code-93 carries ASCII characters";
            return std::nullopt;
        }
    }
    if (values.empty()) {
        error = "Code-93 needs at least one character";
        return std::nullopt;
    }
    // The second call counts the first check among its values, so these two lines cannot change
    // places.
    values.push_back(Check(values, values.size(), 20));
    values.push_back(Check(values, values.size(), 15));
    // The start goes in only now, because the checks cover neither start nor stop.
    values.insert(values.begin(), kStartStop);
    values.push_back(kStartStop);
    Modules modules;
    // Each pattern ends in a space, so the characters follow one another without a gap.
    for (int v : values) modules.insert(modules.end(), kPatterns[static_cast<size_t>(v)].begin(), kPatterns[static_cast<size_t>(v)].end());
    modules.push_back(1);  // termination bar
    return modules;
}
