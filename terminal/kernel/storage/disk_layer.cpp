// The disk layer's drive table and drives C: (RAM from the memory map) and E: (the SD card store).
#include "terminal/kernel/storage/disk_layer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/device/memory_map.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/flash_disk.h"

namespace {

// One drive's geometry and readiness. The status is atomic, so the readiness checks can load it
// without a lock; the two sizes are plain fields that Disk_InitDrive fills before it marks the
// drive ready.
struct DiskDrive {
    DWORD sectorSize = 0;
    DWORD sectorCount = 0;
    std::atomic<BYTE> status{kDiskNotInitialised};
};

// The drives array is indexed directly by drive number, so a number must be range-checked before
// it gets here. baseC stays null until Disk_InitAll runs.
struct DiskTable {
    BYTE* baseC = nullptr;
    DWORD flashOffsetD = 0;
    DWORD firstSectorE = 0;
    std::array<DiskDrive, kDiskDrives> drives;
};

DiskTable disks;

// Fields are cleared one at a time because the atomic status makes DiskDrive impossible to assign
// as a whole. Afterwards Ready refuses the drives until Disk_InitAll runs again.
void ResetDisks()
{
    disks.baseC = nullptr;
    disks.flashOffsetD = 0;
    disks.firstSectorE = 0;
    for (DiskDrive& d : disks.drives) {
        d.sectorSize = 0;
        d.sectorCount = 0;
        d.status.store(kDiskNotInitialised);
    }
}


void Disk_InitDrive(int drive, DWORD sectorCount)
{
    DiskDrive& d = disks.drives[static_cast<size_t>(drive)];
    d.sectorSize = kDiskSectorSize;
    d.sectorCount = sectorCount;
    // Stored last, so a drive being set up for the first time turns ready only once its size and
    // count are in place.
    d.status.store(0);
}

// The range test comes first because it guards the array index. E: also asks for the card on each
// call, so it can be not ready even though its stored status is 0.
bool Ready(int drive)
{
    if (drive < 0 || drive >= kDiskDrives) return false;
    if (drive == kDriveE && !Disk_SdCardPresent()) return false;
    return disks.drives[static_cast<size_t>(drive)].status.load() == 0;
}

// The sum is taken in 64 bits so that a huge first sector cannot wrap: 0xFFFFFFFF + 2 stays above
// any sector count instead of becoming 1. With 1000 sectors, 998 + 2 passes and 999 + 2 does not.
// A count of zero is refused too.
bool InDrive(int drive, DWORD firstSector, DWORD count)
{
    return count > 0 && uint64_t{firstSector} + count <= disks.drives[static_cast<size_t>(drive)].sectorCount;
}

BYTE* SectorC(DWORD sector)
{
    return disks.baseC + size_t{sector} * kDiskSectorSize;
}

}  // namespace

int Disk_SdCardPresent()
{
    return BoardStubOk() != 0 ? 1 : 0;
}

void Disk_InitAll()
{
    disks.baseC = Disk_GetBaseC();
    disks.flashOffsetD = Disk_GetFlashOffsetD();
    disks.firstSectorE = 0;
    // The division rounds down, so a partial sector at the end of C:'s memory is not offered.
    Disk_InitDrive(kDriveC, Disk_GetSizeC() / kDiskSectorSize);
    Disk_InitDrive(kDriveD, FlashDisk_SectorCount());
    Disk_InitDrive(kDriveE, SdStoreSectorCount());
}

// Sets nothing up: it only reports the state that Disk_InitAll left.
BYTE Disk_Initialize(int drive)
{
    return Disk_Status(drive);
}

BYTE Disk_Status(int drive)
{
    if (drive < 0 || drive >= kDiskDrives) return kDiskNotInitialised;
    if (drive == kDriveE && !Disk_SdCardPresent()) return kDiskNotInitialised;
    return disks.drives[static_cast<size_t>(drive)].status.load();
}

int Disk_Read(int drive, BYTE* buffer, DWORD firstSector, DWORD count)
{
    // Must precede InDrive, which indexes the table without checking the drive number.
    if (!Ready(drive)) return kDiskNotReady;
    if (!buffer || !InDrive(drive, firstSector, count)) return kDiskParameterError;
    switch (drive) {
    case kDriveC:
        std::memcpy(buffer, SectorC(firstSector), size_t{count} * kDiskSectorSize);
        return kDiskOk;
    case kDriveD:
        return DiskD_Read(buffer, firstSector, count);
    default:
        // The store answers 1 for success, whereas this layer's success is 0, hence the
        // translation.
        return SdStoreReadSectors(disks.firstSectorE + firstSector, buffer, count) == 1 ? kDiskOk : kDiskError;
    }
}

int Disk_Write(int drive, const BYTE* buffer, DWORD firstSector, DWORD count)
{
    if (!Ready(drive)) return kDiskNotReady;
    if (!buffer || !InDrive(drive, firstSector, count)) return kDiskParameterError;
    switch (drive) {
    case kDriveC:
        std::memcpy(SectorC(firstSector), buffer, size_t{count} * kDiskSectorSize);
        return kDiskOk;
    case kDriveD:
        return DiskD_Write(buffer, firstSector, count);
    default:
        return SdStoreWriteSectors(disks.firstSectorE + firstSector, buffer, count) == 1 ? kDiskOk : kDiskError;
    }
}

int Disk_WriteFolder(int drive, const BYTE* buffer, DWORD firstSector, DWORD count)
{
    // The other drives take the ordinary path, which makes its own checks; D: bypasses Disk_Write
    // and so repeats them below.
    if (drive != kDriveD) return Disk_Write(drive, buffer, firstSector, count);
    if (!Ready(drive)) return kDiskNotReady;
    if (!buffer || !InDrive(drive, firstSector, count)) return kDiskParameterError;
    return DiskD_WriteFolder(buffer, firstSector, count);
}

int Disk_Ioctl(int drive, BYTE code, DWORD* value)
{
    if (!Ready(drive)) return kDiskNotReady;
    if (drive == kDriveD) return DiskD_Ioctl(code, value);
    const DiskDrive& d = disks.drives[static_cast<size_t>(drive)];
    // Answered before the null check because a sync carries no value. C: and E: hold nothing back
    // in this layer, so there is nothing to write.
    if (code == kDiskSync) return kDiskOk;
    if (!value) return kDiskParameterError;
    switch (code) {
    case kDiskGetSectorCount: *value = d.sectorCount; return kDiskOk;
    case kDiskGetSectorSize: *value = d.sectorSize; return kDiskOk;
    case kDiskGetBlockSize: *value = drive == kDriveC ? 128 : d.sectorSize; return kDiskOk;
    // The cached-sector codes 30 and 31 end here for C: and E:, which have no such cache.
    default: return kDiskParameterError;
    }
}

void DiskLayer_ResetGlobals()
{
    ResetDisks();
}
