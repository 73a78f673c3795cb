// The metadata window, data-sector I/O and the FAT table of a mounted volume.
#include "terminal/kernel/storage/fat/volume_io.h"

#include "terminal/kernel/storage/fat/boot_sector.h"
#include "terminal/kernel/storage/fat/le_bytes.h"

#include <algorithm>

namespace fat {

namespace {

// Carries all sector traffic of a mounted volume and keeps the FAT links on top of it. Metadata
// goes through a single window in Volume: PutFat changes bytes there and marks it dirty, and
// FlushWindow writes it out when another sector is needed, when data I/O touches it or when
// SyncVolume runs. Until then a change exists only in memory, so an operation that must last has
// to end with SyncVolume. File data bypasses the window through ReadData and WriteData, which keep
// the two views consistent. The chain functions are built on GetFat and PutFat.
bool InVolume(const Volume& v, DWORD sector, UINT count)
{
    // Subtracts instead of adding so that large sector numbers can't wrap; the middle test keeps
    // the last subtraction from going below zero. With base 100 and 50 sectors, a count of 2 may
    // start at 148 but not at 149.
    return sector >= v.volumeBase && count <= v.totalSectors && sector - v.volumeBase <= v.totalSectors - count;
}

// Ranges are half open: 2 sectors at 10 and a range starting at 12 only touch and do not overlap.
bool Overlaps(DWORD a, UINT an, DWORD b, UINT bn) { return a < b + bn && b < a + an; }

Result DeviceWrite(Volume& v, DWORD sector, UINT count, const BYTE* data)
{
    const DiskResult r = v.device->Write(sector, count, {data, static_cast<size_t>(count) * v.sectorSize});
    if (r == DiskResult::Ok)
        return Result::Ok;
    // Write protection stays distinguishable for the caller; every other failure becomes
    // DiskError.
    return r == DiskResult::WriteProtected ? Result::WriteProtected : Result::DiskError;
}

} // namespace

Result FlushWindow(Volume& v)
{
    if (!v.windowDirty)
        return Result::Ok;
    if (Result r = DeviceWrite(v, v.windowSector, v.windowSpan, v.window.data()); r != Result::Ok)
        return r;
    // The mirror FATs get the same sectors.
    if (v.windowSector >= v.fatStart && v.windowSector < v.fatStart + v.sectorsPerFat) {
        // Copy 0 was written above. With the FAT at sector 1 and 95 sectors per copy, window
        // sector 3 is repeated at 98.
        for (BYTE k = 1; k < v.numberOfFats; ++k) {
            const DWORD mirror = v.windowSector + k * v.sectorsPerFat;
            if (Result r = DeviceWrite(v, mirror, v.windowSpan, v.window.data()); r != Result::Ok)
                return r;
        }
    }
    // Cleared after the last copy, so a failure on the way leaves the window dirty and the next
    // flush writes all copies again.
    v.windowDirty = false;
    return Result::Ok;
}

Result MoveWindow(Volume& v, DWORD sector, UINT span)
{
    // A one-sector request inside a two-sector window is a hit too, so the window may start before
    // the requested sector; WindowAt allows for that.
    if (v.windowSpan != 0 && sector >= v.windowSector && sector + span <= v.windowSector + v.windowSpan)
        return Result::Ok;
    // The read below reuses the buffer, so pending changes must go out first.
    if (Result r = FlushWindow(v); r != Result::Ok)
        return r;
    if (!InVolume(v, sector, span))
        return Result::InternalError;
    if (v.device->Read(sector, span, {v.window.data(), static_cast<size_t>(span) * v.sectorSize}) != DiskResult::Ok) {
        // A failed read may have overwritten part of the buffer, so it no longer stands for any
        // sector.
        v.windowSector = kNoSector;
        v.windowSpan = 0;
        return Result::DiskError;
    }
    v.windowSector = sector;
    v.windowSpan = span;
    return Result::Ok;
}

// The sector must be inside the window, so MoveWindow comes first. The pointer loses its meaning
// once the window moves.
BYTE* WindowAt(Volume& v, DWORD sector) { return v.window.data() + (sector - v.windowSector) * v.sectorSize; }

// The order matters: pending metadata first, then FSInfo through the same window, and the device's
// own sync last so that it covers all these writes.
Result SyncVolume(Volume& v)
{
    if (Result r = FlushWindow(v); r != Result::Ok)
        return r;
    if (v.type == FatType::Fat32 && v.fsInfoDirty && v.fsInfoSector != 0) {
        if (Result r = MoveWindow(v, v.fsInfoSector); r != Result::Ok)
            return r;
        std::span<BYTE> s{WindowAt(v, v.fsInfoSector), v.sectorSize};
        FsInfo info = ReadFsInfo(s);
        // A sector without valid signatures is left untouched, and the dirty flag is still cleared
        // so later syncs don't retry it.
        if (info.Valid()) {
            // Patches the free count and the allocation hint in place, keeping the other bytes of
            // the sector.
            StoreDword(s.data() + 488, v.freeCount);
            StoreDword(s.data() + 492, v.lastAllocated);
            v.windowDirty = true;
            if (Result r = FlushWindow(v); r != Result::Ok)
                return r;
        }
        v.fsInfoDirty = false;
    }
    DWORD unused = 0;
    return v.device->Control(ControlCode::Sync, unused) == DiskResult::Ok ? Result::Ok : Result::DiskError;
}

Result ReadData(Volume& v, DWORD sector, UINT count, BYTE* buffer)
{
    // Sectors before the data area are refused, which keeps the FAT reachable through the window
    // alone.
    if (sector < v.dataStart || !InVolume(v, sector, count))
        return Result::InternalError;
    // A clean window matches the device, so only a dirty one has to be written before reading past
    // it.
    if (v.windowDirty && Overlaps(sector, count, v.windowSector, v.windowSpan))
        if (Result r = FlushWindow(v); r != Result::Ok)
            return r;
    const DiskResult r = v.device->Read(sector, count, {buffer, static_cast<size_t>(count) * v.sectorSize});
    return r == DiskResult::Ok ? Result::Ok : Result::DiskError;
}

Result WriteData(Volume& v, DWORD sector, UINT count, const BYTE* buffer)
{
    if (sector < v.dataStart || !InVolume(v, sector, count))
        return Result::InternalError;
    if (v.windowSpan != 0 && Overlaps(sector, count, v.windowSector, v.windowSpan)) {
        // Flushed before the data write: afterwards it would put older bytes over the new ones,
        // and dropping it unflushed would lose changes the write doesn't cover. The window is then
        // emptied because its copy is about to go stale.
        if (Result r = FlushWindow(v); r != Result::Ok)
            return r;
        v.windowSector = kNoSector;
        v.windowSpan = 0;
    }
    return DeviceWrite(v, sector, count, buffer);
}

Result WriteZeros(Volume& v, DWORD sector, UINT count)
{
    // Caps the buffer at 64 sectors: a count of 150 is written as 64, 64 and 22. A count of 0
    // writes nothing and returns Ok.
    const UINT chunk = std::min<UINT>(count, 64);
    std::vector<BYTE> zeros(static_cast<size_t>(chunk) * v.sectorSize, 0);
    while (count > 0) {
        const UINT n = std::min(count, chunk);
        if (Result r = WriteData(v, sector, n, zeros.data()); r != Result::Ok)
            return r;
        sector += n;
        count -= n;
    }
    return Result::Ok;
}

DWORD EndOfChain(const Volume& v)
{
    switch (v.type) {
    case FatType::Fat12: return 0xFFF;
    case FatType::Fat16: return 0xFFFF;
    default: return 0x0FFFFFFF;
    }
}

Result GetFat(Volume& v, DWORD c, DWORD& value)
{
    if (!IsValidCluster(v, c))
        return Result::InternalError;
    const DWORD ss = v.sectorSize;
    switch (v.type) {
    case FatType::Fat12: {
        // Entries take one and a half bytes. Cluster 341 starts at byte 341 + 170 = 511, the last
        // byte of a 512-byte sector, so its second half needs the next sector as well.
        const DWORD bo = c + c / 2;
        const DWORD sector = v.fatStart + bo / ss;
        const UINT span = (bo % ss == ss - 1) ? 2 : 1;
        if (Result r = MoveWindow(v, sector, span); r != Result::Ok)
            return r;
        const BYTE* p = WindowAt(v, sector) + bo % ss;
        const WORD w = static_cast<WORD>(p[0] | (p[1] << 8));
        // Two neighbours share the middle byte: an odd cluster owns the upper 12 bits of the word,
        // an even one the lower 12.
        value = (c & 1) ? (w >> 4) : (w & 0xFFF);
        return Result::Ok;
    }
    case FatType::Fat16: {
        const DWORD sector = v.fatStart + c * 2 / ss;
        if (Result r = MoveWindow(v, sector); r != Result::Ok)
            return r;
        value = LoadWord(WindowAt(v, sector) + c * 2 % ss);
        return Result::Ok;
    }
    case FatType::Fat32: {
        const DWORD sector = v.fatStart + c * 4 / ss;
        if (Result r = MoveWindow(v, sector); r != Result::Ok)
            return r;
        // FAT32 links have 28 bits; the top four are reserved and hidden from callers.
        value = LoadDword(WindowAt(v, sector) + c * 4 % ss) & 0x0FFFFFFF;
        return Result::Ok;
    }
    default: return Result::InternalError;
    }
}

// Changes the window only; the device and the mirror FATs get the entry at the next flush.
Result PutFat(Volume& v, DWORD c, DWORD value)
{
    if (!IsValidCluster(v, c))
        return Result::InternalError;
    const DWORD ss = v.sectorSize;
    switch (v.type) {
    case FatType::Fat12: {
        // An entry across a sector boundary is changed in a two-sector window written in one
        // call, so an interrupted write never leaves half of a link on the medium.
        const DWORD bo = c + c / 2;
        const DWORD sector = v.fatStart + bo / ss;
        const UINT span = (bo % ss == ss - 1) ? 2 : 1;
        if (Result r = MoveWindow(v, sector, span); r != Result::Ok)
            return r;
        BYTE* p = WindowAt(v, sector) + bo % ss;
        if (c & 1) {
            // Storing 0x123 for an odd cluster puts 3 in the upper half of the first byte and 0x12
            // in the second, leaving the neighbour's low four bits alone.
            p[0] = static_cast<BYTE>((p[0] & 0x0F) | ((value << 4) & 0xF0));
            p[1] = static_cast<BYTE>(value >> 4);
        } else {
            p[0] = static_cast<BYTE>(value);
            // For an even cluster 0x123 becomes 0x23 and then 1 in the lower half, which keeps the
            // start of the next entry.
            p[1] = static_cast<BYTE>((p[1] & 0xF0) | ((value >> 8) & 0x0F));
        }
        break;
    }
    case FatType::Fat16: {
        const DWORD sector = v.fatStart + c * 2 / ss;
        if (Result r = MoveWindow(v, sector); r != Result::Ok)
            return r;
        StoreWord(WindowAt(v, sector) + c * 2 % ss, static_cast<WORD>(value));
        break;
    }
    case FatType::Fat32: {
        const DWORD sector = v.fatStart + c * 4 / ss;
        if (Result r = MoveWindow(v, sector); r != Result::Ok)
            return r;
        BYTE* p = WindowAt(v, sector) + c * 4 % ss;
        // The reserved top four bits keep what the medium had.
        StoreDword(p, (LoadDword(p) & 0xF0000000) | (value & 0x0FFFFFFF));
        break;
    }
    default: return Result::InternalError;
    }
    v.windowDirty = true;
    return Result::Ok;
}

// Reports the end of a chain as 0, which is never a valid cluster number. On failure next is left
// unchanged.
Result NextInChain(Volume& v, DWORD c, DWORD& next)
{
    DWORD value = 0;
    if (Result r = GetFat(v, c, value); r != Result::Ok)
        return r;
    const DWORD eoc = EndOfChain(v);
    if (value >= (eoc & ~DWORD{7})) {  // 0xFF8.. (0xFFF8.., 0x0FFFFFF8..): end of chain
        next = 0;
        return Result::Ok;
    }
    if (!IsValidCluster(v, value))
        return Result::InternalError;  // free, reserved, bad or beyond the volume
    next = value;
    return Result::Ok;
}

// A full volume is not an error here: the result is Ok with cluster 0, so callers must test both.
Result AllocateCluster(Volume& v, DWORD& cluster)
{
    cluster = 0;
    if (v.freeCount == 0)
        return Result::Ok;
    // Searches onward from the last allocation and wraps around. Clusters are numbered from 2, so
    // with 100 of them 101 is the last and 102 becomes 2.
    DWORD c = v.lastAllocated;
    for (DWORD scanned = 0; scanned < v.clusterCount; ++scanned) {
        ++c;
        if (c >= v.clusterCount + 2)
            c = 2;
        DWORD value = 0;
        if (Result r = GetFat(v, c, value); r != Result::Ok)
            return r;
        if (value == 0) {
            // Marked as an end at once, so the new cluster is a complete chain of one before the
            // caller links it.
            if (Result r = PutFat(v, c, EndOfChain(v)); r != Result::Ok)
                return r;
            v.lastAllocated = c;
            if (v.freeCount != kUnknownFree)
                --v.freeCount;
            v.fsInfoDirty = true;
            cluster = c;
            return Result::Ok;
        }
    }
    // A whole round found nothing; recording that lets the next call return without scanning.
    v.freeCount = 0;
    return Result::Ok;
}

Result FreeChain(Volume& v, DWORD c)
{
    // Each freed link reads 0 afterwards, so even a looping chain ends; the count bounds the rest.
    for (DWORD steps = 0; c != 0 && steps <= v.clusterCount; ++steps) {
        DWORD next = 0;
        // The link must be read before it is cleared, or the rest of the chain would be lost. In a
        // loop 5, 6, 5 the second visit to 5 reads 0, which NextInChain rejects with
        // InternalError.
        if (Result r = NextInChain(v, c, next); r != Result::Ok)
            return r;
        if (Result r = PutFat(v, c, 0); r != Result::Ok)
            return r;
        // An unknown count stays unknown, and a known one is never raised above the number of
        // clusters.
        if (v.freeCount != kUnknownFree && v.freeCount < v.clusterCount)
            ++v.freeCount;
        v.fsInfoDirty = true;
        c = next;
    }
    return c == 0 ? Result::Ok : Result::InternalError;
}

Result ChainLength(Volume& v, DWORD c, DWORD& length)
{
    length = 0;
    while (c != 0) {
        // Tested before counting, so a chain that uses every cluster still passes. Start cluster 0
        // has length 0.
        if (length >= v.clusterCount)
            return Result::InternalError;  // longer than the volume: a loop
        ++length;
        // c may be both input and output because NextInChain takes its input by value.
        if (Result r = NextInChain(v, c, c); r != Result::Ok)
            return r;
    }
    return Result::Ok;
}

} // namespace fat
