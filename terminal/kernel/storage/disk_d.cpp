// Drive D:'s disk layer: the RAM cache of its first sectors and the gathering of data writes, so
// that the boot sector, FAT and root folder reach flash only at a sync and data goes in long runs.
//
// The cache is kept a faithful mirror of sectors 0..511: writes that go to flash also update it,
// so a sync never puts stale sectors back. Reads that overlap a pending gathered range write that
// range first, so they never see older flash contents.
#include <algorithm>
#include <cstring>
#include <vector>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/device/memory_map.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/flash_disk.h"
#include "terminal/kernel/storage/volume_lock.h"

namespace {

constexpr DWORD kBlockSizeD = 128;

struct DiskStateD {
    std::vector<BYTE> cache;  // kDiskCacheSectorsD sectors, made and loaded on first use
    bool cacheLoaded = false;
    bool cacheDirty = false;  // changed since the last write-back
    DWORD lastCached = 0;     // N
    std::vector<BYTE> gather;
    DWORD pendingOffset = 0;
    DWORD pendingLength = 0;
};

DiskStateD diskD;

void ResetDiskD()
{
    diskD = DiskStateD{};
}


// D:'s lock for the callers that are not inside a volume operation already.
struct LockD {
    LockD() { Fat_LockVolume(kDriveD, Task_CurrentPriority()); }
    ~LockD() { Fat_UnlockVolume(kDriveD); }
};

int LoadCache()
{
    if (diskD.cache.empty()) diskD.cache.assign(size_t{kDiskCacheSectorsD} * kDiskSectorSize, 0);
    const DWORD sectors = std::min(kDiskCacheSectorsD, FlashDisk_SectorCount());
    const int r = FlashDisk_ReadSectors(0, diskD.cache.data(), sectors);
    if (r != kFlashOk) return r;
    diskD.cacheLoaded = true;
    diskD.cacheDirty = false;
    return kFlashOk;
}

bool EnsureCache()
{
    return diskD.cacheLoaded || LoadCache() == kFlashOk;
}

BYTE* CacheSector(DWORD sector)
{
    return diskD.cache.data() + size_t{sector} * kDiskSectorSize;
}

// Copies the sectors of a write that fall inside the cache's range into it.
void MirrorIntoCache(const BYTE* buffer, DWORD firstSector, DWORD count)
{
    if (!diskD.cacheLoaded || firstSector >= kDiskCacheSectorsD) return;
    const DWORD n = std::min(count, kDiskCacheSectorsD - firstSector);
    std::memcpy(CacheSector(firstSector), buffer, size_t{n} * kDiskSectorSize);
}

bool OverlapsPending(DWORD firstSector, DWORD count)
{
    if (diskD.pendingLength == 0) return false;
    const uint64_t start = FlashDisk_SectorOffset(firstSector);
    const uint64_t end = start + uint64_t{count} * kDiskSectorSize;
    return start < uint64_t{diskD.pendingOffset} + diskD.pendingLength && diskD.pendingOffset < end;
}

int FromFlashResult(int r)
{
    return r == kFlashOk ? kDiskOk : kDiskError;
}

// Sectors beyond N: gathered, or written at once when they would not fit the buffer.
int WriteBeyondCache(const BYTE* buffer, DWORD firstSector, DWORD count)
{
    const DWORD length = count * kDiskSectorSize;
    if (length > kDiskGatherBytesD) {
        if (Disk_FlushGatherD() != kFlashOk) return kDiskError;
        return FromFlashResult(FlashDisk_WriteSectors(firstSector, buffer, count));
    }
    return FromFlashResult(Disk_GatherWriteD(FlashDisk_SectorOffset(firstSector), buffer, length));
}

int WriteBack()
{
    if (!diskD.cacheLoaded || !diskD.cacheDirty) return kDiskOk;
    const DWORD sectors = std::min({diskD.lastCached + 1, kDiskCacheSectorsD, FlashDisk_SectorCount()});
    if (FlashDisk_WriteSectors(0, diskD.cache.data(), sectors) != kFlashOk) return kDiskError;
    diskD.cacheDirty = false;
    return kDiskOk;
}

}  // namespace

void Disk_ResetD()
{
    LockD lock;
    ResetDiskD();
}

DWORD Disk_CachedSectorD()
{
    return diskD.lastCached;
}

void Disk_LoadCacheD()
{
    LockD lock;
    LoadCache();
}

int Disk_GatherWriteD(DWORD flashOffset, const BYTE* data, DWORD length)
{
    if (flashOffset < Disk_GetFlashOffsetD()) return kFlashBadOffset;
    if (length == 0) return kFlashOk;
    if (length > kDiskGatherBytesD) return kFlashBadLength;
    if (diskD.gather.empty()) diskD.gather.resize(kDiskGatherBytesD);
    const bool continues = diskD.pendingLength != 0 && flashOffset == diskD.pendingOffset + diskD.pendingLength &&
                           diskD.pendingLength + length <= kDiskGatherBytesD;
    if (!continues) {
        if (const int r = Disk_FlushGatherD(); r != kFlashOk) return r;
        diskD.pendingOffset = flashOffset;
    }
    std::memcpy(diskD.gather.data() + diskD.pendingLength, data, length);
    diskD.pendingLength += length;
    return kFlashOk;
}

int Disk_FlushGatherD()
{
    if (diskD.pendingLength == 0) return kFlashOk;
    const int r = Flash_Write(diskD.pendingOffset, diskD.gather.data(), diskD.pendingLength);
    // A failed range is dropped either way: the flash layer has already remapped what it could.
    diskD.pendingLength = 0;
    return r;
}

int DiskD_Read(BYTE* buffer, DWORD firstSector, DWORD count)
{
    if (!EnsureCache()) return kDiskError;
    DWORD done = 0;
    if (firstSector <= diskD.lastCached) {
        done = std::min(count, diskD.lastCached + 1 - firstSector);
        std::memcpy(buffer, CacheSector(firstSector), size_t{done} * kDiskSectorSize);
    }
    if (done == count) return kDiskOk;
    if (OverlapsPending(firstSector + done, count - done) && Disk_FlushGatherD() != kFlashOk) return kDiskError;
    return FromFlashResult(
        FlashDisk_ReadSectors(firstSector + done, buffer + size_t{done} * kDiskSectorSize, count - done));
}

int DiskD_Write(const BYTE* buffer, DWORD firstSector, DWORD count)
{
    if (!EnsureCache()) return kDiskError;
    if (diskD.lastCached == 0) {
        // Nothing cached yet: straight to flash, after anything pending that it might overlap.
        if (OverlapsPending(firstSector, count) && Disk_FlushGatherD() != kFlashOk) return kDiskError;
        const int r = FlashDisk_WriteSectors(firstSector, buffer, count);
        if (r != kFlashOk) return kDiskError;
        MirrorIntoCache(buffer, firstSector, count);
        return kDiskOk;
    }
    DWORD done = 0;
    if (firstSector <= diskD.lastCached) {
        done = std::min(count, diskD.lastCached + 1 - firstSector);
        std::memcpy(CacheSector(firstSector), buffer, size_t{done} * kDiskSectorSize);
        diskD.cacheDirty = true;
    }
    if (done == count) return kDiskOk;
    const BYTE* rest = buffer + size_t{done} * kDiskSectorSize;
    const int r = WriteBeyondCache(rest, firstSector + done, count - done);
    if (r == kDiskOk) MirrorIntoCache(rest, firstSector + done, count - done);
    return r;
}

int DiskD_WriteFolder(const BYTE* buffer, DWORD firstSector, DWORD count)
{
    if (!EnsureCache()) return kDiskError;
    DWORD done = 0;
    if (diskD.lastCached != 0 && firstSector <= diskD.lastCached) {
        done = std::min(count, diskD.lastCached + 1 - firstSector);
        std::memcpy(CacheSector(firstSector), buffer, size_t{done} * kDiskSectorSize);
        diskD.cacheDirty = true;
    }
    if (done == count) return kDiskOk;
    // The folder's cluster goes to flash in one piece, after what is pending.
    if (Disk_FlushGatherD() != kFlashOk) return kDiskError;
    const BYTE* rest = buffer + size_t{done} * kDiskSectorSize;
    if (FlashDisk_WriteSectors(firstSector + done, rest, count - done) != kFlashOk) return kDiskError;
    MirrorIntoCache(rest, firstSector + done, count - done);
    return kDiskOk;
}

int DiskD_Ioctl(BYTE code, DWORD* value)
{
    switch (code) {
    case kDiskSync:
        if (Disk_FlushGatherD() != kFlashOk) return kDiskError;
        return WriteBack();
    case kDiskGetSectorCount:
        if (!value) return kDiskParameterError;
        *value = FlashDisk_SectorCount();
        return kDiskOk;
    case kDiskGetSectorSize:
        if (!value) return kDiskParameterError;
        *value = kDiskSectorSize;
        return kDiskOk;
    case kDiskGetBlockSize:
        if (!value) return kDiskParameterError;
        *value = kBlockSizeD;
        return kDiskOk;
    case kDiskSetCachedSectors:
        if (!value) return kDiskParameterError;
        if (!EnsureCache()) return kDiskError;
        diskD.lastCached = std::min(*value, kDiskCacheSectorsD - 1);
        diskD.cacheDirty = true;
        return kDiskOk;
    case kDiskAddCachedSectors:
        if (!value) return kDiskParameterError;
        diskD.lastCached = std::min(diskD.lastCached + *value, kDiskCacheSectorsD - 1);
        diskD.cacheDirty = true;
        return kDiskParameterError;  // as the format expects; it ignores the answer
    default:
        return kDiskParameterError;
    }
}

void DiskD_ResetGlobals()
{
    ResetDiskD();
}
