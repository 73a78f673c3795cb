// The boot sector and the FAT32 FSInfo sector: records and their byte layouts.
#pragma once

#include "platform/types/types.h"

#include <array>
#include <span>

namespace fat {

// Field names are those of the published FAT layout. Defaults are the values Format writes.
struct BootSector {
    std::array<BYTE, 3> BS_jmpBoot = {0xEB, 0xFE, 0x90};
    std::array<char, 8> BS_OEMName = {'M', 'S', 'D', 'O', 'S', '5', '.', '0'};
    WORD BPB_BytsPerSec = 512;
    BYTE BPB_SecPerClus = 1;
    WORD BPB_RsvdSecCnt = 1;
    BYTE BPB_NumFATs = 1;
    WORD BPB_RootEntCnt = 512;
    WORD BPB_TotSec16 = 0;
    BYTE BPB_Media = 0xF0;
    WORD BPB_FATSz16 = 0;
    WORD BPB_SecPerTrk = 63;
    WORD BPB_NumHeads = 255;
    DWORD BPB_HiddSec = 0;
    DWORD BPB_TotSec32 = 0;
    // FAT32 only (BPB_FATSz16 == 0).
    DWORD BPB_FATSz32 = 0;
    WORD BPB_ExtFlags = 0;
    WORD BPB_FSVer = 0;
    DWORD BPB_RootClus = 0;
    WORD BPB_FSInfo = 0;
    WORD BPB_BkBootSec = 0;
    // Extended boot record: at offset 36 (FAT12/16) or 64 (FAT32).
    BYTE BS_DrvNum = 0x80;
    BYTE BS_BootSig = 0x29;
    DWORD BS_VolID = 0;
    std::array<char, 11> BS_VolLab = {'N', 'O', ' ', 'N', 'A', 'M', 'E', ' ', ' ', ' ', ' '};
    std::array<char, 8> BS_FilSysType = {'F', 'A', 'T', ' ', ' ', ' ', ' ', ' '};
    WORD signature = 0xAA55;  // bytes 510-511: 0x55 0xAA

    bool IsFat32Layout() const { return BPB_FATSz16 == 0; }
};

// sector: at least 512 bytes; bytes not covered by the record are zeroed.
void WriteBootSector(const BootSector& boot, std::span<BYTE> sector);
BootSector ReadBootSector(std::span<const BYTE> sector);

struct FsInfo {
    DWORD FSI_LeadSig = 0x41615252;
    DWORD FSI_StrucSig = 0x61417272;
    DWORD FSI_Free_Count = 0xFFFFFFFF;
    DWORD FSI_Nxt_Free = 0xFFFFFFFF;
    DWORD FSI_TrailSig = 0xAA550000;

    bool Valid() const
    {
        return FSI_LeadSig == 0x41615252 && FSI_StrucSig == 0x61417272 && FSI_TrailSig == 0xAA550000;
    }
};

void WriteFsInfo(const FsInfo& info, std::span<BYTE> sector);
FsInfo ReadFsInfo(std::span<const BYTE> sector);

} // namespace fat
