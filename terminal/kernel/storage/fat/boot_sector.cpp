// Byte layouts of the boot sector and the FSInfo sector.
#include "terminal/kernel/storage/fat/boot_sector.h"

#include "terminal/kernel/storage/fat/le_bytes.h"

#include <algorithm>
#include <cstring>

namespace fat {

// Fields are stored one by one at fixed offsets, since the record's memory layout has padding and
// the sector's has none: BPB_BytsPerSec, for one, sits at the odd offset 11.
void WriteBootSector(const BootSector& b, std::span<BYTE> s)
{
    // Clears what no field covers, such as the byte at ext + 1 and the room for boot code, so old
    // buffer contents do not reach the medium.
    std::fill(s.begin(), s.end(), BYTE{0});
    BYTE* p = s.data();
    std::memcpy(p + 0, b.BS_jmpBoot.data(), 3);
    std::memcpy(p + 3, b.BS_OEMName.data(), 8);
    StoreWord(p + 11, b.BPB_BytsPerSec);
    p[13] = b.BPB_SecPerClus;
    StoreWord(p + 14, b.BPB_RsvdSecCnt);
    p[16] = b.BPB_NumFATs;
    StoreWord(p + 17, b.BPB_RootEntCnt);
    StoreWord(p + 19, b.BPB_TotSec16);
    p[21] = b.BPB_Media;
    StoreWord(p + 22, b.BPB_FATSz16);
    StoreWord(p + 24, b.BPB_SecPerTrk);
    StoreWord(p + 26, b.BPB_NumHeads);
    StoreDword(p + 28, b.BPB_HiddSec);
    StoreDword(p + 32, b.BPB_TotSec32);
    // The extended record has the same inner layout in both forms and only its start moves: the
    // volume ID lands at 39 normally and at 67 with the FAT32 fields in between.
    BYTE* ext = p + 36;
    // BPB_FATSz16 alone picks the layout. A FAT12 or FAT16 record must therefore have it set
    // before this call, or its tail is written 28 bytes too far on.
    if (b.IsFat32Layout()) {
        StoreDword(p + 36, b.BPB_FATSz32);
        StoreWord(p + 40, b.BPB_ExtFlags);
        StoreWord(p + 42, b.BPB_FSVer);
        StoreDword(p + 44, b.BPB_RootClus);
        StoreWord(p + 48, b.BPB_FSInfo);
        StoreWord(p + 50, b.BPB_BkBootSec);
        ext = p + 64;
    }
    ext[0] = b.BS_DrvNum;
    ext[2] = b.BS_BootSig;
    StoreDword(ext + 3, b.BS_VolID);
    std::memcpy(ext + 7, b.BS_VolLab.data(), 11);
    std::memcpy(ext + 18, b.BS_FilSysType.data(), 8);
    StoreWord(p + 510, b.signature);
}

// Returns the fields as found and judges none of them; the signature is handed back for the caller
// to compare.
BootSector ReadBootSector(std::span<const BYTE> s)
{
    BootSector b;
    const BYTE* p = s.data();
    std::memcpy(b.BS_jmpBoot.data(), p + 0, 3);
    std::memcpy(b.BS_OEMName.data(), p + 3, 8);
    b.BPB_BytsPerSec = LoadWord(p + 11);
    b.BPB_SecPerClus = p[13];
    b.BPB_RsvdSecCnt = LoadWord(p + 14);
    b.BPB_NumFATs = p[16];
    b.BPB_RootEntCnt = LoadWord(p + 17);
    b.BPB_TotSec16 = LoadWord(p + 19);
    b.BPB_Media = p[21];
    b.BPB_FATSz16 = LoadWord(p + 22);
    b.BPB_SecPerTrk = LoadWord(p + 24);
    b.BPB_NumHeads = LoadWord(p + 26);
    b.BPB_HiddSec = LoadDword(p + 28);
    b.BPB_TotSec32 = LoadDword(p + 32);
    const BYTE* ext = p + 36;
    // This test depends on BPB_FATSz16 having been loaded above: its default of 0 would make any
    // sector look like FAT32. In the other layout the FAT32 fields keep their zero defaults.
    if (b.IsFat32Layout()) {
        b.BPB_FATSz32 = LoadDword(p + 36);
        b.BPB_ExtFlags = LoadWord(p + 40);
        b.BPB_FSVer = LoadWord(p + 42);
        b.BPB_RootClus = LoadDword(p + 44);
        b.BPB_FSInfo = LoadWord(p + 48);
        b.BPB_BkBootSec = LoadWord(p + 50);
        ext = p + 64;
    }
    b.BS_DrvNum = ext[0];
    b.BS_BootSig = ext[2];
    b.BS_VolID = LoadDword(ext + 3);
    std::memcpy(b.BS_VolLab.data(), ext + 7, 11);
    std::memcpy(b.BS_FilSysType.data(), ext + 18, 8);
    b.signature = LoadWord(p + 510);
    return b;
}

void WriteFsInfo(const FsInfo& f, std::span<BYTE> s)
{
    std::fill(s.begin(), s.end(), BYTE{0});
    BYTE* p = s.data();
    StoreDword(p + 0, f.FSI_LeadSig);
    StoreDword(p + 484, f.FSI_StrucSig);
    StoreDword(p + 488, f.FSI_Free_Count);
    StoreDword(p + 492, f.FSI_Nxt_Free);
    // Stored low byte first, 0xAA550000 puts 0x55 0xAA at bytes 510 and 511, the same place as the
    // boot sector's signature.
    StoreDword(p + 508, f.FSI_TrailSig);
}

// The signatures are loaded but not checked; the two counts mean something only if Valid() holds
// on the result.
FsInfo ReadFsInfo(std::span<const BYTE> s)
{
    const BYTE* p = s.data();
    FsInfo f;
    f.FSI_LeadSig = LoadDword(p + 0);
    f.FSI_StrucSig = LoadDword(p + 484);
    f.FSI_Free_Count = LoadDword(p + 488);
    f.FSI_Nxt_Free = LoadDword(p + 492);
    f.FSI_TrailSig = LoadDword(p + 508);
    return f;
}

} // namespace fat
