// Numbers to text in a radix: the itoa family behind the SDK's number text calls.
#include "terminal/kernel/comms/number_text.h"

#include <algorithm>

namespace {

constexpr int kMinRadix = 2;
constexpr int kMaxRadix = 36;

// Takes the sign apart from the magnitude, so the most negative value needs no special case.
char* Write(unsigned long magnitude, bool negative, char* buffer, int radix)
{
    if (buffer == nullptr) return nullptr;
    if (radix < kMinRadix || radix > kMaxRadix) {
        buffer[0] = '\0';
        return buffer;
    }
    char* p = buffer;
    if (negative) *p++ = '-';
    // Marks the first digit after the sign, so the reversal leaves the minus in front.
    char* digits = p;
    const auto base = static_cast<unsigned long>(radix);
    // Runs at least once, so 0 gives "0". Digits come out lowest first: 123 is written 321, then
    // reversed.
    do {
        const auto digit = static_cast<int>(magnitude % base);
        *p++ = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= base;
    } while (magnitude != 0);
    *p = '\0';
    std::reverse(digits, p);
    return buffer;
}

}  // namespace

char* Kernel_itoa(int value, char* buffer, int radix)
{
    // Subtracts in unsigned arithmetic, because negating the lowest int would overflow.
    if (radix == 10 && value < 0) return Write(0UL - static_cast<unsigned long>(static_cast<long>(value)), true, buffer, radix);
    // Passing through unsigned int keeps the bits to an int's width, even where long is wider.
    return Write(static_cast<unsigned int>(value), false, buffer, radix);
}

char* Kernel_ltoa(long value, char* buffer, int radix)
{
    if (radix == 10 && value < 0) return Write(0UL - static_cast<unsigned long>(value), true, buffer, radix);
    return Write(static_cast<unsigned long>(value), false, buffer, radix);
}

char* Kernel_ultoa(unsigned long value, char* buffer, int radix) { return Write(value, false, buffer, radix); }
