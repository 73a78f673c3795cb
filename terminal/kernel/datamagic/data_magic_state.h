// The loaded Rodu Duvor setup and its work buffers, shared by loading, running and the actions.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/types/types.h"

struct DATA_MAGIC_STATE {
    BYTE* setup = nullptr;     // the whole file, from the kernel heap; nullptr: nothing loaded
    DWORD setupBytes = 0;
    char* buffer = nullptr;    // the clipboard of Cut, Copy and Paste from buffer
    char* scratch = nullptr;   // where a Replace rebuilds the data
};

DATA_MAGIC_STATE& DataMagic_State();

// Little-endian fields of the setup.
inline DWORD DataMagic_Word(const BYTE* at)
{
    return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 |
           static_cast<DWORD>(at[3]) << 24;
}
inline WORD DataMagic_Half(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }
inline const char* DataMagic_Text(const BYTE* at) { return reinterpret_cast<const char*>(at); }

// True when the profiles, rules and actions all lie inside the bytes, with their counts and
// texts within their fields.
bool DataMagic_CheckStructure(const BYTE* setup, DWORD bytes);
