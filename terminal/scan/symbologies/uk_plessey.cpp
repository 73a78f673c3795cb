// UK-Plessey: hexadecimal digits with a CRC; decoder and renderer.
#include <array>
#include <cstdlib>
#include <string>

#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/bit_pairs.h"
#include "terminal/scan/symbologies/element_widths.h"

namespace {

// Converts between hexadecimal text and bar and space pairs, one pair per bit, four bits per
// digit. The renderer joins the start bits, the data bits and an eight-bit CRC, and closes with a
// fixed stop pattern. The decoder measures the module on the start, collects pairs until the stop
// pattern appears before a quiet zone, splits the last eight bits off as the CRC and compares them
// with one computed from the rest.
constexpr int kGroup = 21;
constexpr std::string_view kHex = "0123456789ABCDEF";
constexpr std::string_view kStartBits = "1101";
// x^8 + x^7 + x^6 + x^5 + x^3 + 1, highest power first.
constexpr std::array<int, 9> kPolynomial = {1, 1, 1, 1, 0, 1, 0, 0, 1};
constexpr std::initializer_list<int> kStop = {3, 3, 1, 3, 1, 1, 3, 1, 3};

// The digits' bits, each digit least significant bit first.
std::string BitsOf(std::string_view hex)
{
    std::string bits;
    for (char c : hex) {
        // Expects characters from kHex only; the renderer checks this before it calls here.
        const int v = static_cast<int>(kHex.find(c));
        for (int b = 0; b < 4; ++b) bits += (v >> b) & 1 ? '1' : '0';
    }
    return bits;
}

std::string Crc(std::string_view dataBits)
{
    std::string bits(dataBits);
    bits.append(8, '0');
    // Division modulo 2: the polynomial's leading 1 clears the bit at i, so the remainder ends up
    // in the eight appended places. Digit 8 is "0001" and leaves 11101001, which HexOf shows as
    // "79".
    for (size_t i = 0; i < dataBits.size(); ++i)
        if (bits[i] == '1')
            for (size_t j = 0; j < kPolynomial.size(); ++j) bits[i + j] = ((bits[i + j] - '0') ^ kPolynomial[j]) ? '1' : '0';
    return bits.substr(dataBits.size());
}

std::string HexOf(std::string_view bits)
{
    std::string hex;
    for (size_t i = 0; i + 4 <= bits.size(); i += 4) {
        int v = 0;
        // Runs from the fourth bit back to the first because the least significant bit comes
        // first: "0101" is A.
        for (int b = 3; b >= 0; --b) v = (v << 1) | (bits[i + static_cast<size_t>(b)] - '0');
        hex += kHex[static_cast<size_t>(v)];
    }
    return hex;
}

bool IsStop(const BYTE* w, int moduleTenths)
{
    int i = 0;
    for (int m : kStop)
        if (std::abs(w[i++] * 100 / moduleTenths - m * 10) > 8) return false;
    return true;
}

}  // namespace

int Decode_UkPlessey(const BYTE* widths, int n)
{
    constexpr int kStopElements = 9;
    if (n < 8 + 8 + 16 + kStopElements + 1) return kCcdNotFound;
    // The start is four bits of one narrow and one wide element, 1 + 3 modules each, hence 16
    // modules in eight elements.
    const int module = ccd::Sum(widths, 8) * 10 / 16;
    std::string bits;
    if (!Ccd_IsQuiet(widths[-1], 8 * module / 10) || !ccd::ReadBitPairs(widths, 4, 4, module, bits) || bits != kStartBits)
        return kCcdNotFound;
    // ReadBitPairs adds to the string, so the start bits must go before the data is collected.
    bits.clear();
    int at = 8;
    // The stop is tried before each pair, and the quiet zone after it keeps a similar pattern
    // within the data from ending the read.
    while (!(at + kStopElements <= n && IsStop(widths + at, module) && Ccd_IsQuiet(widths[at + kStopElements], 8 * module / 10))) {
        if (at + 2 + kStopElements > n || !ccd::ReadBitPairs(widths + at, 1, 4, module, bits)) return kCcdNotFound;
        at += 2;
    }
    // Twelve bits are one digit and the CRC.
    if (bits.size() < 12 || bits.size() % 4 != 0) return kCcdNotFound;
    const std::string_view dataBits = std::string_view(bits).substr(0, bits.size() - 8);
    const int mode = Ccd_CheckMode(kGroup);
    if (mode != 0 && Crc(dataBits) != std::string_view(bits).substr(dataBits.size())) return kCcdNotFound;
    // Mode 2 sends the CRC as two more digits, so 1F2A3 comes out as 1F2A311.
    return Ccd_Emit(kGroup, HexOf(mode == 2 ? std::string_view(bits) : dataBits));
}

std::optional<Modules> Render_UkPlessey(std::string_view text, bool /*withCheck: always carried*/, std::string& error)
{
    if (text.empty() || text.find_first_not_of(kHex) != std::string_view::npos) {
        error = "UK-Plessey carries 0-9 and A-F";
        return std::nullopt;
    }
    const std::string data = BitsOf(text);
    const std::string bits = std::string(kStartBits) + data + Crc(data);
    Modules modules;
    for (char b : bits) ccd::AppendBitPair(modules, b == '1', 1, 3);
    modules.insert(modules.end(), kStop.begin(), kStop.end());
    return modules;
}
