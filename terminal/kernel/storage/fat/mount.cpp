// Registering a medium, reading and checking its boot sector, and the volume queries.
#include "terminal/kernel/storage/fat/boot_sector.h"
#include "terminal/kernel/storage/fat/le_bytes.h"
#include "terminal/kernel/storage/fat/volume_io.h"

#include <bit>

namespace fat {

namespace {

// Connects a volume to a device and derives its layout from the boot sector. Mount only registers
// the device; the first operation that calls EnsureMounted does the reading, tries sector 0 as a
// boot sector and then as a partition table, and ParseBootSector fills the geometry. The queries
// go through EnsureMounted too, so they also notice a medium that needs initializing again.
// Mounting, unmounting and the loss of a medium each change mountId and empty the list of open
// files.
bool ValidSectorSize(DWORD ss) { return ss >= 512 && ss <= 2048 && std::has_single_bit(ss); }

// Checks a boot sector at `base` and fills the geometry; NoFileSystem for anything that does
// not describe a FAT volume lying wholly on the medium.
Result ParseBootSector(Volume& v, std::span<const BYTE> sector, DWORD base, DWORD deviceSectors)
{
    const BootSector b = ReadBootSector(sector);
    if (b.signature != 0xAA55 || b.BPB_BytsPerSec != v.sectorSize)
        return Result::NoFileSystem;
    if (b.BPB_SecPerClus == 0 || !std::has_single_bit(static_cast<unsigned>(b.BPB_SecPerClus)))
        return Result::NoFileSystem;
    if (b.BPB_RsvdSecCnt == 0 || b.BPB_NumFATs == 0 || b.BPB_NumFATs > 2)
        return Result::NoFileSystem;
    const DWORD entriesPerSector = v.sectorSize / kEntrySize;
    if (b.BPB_RootEntCnt % entriesPerSector != 0)
        return Result::NoFileSystem;
    // The 16-bit fields win when set; zero there means that the 32-bit field holds the value.
    const DWORD total = b.BPB_TotSec16 != 0 ? b.BPB_TotSec16 : b.BPB_TotSec32;
    const DWORD fatSize = b.BPB_FATSz16 != 0 ? b.BPB_FATSz16 : b.BPB_FATSz32;
    if (fatSize == 0 || total == 0)
        return Result::NoFileSystem;
    // A deviceSectors of 0 means that the size is unknown, and the bounds check is skipped.
    // Subtracting base keeps a huge total from wrapping the sum.
    if (deviceSectors != 0 && (base > deviceSectors || total > deviceSectors - base))
        return Result::NoFileSystem;
    const DWORD rootSectors = b.BPB_RootEntCnt / entriesPerSector;
    // Summed in 64 bits, since a damaged FAT size could wrap 32 bits and pass the next check.
    const unsigned long long system =
        b.BPB_RsvdSecCnt + static_cast<unsigned long long>(fatSize) * b.BPB_NumFATs + rootSectors;
    if (system >= total)
        return Result::NoFileSystem;
    // For example, 32768 sectors less 40 system sectors, at 16 per cluster, give 2045 clusters;
    // the 8 sectors left over are not used.
    const DWORD clusters = static_cast<DWORD>((total - system) / b.BPB_SecPerClus);
    if (clusters == 0)
        return Result::NoFileSystem;

    // The FAT type follows from the cluster count alone.
    FatType type = clusters < 4085 ? FatType::Fat12 : clusters < 65525 ? FatType::Fat16 : FatType::Fat32;
    unsigned long long fatBytesNeeded = 0;
    if (type == FatType::Fat32) {
        if (b.BPB_FATSz16 != 0 || b.BPB_RootEntCnt != 0 || b.BPB_FSVer != 0)
            return Result::NoFileSystem;
        // Cluster numbers start at 2, so 100 clusters are numbered 2 to 101.
        if (b.BPB_RootClus < 2 || b.BPB_RootClus >= clusters + 2)
            return Result::NoFileSystem;
        // The FAT needs entries for all clusters plus the two reserved ones; a shorter FAT would
        // send lookups of high clusters into the sectors behind it.
        fatBytesNeeded = (clusters + 2ull) * 4;
    } else {
        if (b.BPB_RootEntCnt == 0 || b.BPB_FATSz16 == 0)
            return Result::NoFileSystem;
        fatBytesNeeded = type == FatType::Fat16 ? (clusters + 2ull) * 2 : ((clusters + 2ull) * 3 + 1) / 2;
    }
    if (static_cast<unsigned long long>(fatSize) * v.sectorSize < fatBytesNeeded)
        return Result::NoFileSystem;

    // The volume is touched only after the last check, so a refused sector leaves the old geometry
    // whole. Sector positions are stored relative to the device, with base already added.
    v.type = type;
    v.sectorsPerCluster = b.BPB_SecPerClus;
    v.numberOfFats = b.BPB_NumFATs;
    v.volumeBase = base;
    v.totalSectors = total;
    v.fatStart = base + b.BPB_RsvdSecCnt;
    v.sectorsPerFat = fatSize;
    v.rootEntries = b.BPB_RootEntCnt;
    // On FAT32 rootEntries is 0, so this equals dataStart and the root is found through
    // rootCluster instead.
    v.rootStart = v.fatStart + fatSize * b.BPB_NumFATs;
    v.dataStart = base + static_cast<DWORD>(system);
    v.clusterCount = clusters;
    v.rootCluster = type == FatType::Fat32 ? b.BPB_RootClus : 0;
    // 0 stands for no FSInfo sector; a number outside the reserved area is ignored, as it would
    // point into the FAT or the data.
    v.fsInfoSector = 0;
    if (type == FatType::Fat32 && b.BPB_FSInfo != 0 && b.BPB_FSInfo < b.BPB_RsvdSecCnt)
        v.fsInfoSector = base + b.BPB_FSInfo;
    return Result::Ok;
}

} // namespace

// Sizes the window by sectorSize, so that must be set first. Changes still in the window are
// dropped, not written.
void ResetWindow(Volume& v)
{
    v.window.assign(2 * static_cast<size_t>(v.sectorSize), 0);
    v.windowSector = kNoSector;
    v.windowSpan = 0;
    v.windowDirty = false;
}

// Does no input or output, so a bad medium shows up only at the first operation. The volume keeps
// a pointer, so the device must outlive the registration.
Result Mount(Volume& v, BlockDevice& device, int number)
{
    Unmount(v);
    v.device = &device;
    v.number = number;
    return Result::Ok;
}

void Unmount(Volume& v)
{
    v.device = nullptr;
    v.mounted = false;
    ++v.mountId;
    v.openFiles.clear();
    ResetWindow(v);
}

// Run at the start of an operation. When already mounted it costs one Status call; otherwise it
// reads the medium, and `mounted` is set last, so every failure leaves the volume unmounted and
// the next call tries again.
Result EnsureMounted(Volume& v)
{
    if (v.device == nullptr)
        return Result::NotEnabled;
    if (v.mounted) {
        if (!(v.device->Status() & kStatusNotInitialized))
            return Result::Ok;
        v.mounted = false;  // the medium went away or changed: files on it are gone
        ++v.mountId;
        v.openFiles.clear();
    }
    const BYTE status = v.device->Initialize();
    if (status & (kStatusNotInitialized | kStatusNoMedium))
        return Result::NotReady;
    DWORD ss = 0;
    if (v.device->Control(ControlCode::GetSectorSize, ss) != DiskResult::Ok || !ValidSectorSize(ss))
        return Result::DiskError;
    DWORD deviceSectors = 0;
    if (v.device->Control(ControlCode::GetSectorCount, deviceSectors) != DiskResult::Ok)
        deviceSectors = 0;
    v.sectorSize = ss;
    ResetWindow(v);

    std::vector<BYTE> sector(ss);
    if (v.device->Read(0, 1, sector) != DiskResult::Ok)
        return Result::DiskError;
    Result r = ParseBootSector(v, sector, 0, deviceSectors);
    if (r == Result::NoFileSystem && LoadWord(sector.data() + 510) == 0xAA55) {
        // A partitioned medium: the file system of the first partition.
        const BYTE* entry = sector.data() + 446;
        // Taken out now, because the next Read overwrites the buffer that `entry` points into.
        const DWORD start = LoadDword(entry + 8);
        if (entry[4] != 0 && start != 0 && (deviceSectors == 0 || start < deviceSectors)) {
            if (v.device->Read(start, 1, sector) != DiskResult::Ok)
                return Result::DiskError;
            r = ParseBootSector(v, sector, start, deviceSectors);
        }
    }
    if (r != Result::Ok)
        return r;

    // Defaults for a volume without usable FSInfo: free count unknown, and 1, just below the first
    // cluster, as the last one allocated. A failed FSInfo read keeps them and does not fail the
    // mount.
    v.freeCount = kUnknownFree;
    v.lastAllocated = 1;
    v.fsInfoDirty = false;
    if (v.fsInfoSector != 0 && v.device->Read(v.fsInfoSector, 1, sector) == DiskResult::Ok) {
        const FsInfo info = ReadFsInfo(sector);
        if (info.Valid()) {
            // The stored figures are only hints, so each one is taken over only if it is possible
            // on this volume.
            if (info.FSI_Free_Count <= v.clusterCount)
                v.freeCount = info.FSI_Free_Count;
            if (IsValidCluster(v, info.FSI_Nxt_Free))
                v.lastAllocated = info.FSI_Nxt_Free;
        } else {
            v.fsInfoSector = 0;
        }
    }
    ++v.mountId;
    v.openFiles.clear();
    v.mounted = true;
    return Result::Ok;
}

Result CheckWritable(Volume& v)
{
    // Uses the device without a null check, so EnsureMounted must have succeeded first.
    return (v.device->Status() & kStatusWriteProtected) ? Result::WriteProtected : Result::Ok;
}

Result GetFree(Volume& v, DWORD& freeClusters)
{
    freeClusters = 0;
    if (Result r = EnsureMounted(v); r != Result::Ok)
        return r;
    // Without a usable count, the whole FAT is scanned once for zero entries, which mark free
    // clusters. The result is kept in the volume, so later calls answer from memory.
    if (v.freeCount == kUnknownFree || v.freeCount > v.clusterCount) {
        DWORD count = 0;
        for (DWORD c = 2; c < v.clusterCount + 2; ++c) {
            DWORD value = 0;
            if (Result r = GetFat(v, c, value); r != Result::Ok)
                return r;
            if (value == 0)
                ++count;
        }
        v.freeCount = count;
        v.fsInfoDirty = true;
    }
    freeClusters = v.freeCount;
    return Result::Ok;
}

Result GetGeometry(Volume& v, Geometry& g)
{
    g = Geometry{};
    if (Result r = EnsureMounted(v); r != Result::Ok)
        return r;
    g.type = v.type;
    g.sectorSize = v.sectorSize;
    g.sectorsPerCluster = v.sectorsPerCluster;
    g.clusterCount = v.clusterCount;
    g.totalSectors = v.totalSectors;
    // Relative to the start of the volume, unlike v.dataStart, which counts from the start of the
    // device.
    g.firstDataSector = v.dataStart - v.volumeBase;
    g.sectorsPerFat = v.sectorsPerFat;
    g.numberOfFats = v.numberOfFats;
    return Result::Ok;
}

} // namespace fat
