// Code-39 (with Full ASCII) and the Code 32 pharmacy code carried in it: decoder and renderer.
#include <array>
#include <cctype>
#include <cstring>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

// Decodes and draws Code-39, and Code 32, which packs nine digits into six Code-39 characters.
// Decode_Code39 reads the characters between two asterisks, tries a six-character text as Code 32
// when that group is on, and otherwise applies the Code-39 settings in a fixed order: check
// character, Full ASCII, start and stop. The renderers prepare a string of alphabet characters,
// check included, and share RenderSymbol, which adds the asterisks.
constexpr int kGroup = 11;
constexpr int kCode32Group = 32;
constexpr int kFormatByte = 0;          // extras[0]: (11, 10) Full ASCII
constexpr int kStartEndTransByte = 3;   // extras[3]: (11, 13)
constexpr int kLeadingAByte = 0;        // extras[0] of group 32: (32, 10)
constexpr int kElements = 9;
constexpr char kStartStop = '*';

// A character's position is its check value and its row in kPatterns. '*' stands last, at 43,
// outside the range 0 to 42 that Mod43 yields.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// Wide (1) and narrow (0) elements, bar first, in kAlphabet's order.
constexpr std::array<int, 44> kPatterns = {
    0b000110100, 0b100100001, 0b001100001, 0b101100000, 0b000110001, 0b100110000, 0b001110000, 0b000100101,
    0b100100100, 0b001100100, 0b100001001, 0b001001001, 0b101001000, 0b000011001, 0b100011000, 0b001011000,
    0b000001101, 0b100001100, 0b001001100, 0b000011100, 0b100000011, 0b001000011, 0b101000010, 0b000010011,
    0b100010010, 0b001010010, 0b000000111, 0b100000110, 0b001000110, 0b000010110, 0b110000001, 0b011000001,
    0b111000000, 0b010010001, 0b110010000, 0b011010000, 0b010000101, 0b110000100, 0b011000100, 0b010101000,
    0b010100010, 0b010001010, 0b000101010, 0b010010100,
};

// Full ASCII: the pair that stands for each of the 128 characters.
constexpr std::array<const char*, 128> kFullAscii = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

constexpr std::string_view kCode32Digits = "0123456789BCDFGHJKLMNPQRSTUVWXYZ";
// Six base-32 digits reach 1073741823, more than nine decimal digits can hold, so the limit has to
// be tested.
constexpr long kCode32Max = 999999999;

int ValueOf(char c)
{
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The character whose nine elements start at w, or 0.
char ReadCharacter(const BYTE* w)
{
    const int bits = ccd::WideNarrowBits(w, kElements, 3);
    if (bits < 0) return 0;
    for (size_t i = 0; i < kPatterns.size(); ++i)
        if (kPatterns[i] == bits) return kAlphabet[i];
    return 0;
}

// Expects alphabet characters only, since ValueOf's -1 would go into the sum. "A1" gives 10 + 1 =
// 11, so its check character is 'B'.
int Mod43(std::string_view text)
{
    int sum = 0;
    for (char c : text) sum += ValueOf(c);
    return sum % 43;
}

// Pairs back to characters; a pair that stands for nothing stays as it is.
std::string FromFullAscii(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size() && std::strchr("$%/+", text[i])) {
            const char pair[3] = {text[i], text[i + 1], '\0'};
            bool found = false;
            // The index of the matching entry is the character itself: "+A" is found at 97, 'a'.
            // One-character entries cannot match a pair.
            for (size_t c = 0; c < kFullAscii.size() && !found; ++c) {
                if (std::strcmp(kFullAscii[c], pair) == 0) {
                    out += static_cast<char>(c);
                    found = true;
                }
            }
            // The alternates of '-', '.' and DEL.
            if (!found && pair[0] == '/' && (pair[1] == 'M' || pair[1] == 'N')) {
                out += pair[1] == 'M' ? '-' : '.';
                found = true;
            } else if (!found && pair[0] == '%' && pair[1] >= 'X' && pair[1] <= 'Z') {
                out += '\x7f';
                found = true;
            }
            if (found) {
                // Skips the pair's second character. An unknown pair such as "$5" skips nothing:
                // '$' is copied and '5' gets its own turn.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

int Code32CheckDigit(std::string_view eight)
{
    int sum = 0;
    for (size_t i = 0; i < eight.size(); ++i) {
        int d = eight[i] - '0';
        if (i % 2 == 1) d *= 2;  // the 2nd, 4th, 6th and 8th digit
        // A doubled digit adds its two decimal digits: 01234567 gives 0+2+2+6+4+1+6+5 = 26, so the
        // check digit is 6.
        sum += d / 10 + d % 10;
    }
    return sum % 10;
}

// Six Code-39 characters as Code 32: nothing when they are not base-32 digits, the value is
// too large or its check digit is wrong.
std::optional<std::string> AsCode32(std::string_view six)
{
    long value = 0;
    for (char c : six) {
        const size_t digit = kCode32Digits.find(c);
        if (digit == std::string_view::npos) return std::nullopt;
        // Most significant digit first: "0CSSBD" has the digits 0, 11, 24, 24, 10, 12 and gives
        // 12345676.
        value = value * 32 + static_cast<long>(digit);
    }
    if (value > kCode32Max) return std::nullopt;
    std::string digits = std::to_string(value);
    // Brings back leading zeros, 12345676 becoming 012345676. The limit above keeps the length at
    // nine or less, so the subtraction cannot go below zero.
    digits.insert(0, 9 - digits.size(), '0');
    if (Code32CheckDigit(std::string_view(digits).substr(0, 8)) != digits[8] - '0') return std::nullopt;
    return digits;
}

// In scan modes 7 and 8 Code-39 is decoded even when its own group is not enabled.
bool FixedList() { return Ccd_ScanMode() == 7 || Ccd_ScanMode() == 8; }

}  // namespace

int Decode_Code39(const BYTE* widths, int n)
{
    const bool code39 = Ccd_ReadEnabled(kGroup) || FixedList();
    const bool code32 = Ccd_ReadEnabled(kCode32Group);
    // With both groups off the widths are not examined, and the result differs from a symbol that
    // failed to read.
    if (!code39 && !code32) return kCcdTryNext;
    if (n < 2 * (kElements + 1)) return kCcdNotFound;
    if (!Ccd_IsQuiet(widths[-1], widths[0] + widths[1])) return kCcdNotFound;
    if (ReadCharacter(widths) != kStartStop) return kCcdNotFound;

    std::string text;
    int at = kElements + 1;
    for (;;) {
        // The narrowest element of the character before the gap sets the limit, so it follows the
        // print size: with 4, a gap above 12 is refused unless it reaches the quiet width.
        const int narrow = ccd::Narrowest(widths + at - kElements - 1, kElements);
        if (widths[at - 1] > 3 * narrow && widths[at - 1] < kCcdWidthQuiet) return kCcdNotFound;  // character gap
        if (at + kElements > n) return kCcdNotFound;
        const char c = ReadCharacter(widths + at);
        if (c == 0) return kCcdNotFound;
        at += kElements;
        if (c == kStartStop) break;
        text += c;
        ++at;
    }
    if (text.empty()) return kCcdNotFound;

    const CCD_SYMBOLOGY& record = Ccd_Symbology(kGroup);
    // Code 32 goes first because its symbol is also valid Code-39. If the text is no Code 32
    // number, it is still sent as Code-39 when that is enabled.
    if (code32 && text.size() == 6) {
        if (const std::optional<std::string> digits = AsCode32(text)) {
            const bool leadingA = Ccd_Symbology(kCode32Group).extras[kLeadingAByte] == 1;
            return Ccd_Emit(kCode32Group, (leadingA ? "A" : "") + *digits);
        }
    }
    if (!code39) return kCcdNotFound;

    const int checkMode = record.checkDigitMode;
    char modifier = record.aimId[1];
    if (checkMode != 0) {
        // Two characters at least, so that something remains besides the check.
        if (text.size() < 2 || Mod43(std::string_view(text).substr(0, text.size() - 1)) != ValueOf(text.back()))
            return kCcdNotFound;
        // Mode 1 removes the verified check character; other nonzero modes send it with the text.
        if (checkMode == 1) text.pop_back();
        modifier = checkMode == 1 ? '3' : '1';
    }
    // Comes after the check, which is reckoned over the characters as printed, not over what their
    // pairs stand for.
    if (record.extras[kFormatByte] == 1) {
        text = FromFullAscii(text);
        // Full ASCII moves a digit modifier up by four, '0' to '4' or '3' to '7'; a modifier that
        // is no digit stays.
        if (std::isdigit(static_cast<unsigned char>(modifier))) modifier = static_cast<char>(modifier + 4);
    }
    if (record.extras[kStartEndTransByte] == 1) text = "*" + text + "*";
    return Ccd_Emit(kGroup, text, modifier);
}

namespace {

// c must be in kAlphabet: the -1 of an unknown character would turn into a huge index.
void AppendCharacter(Modules& modules, char c)
{
    const int bits = kPatterns[static_cast<size_t>(ValueOf(c))];
    if (!modules.empty()) modules.push_back(1);  // the gap between characters
    for (int i = kElements - 1; i >= 0; --i) modules.push_back((bits >> i) & 1 ? 3 : 1);
}

// Takes the text without asterisks and with the check character already in place.
std::optional<Modules> RenderSymbol(std::string_view symbolText)
{
    Modules modules;
    AppendCharacter(modules, kStartStop);
    for (char c : symbolText) AppendCharacter(modules, c);
    AppendCharacter(modules, kStartStop);
    return modules;
}

}  // namespace

std::optional<Modules> Render_Code39(std::string_view text, bool withCheck, std::string& error)
{
    std::string symbolText;
    for (char c : text) {
        // '*' has a place in the alphabet but would read as the stop, so it is sent into the
        // refusing branch by name.
        if (c == kStartStop || ValueOf(c) < 0) {
            // Characters outside the 43 go as Full ASCII pairs.
            if (static_cast<unsigned char>(c) >= kFullAscii.size() || c == kStartStop) {
                error = "Code-39 cannot carry that character";
                return std::nullopt;
            }
            // One character can become two here: 'a' goes in as "+A".
            symbolText += kFullAscii[static_cast<size_t>(c)];
        } else {
            symbolText += c;
        }
    }
    if (symbolText.empty()) {
        error = "Code-39 needs at least one character";
        return std::nullopt;
    }
    // Reckoned over the expanded string, matching the order in Decode_Code39, which checks before
    // it undoes the pairs.
    if (withCheck) symbolText += kAlphabet[static_cast<size_t>(Mod43(symbolText))];
    return RenderSymbol(symbolText);
}

std::optional<Modules> Render_Code32(std::string_view text, bool /*withCheck: always carried*/, std::string& error)
{
    // A leading 'A' is accepted and dropped, so text decoded with that prefix can be drawn again.
    if (!text.empty() && text.front() == 'A') text.remove_prefix(1);
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly || (text.size() != 8 && text.size() != 9)) {
        error = "Code 32 takes 8 digits, or 9 with the check digit";
        return std::nullopt;
    }
    // Worked out from the first eight digits in either case; a ninth is only compared with it.
    const int check = Code32CheckDigit(text.substr(0, 8));
    if (text.size() == 9 && text[8] - '0' != check) {
        error = "Code 32 check digit is wrong";
        return std::nullopt;
    }
    long value = std::stol(std::string(text.substr(0, 8))) * 10 + check;
    std::string six(6, '0');
    // Fills from the right, lowest digit first: 01234567 with check 6 is 12345676 and becomes
    // "0CSSBD". Places not needed get '0'.
    for (int i = 5; i >= 0; --i, value /= 32) six[static_cast<size_t>(i)] = kCode32Digits[static_cast<size_t>(value % 32)];
    return RenderSymbol(six);
}
