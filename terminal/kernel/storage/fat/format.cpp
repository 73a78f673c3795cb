// Making a file system: no partition table, one FAT, cluster size chosen from the volume size.
#include "terminal/kernel/storage/fat/boot_sector.h"
#include "terminal/kernel/storage/fat/le_bytes.h"
#include "terminal/kernel/storage/fat/volume_io.h"

#include <algorithm>
#include <bit>

namespace fat {

namespace {

// Cluster size in bytes by vs = volume sectors / 2000 (in 512-byte units); the first rows
// serve volumes that become FAT32, the rest FAT12/16.
DWORD ClusterBytesFor(DWORD vs)
{
    struct Row {
        DWORD minimum;
        DWORD bytes;
    };
    // Rows run from the largest minimum down and the first match wins: vs = 100 passes over 1024
    // to 128 and takes the 64 row, 2048 bytes. The last row, with minimum 0, takes whatever is
    // left.
    static constexpr Row kTable[] = {
        {1024, 32768}, {512, 16384}, {256, 8192}, {128, 4096}, {64, 2048}, {32, 16384},
        {16, 8192},    {8, 4096},    {4, 2048},   {2, 1024},   {0, 512},
    };
    for (const Row& row : kTable)
        if (vs >= row.minimum)
            return row.bytes;
    return 512;
}

FatType TypeForClusters(DWORD clusters)
{
    return clusters < 4085 ? FatType::Fat12 : clusters < 65525 ? FatType::Fat16 : FatType::Fat32;
}

class Writer {
public:
    Writer(BlockDevice& device, DWORD sectorSize) : device_(device), ss_(sectorSize) {}

    bool Put(DWORD sector, UINT count, std::span<const BYTE> data)
    {
        // Sends only the first `count` sectors of `data`, so Fill can hand over its whole chunk
        // for a shorter last run.
        return device_.Write(sector, count, data.first(static_cast<size_t>(count) * ss_)) == DiskResult::Ok;
    }

    // `first` (one sector) at `sector`, then zeros up to `count` sectors.
    bool Fill(DWORD sector, DWORD count, std::span<const BYTE> first)
    {
        // Caps the buffer: 300 sectors go out as runs of 128, 128 and 44. With a non-empty
        // `first`, `count` must be at least 1, or the chunk has no room for it.
        constexpr DWORD kChunk = 128;
        std::vector<BYTE> chunk(static_cast<size_t>(std::min(count, kChunk)) * ss_, 0);
        if (!first.empty())
            std::copy(first.begin(), first.end(), chunk.begin());
        while (count > 0) {
            const UINT n = std::min(count, kChunk);
            if (!Put(sector, n, chunk))
                return false;
            // The content belongs to the first sector of the range alone, so it is wiped before
            // the chunk is sent again.
            if (!first.empty()) {
                std::fill(chunk.begin(), chunk.begin() + ss_, BYTE{0});
                first = {};
            }
            sector += n;
            count -= n;
        }
        return true;
    }

private:
    BlockDevice& device_;
    DWORD ss_;
};

} // namespace

Result Format(Volume& v)
{
    if (v.device == nullptr)
        return Result::NotEnabled;
    if (v.mounted && !v.openFiles.empty())
        return Result::Locked;
    BlockDevice& d = *v.device;
    // Unmounted before the first write: however Format ends, the next EnsureMounted has to read
    // the boot sector afresh.
    v.mounted = false;
    ++v.mountId;
    v.openFiles.clear();

    const BYTE status = d.Initialize();
    if (status & (kStatusNotInitialized | kStatusNoMedium))
        return Result::NotReady;
    if (status & kStatusWriteProtected)
        return Result::WriteProtected;
    DWORD ss = 0;
    DWORD nVol = 0;
    DWORD block = 1;
    if (d.Control(ControlCode::GetSectorSize, ss) != DiskResult::Ok || ss < 512 || ss > 2048 || !std::has_single_bit(ss))
        return Result::DiskError;
    if (d.Control(ControlCode::GetSectorCount, nVol) != DiskResult::Ok)
        return Result::DiskError;
    // The erase block size only steers alignment, so an unusable answer is no error; it becomes 1,
    // which aligns nothing.
    if (d.Control(ControlCode::GetBlockSize, block) != DiskResult::Ok || block == 0 || block > 32768 ||
        !std::has_single_bit(block))
        block = 1;
    v.sectorSize = ss;
    ResetWindow(v);

    // The divisor is 2000, 1000 or 500 for sectors of 512, 1024 or 2048 bytes, so one unit of vs
    // is 1,024,000 bytes each time. With 32768 sectors of 512, vs is 16, clusters are 8192 bytes,
    // au is 16 and the estimate is 2048, hence FAT12.
    const DWORD vs = nVol / (2000 / (ss / 512));
    const DWORD au = std::clamp<DWORD>(ClusterBytesFor(vs) / ss, 1, 128);
    // Ignores the system area, so it can only be too high; a FAT sized for it also covers the
    // final, smaller count.
    const DWORD estimate = nVol / au;
    const FatType type = estimate < 4086 ? FatType::Fat12 : estimate < 65526 ? FatType::Fat16 : FatType::Fat32;
    const bool fat32 = type == FatType::Fat32;

    unsigned long long nFat = 0;
    DWORD nRsv = 1;
    DWORD nDir = 0;
    if (fat32) {
        nFat = (estimate * 4ull + 8 + ss - 1) / ss;
        nRsv = 32;
    } else {
        // The constant makes room for the two reserved entries, 3 bytes on FAT12 and 4 on FAT16.
        // For 2048 clusters, 3072 + 3 bytes round up to 7 sectors of 512.
        const unsigned long long bytes = type == FatType::Fat12 ? (estimate * 3ull + 1) / 2 + 3 : estimate * 2ull + 4;
        nFat = (bytes + ss - 1) / ss;
        nDir = 512 * kEntrySize / ss;
    }
    unsigned long long bData = nRsv + nFat + nDir;
    if (nVol < bData + au)
        return Result::FormatAborted;
    // The data area starts on an erase block; the gap goes to the FAT (or the reserved area).
    const unsigned long long aligned = (bData + block - 1) / block * block;
    if (fat32)
        nRsv += static_cast<DWORD>(aligned - bData);
    else
        nFat += aligned - bData;
    bData = aligned;
    // Keeps the subtraction below from wrapping, and the FAT length within its 16-bit field.
    if (bData >= nVol || (!fat32 && nFat > 0xFFFF))
        return Result::FormatAborted;
    // The true count can fall under the limit that the estimate passed: 4193664 sectors with au 64
    // are estimated at 65526, FAT32, but 32 reserved and 512 FAT sectors leave 65517 clusters, a
    // FAT16 count.
    const DWORD clusters = static_cast<DWORD>((nVol - bData) / au);
    // A count that other readers would take for another FAT type is refused.
    if (clusters < 1 || TypeForClusters(clusters) != type)
        return Result::FormatAborted;

    BootSector b;
    b.BPB_BytsPerSec = static_cast<WORD>(ss);
    b.BPB_SecPerClus = static_cast<BYTE>(au);
    // Alignment adds at most 32767 to the 32 reserved sectors, so the sum still fits 16 bits.
    b.BPB_RsvdSecCnt = static_cast<WORD>(nRsv);
    b.BPB_NumFATs = 1;
    b.BPB_RootEntCnt = fat32 ? 0 : 512;
    if (!fat32 && nVol < 0x10000)
        b.BPB_TotSec16 = static_cast<WORD>(nVol);
    else
        b.BPB_TotSec32 = nVol;
    b.BS_VolID = d.Timestamp();
    if (fat32) {
        b.BPB_FATSz32 = static_cast<DWORD>(nFat);
        b.BPB_RootClus = 2;
        b.BPB_FSInfo = 1;
        b.BPB_BkBootSec = 6;
        b.BS_FilSysType = {'F', 'A', 'T', '3', '2', ' ', ' ', ' '};
    } else {
        b.BPB_FATSz16 = static_cast<WORD>(nFat);
    }

    DWORD cached = static_cast<DWORD>(nFat);
    d.Control(ControlCode::SetCachedSectors, cached);  // only a caching medium answers

    Writer w(d, ss);
    std::vector<BYTE> sector(ss, 0);
    WriteBootSector(b, sector);
    if (!w.Put(0, 1, sector))
        return Result::DiskError;
    if (fat32) {
        if (!w.Put(6, 1, sector))
            return Result::DiskError;
        FsInfo info;
        info.FSI_Free_Count = clusters - 1;  // the root folder has cluster 2
        info.FSI_Nxt_Free = 2;
        WriteFsInfo(info, sector);
        if (!w.Put(1, 1, sector) || !w.Put(7, 1, sector))
            return Result::DiskError;
    }

    std::fill(sector.begin(), sector.end(), BYTE{0});
    // Entries 0 and 1 are reserved: on FAT12 the bytes F0 FF FF 00 hold the values FF0 and FFF.
    // FAT32 also ends the chain at entry 2, the single cluster of the root folder.
    switch (type) {
    case FatType::Fat12: StoreDword(sector.data(), 0x00FFFFF0); break;
    case FatType::Fat16: StoreDword(sector.data(), 0xFFFFFFF0); break;
    default:
        StoreDword(sector.data(), 0x0FFFFFF0);
        StoreDword(sector.data() + 4, 0x0FFFFFFF);
        StoreDword(sector.data() + 8, 0x0FFFFFFF);
        break;
    }
    if (!w.Fill(nRsv, static_cast<DWORD>(nFat), sector))
        return Result::DiskError;

    // The root folder must be all zeros to read as empty: the first data cluster on FAT32,
    // otherwise the fixed nDir sectors behind the FAT.
    const DWORD rootSectors = fat32 ? au : nDir;
    DWORD added = rootSectors;
    d.Control(ControlCode::AddCachedSectors, added);
    if (!w.Fill(fat32 ? static_cast<DWORD>(bData) : nRsv + static_cast<DWORD>(nFat), rootSectors, {}))
        return Result::DiskError;
    DWORD unused = 0;
    if (d.Control(ControlCode::Sync, unused) != DiskResult::Ok)
        return Result::DiskError;
    return Result::Ok;
}

} // namespace fat
