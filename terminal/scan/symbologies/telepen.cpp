// Telepen: ASCII or numeric pairs, with its mod 127 check; decoder and renderer.
#include <string>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

// Draws and reads symbols in which a character is eight bits of even parity and a bit takes two
// modules, so a character spans 16 modules. The renderer turns the text into character values,
// frames them with start, check and stop, joins their bits into one string and maps that to bar
// and space pairs. The decoder walks the pairs back into bits, cuts these into characters,
// verifies the check and only then forms the output text. Both follow the same format setting,
// digit pairs or ASCII, so they must agree on it.
constexpr int kGroup = 22;
constexpr int kFormatByte = 0;  // extras[0]: (22, 10) 0 numeric, 1 full ASCII
constexpr char kStart = '_';
constexpr char kStop = 'z';
constexpr int kCharModules = 16;

// A character's eight bits, least significant first, with bit 7 making the count of ones even.
std::string BitsOf(unsigned char c)
{
    int ones = 0;
    for (int b = 0; b < 7; ++b) ones += (c >> b) & 1;
    // For 'z', 0x7A has five ones, so bit 7 is set and 0xFA goes out as "01011111".
    const unsigned value = (c & 0x7F) | (ones % 2 ? 0x80u : 0u);
    std::string bits;
    for (int b = 0; b < 8; ++b) bits += (value >> b) & 1 ? '1' : '0';
    return bits;
}

// Bits as bar and space pairs: 1 narrow narrow; 00 wide bar; a 0, ones and a 0: 010 wide wide,
// otherwise narrow bar wide space, the inner ones, wide bar narrow space.
Modules PairsOf(std::string_view bits)
{
    Modules out;
    // Relies on even parity: a character then has an even number of zeros, so a 0 finds its
    // closing 0 within the same character and the lookups ahead stay inside the string.
    for (size_t i = 0; i < bits.size();) {
        if (bits[i] == '1') {
            out.insert(out.end(), {1, 1});
            ++i;
        } else if (bits[i + 1] == '0') {
            out.insert(out.end(), {3, 1});
            i += 2;
        } else {
            size_t j = i + 1;
            while (bits[j] == '1') ++j;
            const size_t ones = j - i - 1;
            if (ones == 1) {
                out.insert(out.end(), {3, 3});
            } else {
                out.insert(out.end(), {1, 3});
                // The outer pairs already stand for a one each, so only the ones between them are
                // added: 01110 becomes 1 3, 1 1, 3 1, which is ten modules for five bits.
                for (size_t k = 2; k < ones; ++k) out.insert(out.end(), {1, 1});
                out.insert(out.end(), {3, 1});
            }
            i = j + 1;
        }
    }
    return out;
}

int CheckValue(std::string_view symbolData)
{
    int sum = 0;
    for (char c : symbolData) sum += static_cast<unsigned char>(c);
    // The outer remainder turns 127 into 0 when the sum is a multiple of 127. The digits 123456
    // give the values 39, 61 and 83, sum 183, so the check is 127 - 56 = 71.
    return (127 - sum % 127) % 127;
}

}  // namespace

int Decode_Telepen(const BYTE* widths, int n)
{
    if (n < 3 * 8) return kCcdNotFound;
    // Kept in tenths of a width unit so that integer division loses little; 8 * module / 10 below
    // is therefore eight modules in plain units.
    const int module = ccd::Sum(widths, 12) * 10 / kCharModules;  // the start character: 12 elements
    if (module <= 0 || !Ccd_IsQuiet(widths[-1], 8 * module / 10)) return kCcdNotFound;
    std::string bits;
    bool inRun = false;
    std::string symbol;
    int at = 0;
    for (;; at += 2) {
        if (at + 2 > n) return kCcdNotFound;
        // The stop ends on a narrow bar whose space is the quiet zone.
        const bool atEnd = Ccd_IsQuiet(widths[at + 1], 8 * module / 10);
        // The quotient is the width in tenths of a module, so the limit of 20 lies midway between
        // a narrow element (10) and a wide one (30).
        const bool wideBar = widths[at] * 100 / module >= 20;
        // Without the atEnd test the quiet zone would count as a wide space and the last pair
        // would read as "01" instead of "1".
        const bool wideSpace = !atEnd && widths[at + 1] * 100 / module >= 20;
        if (!inRun) {
            bits += !wideBar && !wideSpace ? "1" : wideBar && !wideSpace ? "00" : wideBar ? "010" : "01";
            inRun = !wideBar && wideSpace;
        } else {
            if (wideSpace) return kCcdNotFound;
            // Inside a run a narrow pair is one more 1, and the wide bar brings the last 1 with
            // the closing 0: "01", "1", "10" joins to 01110.
            bits += wideBar ? "10" : "1";
            inRun = !wideBar;
        }
        while (bits.size() >= 8) {
            unsigned c = 0;
            int ones = 0;
            for (int b = 0; b < 8; ++b) {
                c |= static_cast<unsigned>(bits[static_cast<size_t>(b)] - '0') << b;
                ones += bits[static_cast<size_t>(b)] - '0';
            }
            if (ones % 2) return kCcdNotFound;
            symbol += static_cast<char>(c & 0x7F);
            bits.erase(0, 8);
            if (symbol.size() == 1 && symbol[0] != kStart) return kCcdNotFound;
        }
        const bool stopRead = !inRun && bits.empty() && symbol.size() >= 3 && symbol.back() == kStop;
        if (atEnd && stopRead) break;
        if (atEnd || (!inRun && bits.empty() && symbol.size() > 1 && symbol.back() == kStop)) return kCcdNotFound;
    }
    std::string data = symbol.substr(1, symbol.size() - 2);
    const int mode = Ccd_CheckMode(kGroup);
    if (data.size() < 2) return kCcdNotFound;
    // Mode 0 skips this comparison, yet the check character is still removed below; only mode 2
    // keeps it in the output.
    if (mode != 0 && CheckValue(std::string_view(data).substr(0, data.size() - 1)) != static_cast<unsigned char>(data.back()))
        return kCcdNotFound;
    if (mode != 2) data.pop_back();
    if (Ccd_Symbology(kGroup).extras[kFormatByte] == 1) return Ccd_Emit(kGroup, data);
    std::string digits;
    for (char c : data) {
        const int v = static_cast<unsigned char>(c);
        // Value 39 gives 39 - 27 = 12, sent as "12"; value 22 gives 22 - 17 = 5, sent as "5X".
        if (v >= 27) {
            digits += static_cast<char>('0' + (v - 27) / 10);
            digits += static_cast<char>('0' + (v - 27) % 10);
        } else if (v >= 17) {
            digits += static_cast<char>('0' + v - 17);
            digits += 'X';
        } else {
            return kCcdNotFound;
        }
    }
    return Ccd_Emit(kGroup, digits);
}

// Follows the reader's format: numeric text as digit pairs, or ASCII characters.
std::optional<Modules> Render_Telepen(std::string_view text, bool /*withCheck: always carried*/, std::string& error)
{
    std::string data;
    if (Ccd_Symbology(kGroup).extras[kFormatByte] == 1) {
        for (char c : text)
            if (static_cast<unsigned char>(c) > 127) {
                error = "Telepen carries ASCII characters";
                return std::nullopt;
            }
        data = text;
    } else {
        for (size_t i = 0; i < text.size(); i += 2) {
            const char a = text[i];
            // An odd number of digits leaves the zero byte here, which the test below refuses.
            const char b = i + 1 < text.size() ? text[i + 1] : '\0';
            if (a < '0' || a > '9' || (b != 'X' && (b < '0' || b > '9'))) {
                error = "numeric Telepen carries digit pairs (the last may be a digit and X)";
                return std::nullopt;
            }
            data += static_cast<char>(b == 'X' ? 17 + (a - '0') : 27 + (a - '0') * 10 + (b - '0'));
        }
    }
    if (data.empty()) {
        error = "Telepen needs at least one character";
        return std::nullopt;
    }
    const std::string symbol = kStart + data + static_cast<char>(CheckValue(data)) + kStop;
    std::string bits;
    for (char c : symbol) bits += BitsOf(static_cast<unsigned char>(c));
    Modules modules = PairsOf(bits);
    modules.pop_back();  // the stop's last space is the quiet zone
    return modules;
}
