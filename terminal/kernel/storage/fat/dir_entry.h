// The 32-byte directory entry and 8.3 short names.
#pragma once

#include "terminal/kernel/storage/fat/fat.h"

#include <array>
#include <span>
#include <string_view>

namespace fat {

inline constexpr UINT kEntrySize = 32;
inline constexpr BYTE kEntryFree = 0xE5;     // first name byte of a deleted entry
inline constexpr BYTE kEntryEnd = 0x00;      // first name byte of the first never-used entry
inline constexpr BYTE kEntryKanjiE5 = 0x05;  // stands for a real 0xE5 first byte

using ShortName = std::array<BYTE, 11>;

struct DirEntry {
    ShortName DIR_Name = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    BYTE DIR_Attr = 0;
    BYTE DIR_NTRes = 0;
    BYTE DIR_CrtTimeTenth = 0;
    WORD DIR_CrtTime = 0;
    WORD DIR_CrtDate = 0;
    WORD DIR_LstAccDate = 0;
    WORD DIR_FstClusHI = 0;
    WORD DIR_WrtTime = 0;
    WORD DIR_WrtDate = 0;
    WORD DIR_FstClusLO = 0;
    DWORD DIR_FileSize = 0;

    DWORD FirstCluster() const { return (static_cast<DWORD>(DIR_FstClusHI) << 16) | DIR_FstClusLO; }
    void SetFirstCluster(DWORD c)
    {
        DIR_FstClusHI = static_cast<WORD>(c >> 16);
        DIR_FstClusLO = static_cast<WORD>(c);
    }
};

void WriteDirEntry(const DirEntry& entry, std::span<BYTE, kEntrySize> bytes);
DirEntry ReadDirEntry(std::span<const BYTE, kEntrySize> bytes);

// One path component to its on-disk form: upper-cased, blank-padded, 0xE5 lead stored as 0x05.
// InvalidName for empty parts, more than 8 + 3 characters, a second '.', leading blanks or
// characters not allowed in short names.
Result MakeShortName(std::string_view component, ShortName& name);

// True when a stored name is the given one without regard to ASCII case.
bool SameShortName(const BYTE* stored, const ShortName& name);

// "NAME.EXT" (no '.' when the extension is blank), zero-terminated, 0x05 shown as 0xE5.
void ShortNameText(const BYTE* stored, char (&text)[13]);

inline bool IsDoubleByteLead(BYTE c) { return c >= 0x81 && c <= 0xFE; }

} // namespace fat
