// Little-endian loads and stores of the on-medium words.
#pragma once

#include "platform/types/types.h"

namespace fat {

// Converts 16- and 32-bit values to and from bytes, lowest byte first, independent of the host's
// byte order and of alignment; the caller guarantees two or four bytes at the pointer.
inline WORD LoadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD LoadDword(const BYTE* p)
{
    // Widened before shifting, because a high byte of 0x80 or more would overflow a signed int.
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}
inline void StoreWord(BYTE* p, WORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}
inline void StoreDword(BYTE* p, DWORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}

} // namespace fat
