// Code-11: decoder and renderer.
#include <array>

#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

constexpr int kGroup = 10;
constexpr int kElements = 5;

constexpr std::string_view kAlphabet = "0123456789-*";  // '*' stands for start and stop
constexpr std::array<int, 12> kPatterns = {0b00001, 0b10001, 0b01001, 0b11000, 0b00101, 0b10100,
                                           0b01100, 0b00011, 0b10010, 0b10000, 0b00100, 0b00110};

// Wide when eight times the width exceeds five times the widest; a narrow element must be at
// least a fifth of the widest.
char ReadCharacter(const BYTE* w)
{
    const int widest = ccd::Widest(w, kElements);
    int bits = 0;
    for (int i = 0; i < kElements; ++i) {
        if (5 * w[i] < widest) return 0;
        bits = (bits << 1) | (8 * w[i] > 5 * widest ? 1 : 0);
    }
    for (size_t c = 0; c < kPatterns.size(); ++c)
        if (kPatterns[c] == bits) return kAlphabet[c];
    return 0;
}

int Value(char c) { return static_cast<int>(kAlphabet.find(c)); }

// The check character over text, weights 1 to maxWeight from the right, modulo 11.
char CheckCharacter(std::string_view text, int maxWeight)
{
    int sum = 0;
    int weight = 1;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        sum += Value(*it) * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return kAlphabet[static_cast<size_t>(sum % 11)];
}

}  // namespace

int Decode_Code11(const BYTE* widths, int n)
{
    if (n < 3 * (kElements + 1)) return kCcdNotFound;
    if (ReadCharacter(widths) != '*' || !Ccd_IsQuiet(widths[-1], ccd::Sum(widths, kElements))) return kCcdNotFound;
    std::string text;
    int at = kElements + 1;
    for (;;) {
        if (at + kElements > n) return kCcdNotFound;
        const char c = ReadCharacter(widths + at);
        if (c == 0) return kCcdNotFound;
        if (c == '*') break;
        text += c;
        at += kElements + 1;
    }
    // Check mode: 0 none, 1 and 3 one check character, 2 and 4 two; 3 and 4 send them.
    const int checkMode = Ccd_CheckMode(kGroup);
    const size_t checks = checkMode == 0 ? 0 : checkMode % 2 == 1 ? 1 : 2;
    if (text.size() < checks + 1) return kCcdNotFound;
    const std::string_view data = std::string_view(text).substr(0, text.size() - checks);
    if (checks >= 1 && CheckCharacter(data, 10) != text[data.size()]) return kCcdNotFound;
    if (checks == 2 && CheckCharacter(std::string_view(text).substr(0, data.size() + 1), 9) != text.back())
        return kCcdNotFound;
    if (checkMode == 1 || checkMode == 2) text.resize(data.size());
    const char modifier = checkMode == 1 ? '3' : checkMode == 0 ? '0' : '1';
    return Ccd_Emit(kGroup, text, modifier);
}

std::optional<Modules> Render_Code11(std::string_view text, bool withCheck, std::string& error)
{
    if (text.empty() || text.find_first_not_of("0123456789-") != std::string_view::npos) {
        error = "Code-11 carries 0-9 and -";
        return std::nullopt;
    }
    std::string symbol(text);
    // The second (K) check goes with ten data characters or more.
    if (withCheck) {
        const bool twoChecks = symbol.size() >= 10;
        symbol += CheckCharacter(symbol, 10);
        if (twoChecks) symbol += CheckCharacter(symbol, 9);
    }
    symbol = "*" + symbol + "*";
    Modules modules;
    for (char c : symbol) {
        if (!modules.empty()) modules.push_back(1);
        const int bits = kPatterns[static_cast<size_t>(Value(c))];
        for (int i = kElements - 1; i >= 0; --i) modules.push_back((bits >> i) & 1 ? 3 : 1);
    }
    return modules;
}
