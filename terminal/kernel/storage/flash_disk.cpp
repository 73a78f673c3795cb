// Drive D:'s sector reads and writes at its offset in flash.
#include "terminal/kernel/storage/flash_disk.h"

#include <cstdint>

#include "terminal/kernel/device/memory_map.h"
#include "terminal/kernel/storage/flash.h"

namespace {

// Turns sector ranges of the drive into byte ranges of the flash layer, after checking that they
// lie wholly inside the drive.
bool InDrive(DWORD firstSector, DWORD count)
{
    // The sum is made in 64 bits; in 32 bits, 0xFFFFFFFF + 2 would wrap to 1 and pass.
    return count > 0 && uint64_t{firstSector} + count <= FlashDisk_SectorCount();
}

}  // namespace

DWORD FlashDisk_SectorCount()
{
    return Disk_GetSizeD() / kFlashDiskSectorSize;
}

DWORD FlashDisk_SectorOffset(DWORD sector)
{
    return Disk_GetFlashOffsetD() + sector * kFlashDiskSectorSize;
}

int FlashDisk_ReadSectors(DWORD firstSector, BYTE* buffer, DWORD count)
{
    if (!InDrive(firstSector, count)) return kFlashBadLength;
    // InDrive has bounded count, so this product cannot exceed the drive's size in bytes.
    return Flash_Read(FlashDisk_SectorOffset(firstSector), buffer, count * kFlashDiskSectorSize);
}

int FlashDisk_WriteSectors(DWORD firstSector, const BYTE* buffer, DWORD count)
{
    if (!InDrive(firstSector, count)) return kFlashBadLength;
    return Flash_Write(FlashDisk_SectorOffset(firstSector), buffer, count * kFlashDiskSectorSize);
}
