// Codabar: decoder and renderer.
#include <array>
#include <cctype>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

// Turns element widths into Codabar text, and text back into bar and space modules. Decoding
// checks the start letter, then reads character after character until a second letter of A to D
// ends the symbol. The settings record then decides whether the check character is verified and
// sent, and whether start and stop go out, before the text reaches Ccd_Emit. Both directions share
// one alphabet and pattern table, so a character's position is its pattern index and also its
// check value.
constexpr int kGroup = 14;
constexpr int kStartEndTypeByte = 0;   // extras[0]: (14, 10)
constexpr int kStartEndTransByte = 1;  // extras[1]: (14, 11)
constexpr int kElements = 7;

constexpr std::string_view kAlphabet = "0123456789-$:/.+ABCD";
// Wide (1) and narrow (0), bar first, in kAlphabet's order (its position is the check value).
constexpr std::array<int, 20> kPatterns = {
    0b0000011, 0b0000110, 0b0001001, 0b1100000, 0b0010010, 0b1000010, 0b0100001, 0b0100100, 0b0110000, 0b1001000,
    0b0001100, 0b0011000, 0b1000101, 0b1010001, 0b1010100, 0b0010101, 0b0011010, 0b0101001, 0b0001011, 0b0001110,
};
// Start and stop characters as each Start/End Type sends them.
constexpr std::array<std::string_view, 4> kStartSets = {"ABCD", "abcd", "ABCD", "abcd"};
// The column is the stop letter's distance from 'A': with type 2, A123B goes out as A123N.
constexpr std::array<std::string_view, 4> kStopSets = {"ABCD", "abcd", "TN*E", "tn*e"};

bool IsStartStop(char c) { return c >= 'A' && c <= 'D'; }

// The character whose seven elements start at w, or 0. Wide elements must agree within 4/5 and
// 5/4 of each other, and no element may stand at one and a half narrow elements.
char ReadCharacter(const BYTE* w)
{
    const int narrow = ccd::Narrowest(w, kElements);
    for (int i = 0; i < kElements; ++i)
        if (ccd::Tenths(w[i], narrow) == 15) return 0;
    // A wide element is tried as two narrow ones first, then as three; a ratio that does not fit
    // moves on to the next.
    for (int wide : {2, 3}) {
        const int bits = ccd::WideNarrowBits(w, kElements, wide);
        if (bits < 0) continue;
        int widest = 0;
        int narrowestWide = 255;
        for (int i = 0; i < kElements; ++i) {
            // The first element sits in the highest of the seven bits, so the shift runs against
            // i.
            if (!((bits >> (kElements - 1 - i)) & 1)) continue;
            widest = std::max<int>(widest, w[i]);
            narrowestWide = std::min<int>(narrowestWide, w[i]);
        }
        // With a widest element of 10, the narrowest wide one may be 8 (40 against 40) but not 7
        // (35 against 40).
        if (narrowestWide * 5 < widest * 4) continue;
        for (size_t c = 0; c < kPatterns.size(); ++c)
            if (kPatterns[c] == bits) return kAlphabet[c];
    }
    return 0;
}

}  // namespace

int Decode_Codabar(const BYTE* widths, int n)
{
    if (n < 2 * (kElements + 1)) return kCcdNotFound;
    const char start = ReadCharacter(widths);
    if (!IsStartStop(start)) return kCcdNotFound;
    std::string symbol(1, start);
    // One element more than the character, to step over the gap after it.
    int at = kElements + 1;
    for (;;) {
        if (at + kElements > n) return kCcdNotFound;
        const char c = ReadCharacter(widths + at);
        if (c == 0) return kCcdNotFound;
        symbol += c;
        // The stop may be a different letter from the start.
        if (IsStartStop(c)) break;
        at += kElements + 1;
    }
    if (!Ccd_IsQuiet(widths[at + kElements], 2 * ccd::Sum(widths + at, kElements))) return kCcdNotFound;
    std::string data = symbol.substr(1, symbol.size() - 2);
    if (data.empty()) return kCcdNotFound;

    const CCD_SYMBOLOGY& record = Ccd_Symbology(kGroup);
    const int checkMode = record.checkDigitMode;
    char modifier = record.aimId[1];
    if (checkMode != 0) {
        // Start and stop count towards the sum: A1239B gives 16+1+2+3+9+17 = 48, a multiple of 16,
        // so '9' is the right check character.
        int sum = 0;
        for (char c : symbol) sum += static_cast<int>(kAlphabet.find(c));
        if (symbol.size() < 3 || sum % 16 != 0 || data.size() < 2) return kCcdNotFound;
        // Mode 1 drops the verified check character; other nonzero modes leave it in the data.
        if (checkMode == 1) data.pop_back();
        modifier = checkMode == 1 ? '4' : '2';
    }
    if (record.extras[kStartEndTransByte] == 1) {
        // Clamped, so that a stored type above 3 uses the last set and does not index past the
        // tables.
        const size_t type = std::min<size_t>(record.extras[kStartEndTypeByte], kStartSets.size() - 1);
        data = kStartSets[type][static_cast<size_t>(symbol.front() - 'A')] + data +
               kStopSets[type][static_cast<size_t>(symbol.back() - 'A')];
    }
    return Ccd_Emit(kGroup, data, modifier);
}

std::optional<Modules> Render_Codabar(std::string_view text, bool withCheck, std::string& error)
{
    // Start and stop may be given ("A123B"); A and B are used otherwise.
    std::string symbol;
    for (char c : text) symbol += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Both ends must be letters to be taken as given: "A123" becomes "AA123B" and is refused below
    // for its inner A.
    if (symbol.size() < 2 || !IsStartStop(symbol.front()) || !IsStartStop(symbol.back())) symbol = "A" + symbol + "B";
    for (size_t i = 0; i < symbol.size(); ++i) {
        const bool edge = i == 0 || i + 1 == symbol.size();
        if (kAlphabet.find(symbol[i]) == std::string_view::npos || IsStartStop(symbol[i]) != edge) {
            error = "Codabar carries 0-9 - $ : / . + between a start and a stop of A, B, C or D";
            return std::nullopt;
        }
    }
    if (withCheck) {
        int sum = 0;
        for (char c : symbol) sum += static_cast<int>(kAlphabet.find(c));
        // Goes in just before the stop. A123B sums to 39, 7 modulo 16, so '9' is added; the outer
        // modulo turns 16 into 0 when the sum already fits.
        symbol.insert(symbol.size() - 1, 1, kAlphabet[static_cast<size_t>((16 - sum % 16) % 16)]);
    }
    Modules modules;
    for (char c : symbol) {
        if (!modules.empty()) modules.push_back(1);
        const int bits = kPatterns[kAlphabet.find(c)];
        for (int i = kElements - 1; i >= 0; --i) modules.push_back((bits >> i) & 1 ? 3 : 1);
    }
    return modules;
}
