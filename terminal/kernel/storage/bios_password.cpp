// The supervisor password's stored form: each byte plus a key, raised to a power modulo a prime.
// This is the record format's obfuscation, not protection: anyone with the record can undo it.
#include "terminal/kernel/storage/settings.h"

namespace {

// A prime modulus, a power coprime to 250 and its inverse modulo 250 (7 x 143 = 1001 = 4 x 250 + 1).
// Printable bytes plus a key stay below 251, so every one comes back, and nothing maps to zero.
constexpr unsigned kModulus = 251;
constexpr unsigned kPower = 7;
constexpr unsigned kInversePower = 143;
constexpr unsigned kKeys[5] = {17, 42, 73, 5, 99};

unsigned PowerMod(unsigned base, unsigned exponent)
{
    unsigned result = 1;
    base %= kModulus;
    while (exponent > 0) {
        if (exponent & 1u) result = result * base % kModulus;
        base = base * base % kModulus;
        exponent >>= 1;
    }
    return result;
}

}  // namespace

void Bios_ScramblePassword(BYTE* bytes, int count)
{
    for (int i = 0; bytes && i < count; ++i)
        bytes[i] = static_cast<BYTE>(PowerMod(bytes[i] + kKeys[i % 5], kPower));
}

void Bios_UnscramblePassword(BYTE* bytes, int count)
{
    for (int i = 0; bytes && i < count; ++i)
        bytes[i] = static_cast<BYTE>(PowerMod(bytes[i], kInversePower) - kKeys[i % 5]);
}
