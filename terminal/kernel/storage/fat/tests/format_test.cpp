// Formatting: geometry of the drive sizes, the format hook's calls, and the pinned boot sector.
#include "fat_test_support.h"

#include "terminal/kernel/storage/fat/le_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <unistd.h>

namespace {

using namespace fat;
using namespace fattest;

// Records the order of hook calls and sector writes during a format.
class RecordingDevice : public MemoryBlockDevice {
public:
    using MemoryBlockDevice::MemoryBlockDevice;
    // Logs "W", the first sector and the count before passing the request on, so the log holds one
    // item per call and not per sector.
    DiskResult Write(DWORD sector, UINT count, std::span<const BYTE> buffer) override
    {
        log.push_back("W" + std::to_string(sector) + "+" + std::to_string(count));
        return MemoryBlockDevice::Write(sector, count, buffer);
    }
    // Logged as "F" to keep it apart from plain writes. It calls the base class's Write by name,
    // which passes by the override above, so the cluster is not logged twice.
    DiskResult WriteFolderCluster(DWORD sector, UINT count, std::span<const BYTE> buffer) override
    {
        log.push_back("F" + std::to_string(sector) + "+" + std::to_string(count));
        return MemoryBlockDevice::Write(sector, count, buffer);
    }
    DiskResult Control(ControlCode code, DWORD& value) override
    {
        // Just the cache hints and Sync are logged. Questions such as the sector count are left
        // out, so the expected lists do not depend on how often they are asked.
        if (code == ControlCode::SetCachedSectors || code == ControlCode::AddCachedSectors || code == ControlCode::Sync)
            log.push_back("C" + std::to_string(static_cast<int>(code)) +
                          (code == ControlCode::Sync ? "" : "=" + std::to_string(value)));
        return MemoryBlockDevice::Control(code, value);
    }
    // Calls in order of arrival. Tests clear it to look at one operation alone.
    std::vector<std::string> log;
};

// A drive's size and block size, both in sectors, and the layout that formatting must give it. On
// these drives the FAT is larger than its entries need, so that data starts on a block edge: for
// C, 1 boot sector + 95 FAT + 32 root = 128.
struct DriveCase {
    const char* drive;
    DWORD sectors;
    DWORD block;
    DWORD sectorsPerCluster;
    DWORD fatSectors;
    DWORD firstData;
    // Follows from the other fields: for C, (32768 - 128) / 16 = 2040; for E, (8192 - 512) / 4 =
    // 1920.
    DWORD clusters;
};

const DriveCase kDrives[] = {
    {"C", 32768, 128, 16, 95, 128, 2040},
    {"D", 40960, 128, 16, 95, 128, 2552},
    {"E", 8192, 512, 4, 479, 512, 1920},
};

TEST(FatFormat, DriveSizesGiveThePinnedGeometry)
{
    for (const DriveCase& c : kDrives) {
        SCOPED_TRACE(c.drive);
        MemoryBlockDevice device(c.sectors, 512, c.block);
        Volume volume;
        Mount(volume, device);
        ASSERT_EQ(Format(volume), Result::Ok);
        Geometry g;
        ASSERT_EQ(GetGeometry(volume, g), Result::Ok);
        EXPECT_EQ(g.type, FatType::Fat12);
        EXPECT_EQ(g.sectorsPerCluster, c.sectorsPerCluster);
        EXPECT_EQ(g.sectorsPerFat, c.fatSectors);
        EXPECT_EQ(g.firstDataSector, c.firstData);
        EXPECT_EQ(g.clusterCount, c.clusters);
        // One FAT and no second copy, which is why the first data sector is 1 + fatSectors + 32.
        EXPECT_EQ(g.numberOfFats, 1);
        DWORD freeClusters = 0;
        ASSERT_EQ(GetFree(volume, freeClusters), Result::Ok);
        // Nothing is in use after a format, because a FAT12 root lies outside the clusters.
        EXPECT_EQ(freeClusters, c.clusters);
        if (HaveTools()) {
            ImageFile image(std::string("fmt") + c.drive);
            image.Save(device.Image());
            const Command fsck = image.Fsck();
            EXPECT_EQ(fsck.status, 0) << fsck.output;
            EXPECT_EQ(image.Mdir().status, 0);
        }
    }
}

TEST(FatFormat, BootSectorCarriesThePinnedFields)
{
    MemoryBlockDevice device(32768, 512, 128);
    // A recognisable time, because the format takes the volume's serial number from it, as checked
    // below.
    device.SetTimestamp(0x5A841234);
    Volume volume;
    Mount(volume, device);
    ASSERT_EQ(Format(volume), Result::Ok);
    const BYTE* s = device.Image().data();
    const BYTE head[] = {0xEB, 0xFE, 0x90, 'M', 'S', 'D', 'O', 'S', '5', '.', '0'};
    EXPECT_EQ(0, std::memcmp(s, head, sizeof head));
    EXPECT_EQ(LoadDword(s + 28), 0u);    // hidden sectors
    EXPECT_EQ(s[21], 0xF0);              // media
    EXPECT_EQ(LoadWord(s + 24), 63);
    EXPECT_EQ(LoadWord(s + 26), 255);
    EXPECT_EQ(s[36], 0x80);
    EXPECT_EQ(s[38], 0x29);
    EXPECT_EQ(LoadDword(s + 39), 0x5A841234u);
    // 11 characters of volume label followed by 8 of file system type, both padded with blanks.
    EXPECT_EQ(0, std::memcmp(s + 43, "NO NAME    FAT     ", 19));
    EXPECT_EQ(LoadWord(s + 510), 0xAA55);
    // FAT[0] and FAT[1] with the media byte; no partition table anywhere.
    EXPECT_EQ(s[512], 0xF0);
    // Read as 12-bit entries, the bytes F0 FF FF give 0xFF0 and 0xFFF, the two reserved entries
    // ahead of cluster 2.
    EXPECT_EQ(s[513], 0xFF);
    EXPECT_EQ(s[514], 0xFF);
}

TEST(FatFormat, HookTellsTheMediumHowFarItsCacheReaches)
{
    RecordingDevice device(32768, 512, 128);
    Volume volume;
    Mount(volume, device);
    ASSERT_EQ(Format(volume), Result::Ok);
    // Before the boot sector: one FAT (95); after the FATs: the root's 32 sectors; then a sync.
    const std::vector<std::string> expected = {"C31=95", "W0+1", "W1+95", "C30=32", "W96+32", "C0"};
    // The whole list is compared, so an extra, missing or reordered call fails. The sectors follow
    // on from each other: boot 0, FAT 1 to 95, root 96 to 127.
    EXPECT_EQ(device.log, expected);
}

TEST(FatFormat, NewFolderClusterGoesThroughTheFolderHookInOnePiece)
{
    RecordingDevice device(32768, 512, 128);
    Volume volume;
    Mount(volume, device);
    ASSERT_EQ(Format(volume), Result::Ok);
    // Drops the calls made by the format, leaving just those of MkDir.
    device.log.clear();
    ASSERT_EQ(MkDir(volume, "/Program"), Result::Ok);
    // The first data cluster (sectors 128-143) once through the hook; then FAT, root entry, sync.
    const std::vector<std::string> expected = {"F128+16", "W1+1", "W96+1", "C0"};
    // The entry in the root comes last: if writing stops earlier, a cluster may be lost, but no
    // name points to a folder that was never written.
    EXPECT_EQ(device.log, expected);
    EXPECT_EQ(device.Image()[128 * 512], '.');
    // Entries are 32 bytes, so byte 33 is the second character of the second entry, the other dot
    // of "..".
    EXPECT_EQ(device.Image()[128 * 512 + 33], '.');
}

TEST(FatFormat, RefusedWhileAFileIsOpenAndChangesNothing)
{
    MemoryBlockDevice device(32768, 512, 128);
    Volume volume;
    Mount(volume, device);
    ASSERT_EQ(Format(volume), Result::Ok);
    ASSERT_EQ(WriteAll(volume, "/KEEP.TXT", Pattern(100, 1)), Result::Ok);
    File file;
    ASSERT_EQ(Open(volume, file, "/KEEP.TXT", kModeRead), Result::Ok);
    // A full copy taken before the attempt; the refusal has to come before the first write.
    const std::vector<BYTE> before = device.Image();
    EXPECT_EQ(Format(volume), Result::Locked);
    EXPECT_EQ(device.Image(), before);
    EXPECT_EQ(Close(file), Result::Ok);
    // Once the file is closed the same call goes through, so the refused attempt left nothing
    // locked.
    EXPECT_EQ(Format(volume), Result::Ok);
    FileInfo info;
    EXPECT_EQ(Stat(volume, "/KEEP.TXT", info), Result::NoFile);
}

TEST(FatFormat, LargerVolumesBecomeFat16)
{
    MemoryBlockDevice device(131072, 512, 128);  // 64 MB: 2 KB clusters
    Volume volume;
    Mount(volume, device);
    ASSERT_EQ(Format(volume), Result::Ok);
    Geometry g;
    ASSERT_EQ(GetGeometry(volume, g), Result::Ok);
    // 131072 sectors at 4 per cluster give somewhat under 32768 clusters, above FAT12's limit of
    // 4084 and below FAT16's of 65524.
    EXPECT_EQ(g.type, FatType::Fat16);
    EXPECT_EQ(g.sectorsPerCluster, 4u);
    // The padding that puts data on a block edge must work for the wider FAT16 entries too.
    EXPECT_EQ(g.firstDataSector % 128, 0u);
    ASSERT_EQ(WriteAll(volume, "/BIG.BIN", Pattern(300000, 2)), Result::Ok);
    if (!HaveTools())
        GTEST_SKIP() << "fsck.fat or mtools missing";
    ImageFile image("fmt16");
    image.Save(device.Image());
    const Command fsck = image.Fsck();
    EXPECT_EQ(fsck.status, 0) << fsck.output;
    // Compared through mtools and not the module, so a mistake made alike in writing and reading
    // would still show.
    EXPECT_EQ(image.ReadWithMtools("/BIG.BIN"), Pattern(300000, 2));
}

TEST(FatFormat, TinyOrUnreadyMediaAreRefused)
{
    // 20 sectors cannot even hold the 32 sectors of a root with 512 entries.
    MemoryBlockDevice tiny(20);
    Volume volume;
    Mount(volume, tiny);
    EXPECT_EQ(Format(volume), Result::FormatAborted);

    MemoryBlockDevice locked(32768, 512, 128);
    locked.SetWriteProtected(true);
    // The same Volume object is mounted again on another device and must not keep anything from
    // the first.
    Mount(volume, locked);
    EXPECT_EQ(Format(volume), Result::WriteProtected);

    // Never mounted, so there is no device to format.
    Volume none;
    EXPECT_EQ(Format(none), Result::NotEnabled);
}

TEST(FatFormat, LargerSectorsWork)
{
    MemoryBlockDevice device(8192, 2048, 1);  // 16 MB of 2048-byte sectors
    Volume volume;
    Mount(volume, device);
    ASSERT_EQ(Format(volume), Result::Ok);
    Geometry g;
    ASSERT_EQ(GetGeometry(volume, g), Result::Ok);
    EXPECT_EQ(g.sectorSize, 2048u);
    ASSERT_EQ(MkDir(volume, "/Data"), Result::Ok);
    // 50001 bytes are 24 sectors of 2048 and 849 bytes more, so a sector size of 512 assumed
    // somewhere would misplace data.
    ASSERT_EQ(WriteAll(volume, "/Data/A.BIN", Pattern(50001, 8)), Result::Ok);
    std::vector<BYTE> back;
    ASSERT_EQ(ReadAll(volume, "/Data/A.BIN", back), Result::Ok);
    EXPECT_EQ(back, Pattern(50001, 8));
    if (!HaveTools())
        GTEST_SKIP() << "fsck.fat or mtools missing";
    ImageFile image("ss2048");
    image.Save(device.Image());
    const Command fsck = image.Fsck();
    EXPECT_EQ(fsck.status, 0) << fsck.output;
}

// Formats a small medium, copies it behind a partition table and mounts the result. The module has
// to find the start in the table and add it to each sector number.
TEST(FatFormat, PartitionedMediumMountsItsFirstPartition)
{
    MemoryBlockDevice inner(8192, 512, 1);
    Volume volume;
    Mount(volume, inner);
    ASSERT_EQ(Format(volume), Result::Ok);
    ASSERT_EQ(WriteAll(volume, "/A.TXT", Pattern(3000, 9)), Result::Ok);

    constexpr DWORD kStart = 63;
    // 63 sectors of zeros lie in front of the volume; sector 0 gets the partition table.
    std::vector<BYTE> image((kStart + 8192) * 512, 0);
    std::copy(inner.Image().begin(), inner.Image().end(), image.begin() + kStart * 512);
    // The first of the four table entries: byte 4 is the type, bytes 8 to 11 the start sector and
    // 12 to 15 the length.
    BYTE* entry = image.data() + 446;
    entry[4] = 0x01;  // FAT12
    StoreDword(entry + 8, kStart);
    StoreDword(entry + 12, 8192);
    StoreWord(image.data() + 510, 0xAA55);
    MemoryBlockDevice outer(image);
    Mount(volume, outer);
    std::vector<BYTE> back;
    ASSERT_EQ(ReadAll(volume, "/A.TXT", back), Result::Ok);
    EXPECT_EQ(back, Pattern(3000, 9));
    ASSERT_EQ(WriteAll(volume, "/B.TXT", Pattern(100, 1)), Result::Ok);
    // A write that left out the offset would land here: the FAT, at sector 1 of the volume,
    // belongs at 64 on the medium. Sector 0 is excluded because it holds the table.
    EXPECT_TRUE(std::all_of(outer.Image().begin() + 512, outer.Image().begin() + kStart * 512,
                            [](BYTE b) { return b == 0; }));  // nothing written before the partition
}

// A sparse medium, large enough for the cluster table to choose FAT32.
class SparseDevice : public BlockDevice {
public:
    explicit SparseDevice(DWORD sectors) : sectors_(sectors) {}
    BYTE Initialize() override { return 0; }
    BYTE Status() override { return 0; }
    DiskResult Read(DWORD sector, UINT count, std::span<BYTE> buffer) override
    {
        // The same bound test as a subtraction, so that large sector numbers cannot wrap around.
        if (sector >= sectors_ || count > sectors_ - sector)
            return DiskResult::ParameterError;
        for (UINT i = 0; i < count; ++i) {
            auto it = data_.find(sector + i);
            BYTE* out = buffer.data() + i * 512;
            // A sector never written reads as zeros, so the medium behaves like a blank one while
            // using memory just for what was written.
            if (it == data_.end())
                std::memset(out, 0, 512);
            else
                std::memcpy(out, it->second.data(), 512);
        }
        return DiskResult::Ok;
    }
    DiskResult Write(DWORD sector, UINT count, std::span<const BYTE> buffer) override
    {
        if (sector >= sectors_ || count > sectors_ - sector)
            return DiskResult::ParameterError;
        // Creates the sector's 512 bytes on the first write and replaces them afterwards.
        for (UINT i = 0; i < count; ++i)
            data_[sector + i].assign(buffer.begin() + i * 512, buffer.begin() + (i + 1) * 512);
        return DiskResult::Ok;
    }
    DiskResult Control(ControlCode code, DWORD& value) override
    {
        switch (code) {
        case ControlCode::Sync: return DiskResult::Ok;
        case ControlCode::GetSectorCount: value = sectors_; return DiskResult::Ok;
        case ControlCode::GetSectorSize: value = 512; return DiskResult::Ok;
        case ControlCode::GetBlockSize: value = 128; return DiskResult::Ok;
        // Covers the cache hints too, so Format must succeed on a medium that refuses them.
        default: return DiskResult::ParameterError;
        }
    }
    // Writes a sparse image file of the medium.
    void SaveSparse(const std::string& path) const
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Sets the full length at once; the parts not written stay holes and read as zeros. The
        // cast comes before the multiplication because 9437184 * 512 does not fit in 32 bits.
        ASSERT_EQ(ftruncate(fileno(f), static_cast<off_t>(sectors_) * 512), 0);
        // Written through the descriptor at the sector's own offset. A failed ASSERT here leaves
        // this function but not the test that called it.
        for (const auto& [sector, bytes] : data_)
            ASSERT_EQ(pwrite(fileno(f), bytes.data(), 512, static_cast<off_t>(sector) * 512), 512);
        std::fclose(f);
    }

private:
    DWORD sectors_;
    // Sector number to its 512 bytes, holding just the sectors that have been written.
    std::map<DWORD, std::vector<BYTE>> data_;
};

TEST(FatFormat, VeryLargeVolumesBecomeFat32)
{
    SparseDevice device(9437184);  // 4.5 GB: 32 KB clusters
    Volume volume;
    Mount(volume, device);
    ASSERT_EQ(Format(volume), Result::Ok);
    Geometry g;
    ASSERT_EQ(GetGeometry(volume, g), Result::Ok);
    // At 64 sectors per cluster this is about 147000 clusters, more than FAT16 can number.
    EXPECT_EQ(g.type, FatType::Fat32);
    EXPECT_EQ(g.sectorsPerCluster, 64u);
    ASSERT_EQ(MkDir(volume, "/Data"), Result::Ok);
    ASSERT_EQ(WriteAll(volume, "/Data/A.BIN", Pattern(100000, 3)), Result::Ok);
    DWORD freeClusters = 0;
    ASSERT_EQ(GetFree(volume, freeClusters), Result::Ok);
    // 100000 bytes need 4 clusters of 32 KB. Unlike FAT12 and FAT16, a FAT32 root is a cluster
    // chain, so it uses one even when empty.
    EXPECT_EQ(freeClusters, g.clusterCount - 1 - 1 - 4);  // root, folder, four data clusters
    if (!HaveTools())
        GTEST_SKIP() << "fsck.fat or mtools missing";
    ImageFile image("fmt32");
    device.SaveSparse(image.path());
    const Command fsck = image.Fsck();
    EXPECT_EQ(fsck.status, 0) << fsck.output;
    EXPECT_EQ(image.ReadWithMtools("/Data/A.BIN"), Pattern(100000, 3));
}

} // namespace
