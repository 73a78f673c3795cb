// MSI-Plessey: decoder and renderer.
#include <string>

#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/bit_pairs.h"
#include "terminal/scan/symbologies/element_widths.h"

namespace {

constexpr int kGroup = 20;

// The mod 10 check: from the right, every other digit doubled (the rightmost first).
char Mod10(std::string_view digits)
{
    int sum = 0;
    int k = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++k) {
        int d = *it - '0';
        if (k % 2 == 0) d *= 2;
        sum += d / 10 + d % 10;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The mod 11 check with weights 2 to 7 from the right; 0 when it would be 10 (no digit).
char Mod11(std::string_view digits)
{
    int sum = 0;
    int weight = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? '\0' : static_cast<char>('0' + check);
}

// The check digits a mode verifies: 1 and 4 mod 10, 2 and 5 mod 10 twice, 3 and 6 mod 11 then 10.
std::string Checks(std::string_view data, int mode)
{
    const int kind = mode > 3 ? mode - 3 : mode;
    std::string checks;
    if (kind == 1) checks += Mod10(data);
    if (kind == 2) checks += Mod10(data);
    if (kind == 3) checks += Mod11(data);
    if (kind >= 2) checks += Mod10(std::string(data) + checks);
    return checks;
}

}  // namespace

int Decode_MsiPlessey(const BYTE* widths, int n)
{
    // Start: wide bar, narrow space; four bit pairs a digit; stop: narrow bar, wide space, bar.
    if (n < 2 + 8 + 3 + 1) return kCcdNotFound;
    const int module = (widths[0] + widths[1]) * 10 / 3;
    if (widths[0] <= widths[1] || !Ccd_IsQuiet(widths[-1], 5 * module / 10)) return kCcdNotFound;
    std::string digits;
    int at = 2;
    for (;;) {
        // The stop: a 0 pair and a narrow bar with quiet after it.
        if (at + 3 <= n && widths[at] < widths[at + 1] && Ccd_IsQuiet(widths[at + 3], 5 * module / 10) &&
            widths[at + 2] * 100 / module < 16)
            break;
        if (at + 8 >= n) return kCcdNotFound;
        std::string bits;
        if (!ccd::ReadBitPairs(widths + at, 4, 3, module, bits)) return kCcdNotFound;
        const int value = std::stoi(bits, nullptr, 2);
        if (value > 9) return kCcdNotFound;
        digits += static_cast<char>('0' + value);
        at += 8;
    }
    const int mode = Ccd_CheckMode(kGroup);
    const size_t checkCount = mode == 0 ? 0 : (mode == 1 || mode == 4) ? 1 : 2;
    if (digits.size() <= checkCount) return kCcdNotFound;
    const std::string_view data = std::string_view(digits).substr(0, digits.size() - checkCount);
    if (checkCount > 0 && Checks(data, mode) != std::string_view(digits).substr(data.size())) return kCcdNotFound;
    if (mode < 4) digits.resize(data.size());
    return Ccd_Emit(kGroup, digits);
}

std::optional<Modules> Render_MsiPlessey(std::string_view text, bool withCheck, std::string& error)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        error = "MSI-Plessey carries digits only";
        return std::nullopt;
    }
    std::string digits(text);
    if (withCheck) digits += Mod10(digits);
    Modules modules = {2, 1};
    for (char c : digits)
        for (int bit = 3; bit >= 0; --bit) ccd::AppendBitPair(modules, ((c - '0') >> bit) & 1, 1, 2);
    modules.insert(modules.end(), {1, 2, 1});
    return modules;
}
