// Files, folders and names through the module on an in-memory drive.
#include "fat_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace fat;
using namespace fattest;

// Runs the file and folder calls on a freshly formatted 16 MB memory device and compares results,
// free-cluster counts and read-back data with what is expected. The test framework builds a new
// fixture for each test, so SetUp's format and its /Data folder are the known start and nothing
// carries over. /Data already owns a cluster of 8 KB, so adding a few entries to it does not
// disturb the free counts. Two tests also save the image and let fsck.fat judge it when the tools
// are installed.
class FatFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drive number 0 is what makes the "0:" prefix valid below and "1:" an invalid drive later
        // on.
        Mount(volume, device, 0);
        ASSERT_EQ(Format(volume), Result::Ok);
        ASSERT_EQ(MkDir(volume, "0:/Data"), Result::Ok);
    }

    // Collects the names in a set, so order and repeated names are not checked. An error from
    // ReadDir also ends the loop and would show as missing names.
    std::set<std::string> List(std::string_view path)
    {
        std::set<std::string> names;
        Dir dir;
        EXPECT_EQ(OpenDir(volume, dir, path), Result::Ok);
        FileInfo info;
        // An empty name marks the end of the folder. The callers' expected sets hold no "." or
        // "..", so ReadDir must leave those out.
        while (ReadDir(dir, info) == Result::Ok && info.name[0] != '\0')
            names.insert(info.name);
        CloseDir(dir);
        return names;
    }

    // Sectors, bytes per sector and block size in sectors: 32768 * 512 is 16 MB, which formats to
    // 16 sectors, or 8 KB, per cluster.
    MemoryBlockDevice device{32768, 512, 128};
    Volume volume;
};

TEST_F(FatFiles, WriteReadBackAcrossClustersAndSectors)
{
    // Odd sizes cross sector and cluster edges through the buffered and the direct paths.
    for (size_t size : {0u, 1u, 511u, 512u, 513u, 8191u, 8192u, 8193u, 70001u}) {
        // The size doubles as the seed, so each round asks for its own pattern and content left
        // from the round before can be told apart.
        const auto data = Pattern(size, static_cast<unsigned>(size));
        ASSERT_EQ(WriteAll(volume, "/Data/f.bin", data), Result::Ok) << size;
        std::vector<BYTE> back;
        // Written as f.bin and read as F.BIN, so lookup must ignore case. The same file is
        // replaced in each round; 70001 bytes need 9 clusters with 369 bytes in the last sector.
        ASSERT_EQ(ReadAll(volume, "/DATA/F.BIN", back), Result::Ok) << size;
        EXPECT_EQ(back, data) << size;
    }
}

TEST_F(FatFiles, SmallWritesSeekAndOverwrite)
{
    File f;
    ASSERT_EQ(Open(volume, f, "/Data/log.txt", kModeRead | kModeWrite | kModeOpenAlways), Result::Ok);
    std::vector<BYTE> expect;
    // 3 does not divide 512, so some writes straddle a sector: write 170 covers bytes 510 to 512.
    // The 9000 bytes also run past the first cluster's end at 8192.
    for (int i = 0; i < 3000; ++i) {
        const BYTE b[3] = {static_cast<BYTE>(i), static_cast<BYTE>(i >> 8), 0xAA};
        UINT n = 0;
        ASSERT_EQ(Write(f, b, n), Result::Ok);
        ASSERT_EQ(n, 3u);
        expect.insert(expect.end(), b, b + 3);
    }
    // The five bytes land on 8190 to 8194, two in the first cluster and three in the second.
    ASSERT_EQ(Seek(f, 8190), Result::Ok);
    const BYTE patch[5] = {1, 2, 3, 4, 5};
    UINT n = 0;
    ASSERT_EQ(Write(f, patch, n), Result::Ok);
    std::copy(patch, patch + 5, expect.begin() + 8190);
    // Read back through the same open file, so data not yet written to the device has to be seen
    // as well.
    ASSERT_EQ(Seek(f, 0), Result::Ok);
    // Asks for 10 bytes more than exist; the end of the file shows as a smaller count with result
    // Ok.
    std::vector<BYTE> back(expect.size() + 10);
    ASSERT_EQ(Read(f, back, n), Result::Ok);
    EXPECT_EQ(n, expect.size());
    back.resize(n);
    EXPECT_EQ(back, expect);
    EXPECT_EQ(Close(f), Result::Ok);
}

TEST_F(FatFiles, SeekBeyondTheEnd)
{
    ASSERT_EQ(WriteAll(volume, "/Data/a.txt", Pattern(10, 1)), Result::Ok);
    File f;
    ASSERT_EQ(Open(volume, f, "/Data/a.txt", kModeRead), Result::Ok);
    ASSERT_EQ(Seek(f, 100), Result::Ok);
    EXPECT_EQ(Tell(f), 10u);  // read-only: stops at the end
    Close(f);

    ASSERT_EQ(Open(volume, f, "/Data/a.txt", kModeRead | kModeWrite), Result::Ok);
    // On a writable file the seek itself extends the size, before anything is written.
    ASSERT_EQ(Seek(f, 20000), Result::Ok);
    EXPECT_EQ(Tell(f), 20000u);
    EXPECT_EQ(Size(f), 20000u);
    ASSERT_EQ(Close(f), Result::Ok);
    std::vector<BYTE> back;
    ASSERT_EQ(ReadAll(volume, "/Data/a.txt", back), Result::Ok);
    ASSERT_EQ(back.size(), 20000u);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 10, Pattern(10, 1).begin()));
    // The bytes between the old end and the new one must read as zero, not as whatever the added
    // clusters held.
    EXPECT_TRUE(std::all_of(back.begin() + 10, back.end(), [](BYTE b) { return b == 0; }));
}

TEST_F(FatFiles, TruncateFreesClustersAndKeepsTheHead)
{
    DWORD free0 = 0;
    GetFree(volume, free0);
    ASSERT_EQ(WriteAll(volume, "/Data/t.bin", Pattern(40000, 4)), Result::Ok);  // 5 clusters
    DWORD free1 = 0;
    GetFree(volume, free1);
    // 40000 / 8192 is 4.9, so 5 clusters. The file's entry fits in /Data's existing cluster and
    // costs nothing.
    EXPECT_EQ(free0 - free1, 5u);
    File f;
    ASSERT_EQ(Open(volume, f, "/Data/t.bin", kModeRead | kModeWrite), Result::Ok);
    // Truncate cuts at the current position, so the seek decides the new size. 9000 bytes need 2
    // clusters and 3 are given back.
    ASSERT_EQ(Seek(f, 9000), Result::Ok);
    ASSERT_EQ(Truncate(f), Result::Ok);
    EXPECT_EQ(Size(f), 9000u);
    ASSERT_EQ(Close(f), Result::Ok);
    DWORD free2 = 0;
    GetFree(volume, free2);
    EXPECT_EQ(free0 - free2, 2u);
    std::vector<BYTE> back;
    ASSERT_EQ(ReadAll(volume, "/Data/t.bin", back), Result::Ok);
    auto head = Pattern(40000, 4);
    head.resize(9000);
    EXPECT_EQ(back, head);

    // A newly opened file stands at position 0, so truncating at once empties it and all its
    // clusters must return.
    ASSERT_EQ(Open(volume, f, "/Data/t.bin", kModeWrite), Result::Ok);
    ASSERT_EQ(Truncate(f), Result::Ok);
    ASSERT_EQ(Close(f), Result::Ok);
    DWORD free3 = 0;
    GetFree(volume, free3);
    EXPECT_EQ(free3, free0);
}

TEST_F(FatFiles, OpenDispositionsAndAccess)
{
    File f;
    EXPECT_EQ(Open(volume, f, "/Data/none.txt", kModeRead), Result::NoFile);
    // A missing folder on the way gives NoPath, while a missing last name, as in the line before,
    // gives NoFile. Creating a file does not create its folders.
    EXPECT_EQ(Open(volume, f, "/Nowhere/a.txt", kModeWrite | kModeCreateAlways), Result::NoPath);
    // Names are limited to 8 + 3 characters; too long an extension is refused, not shortened.
    EXPECT_EQ(Open(volume, f, "/Data/toolong.text", kModeWrite | kModeCreateAlways), Result::InvalidName);
    // A folder cannot be opened as a file and looks like a missing one.
    EXPECT_EQ(Open(volume, f, "/Data", kModeRead), Result::NoFile);
    EXPECT_EQ(Open(volume, f, "/", kModeRead), Result::InvalidName);
    EXPECT_EQ(Open(volume, f, "1:/Data/a.txt", kModeRead), Result::InvalidDrive);

    ASSERT_EQ(Open(volume, f, "/Data/new.txt", kModeWrite | kModeCreateNew), Result::Ok);
    UINT n = 0;
    // The file is open for writing only, so reading is denied even when no bytes are asked for.
    EXPECT_EQ(Read(f, std::span<BYTE>(), n), Result::Denied);
    Close(f);
    FileInfo info;
    ASSERT_EQ(Stat(volume, "/data/NEW.txt", info), Result::Ok);
    EXPECT_STREQ(info.name, "NEW.TXT");
    EXPECT_EQ(info.attrib, kAttrArchive);
    EXPECT_EQ(info.size, 0u);
    // Create-new must leave an existing file alone, where create-always further down empties it.
    EXPECT_EQ(Open(volume, f, "/Data/new.txt", kModeWrite | kModeCreateNew), Result::Exists);

    ASSERT_EQ(WriteAll(volume, "/Data/new.txt", Pattern(5000, 9)), Result::Ok);
    ASSERT_EQ(Open(volume, f, "/Data/new.txt", kModeRead | kModeWrite | kModeOpenAlways), Result::Ok);
    EXPECT_EQ(Size(f), 5000u);  // open-always keeps the content
    Close(f);
    ASSERT_EQ(Open(volume, f, "/Data/new.txt", kModeWrite | kModeCreateAlways), Result::Ok);
    // The size is 0 straight after opening, before any write. The later size of 3 shows that
    // nothing of the old 5000 bytes returned.
    EXPECT_EQ(Size(f), 0u);
    UINT w = 0;
    EXPECT_EQ(Write(f, Pattern(3, 1), w), Result::Ok);
    Close(f);
    ASSERT_EQ(Stat(volume, "/Data/new.txt", info), Result::Ok);
    EXPECT_EQ(info.size, 3u);
}

// A file may have one writer and nobody else, or any number of readers. Unlink and Rename count as
// writing.
TEST_F(FatFiles, SharingRule)
{
    ASSERT_EQ(WriteAll(volume, "/Data/s.txt", Pattern(100, 1)), Result::Ok);
    File writer, second, reader1, reader2;
    ASSERT_EQ(Open(volume, writer, "/Data/s.txt", kModeRead | kModeWrite), Result::Ok);
    EXPECT_EQ(Open(volume, second, "/Data/s.txt", kModeRead), Result::Locked);
    // Spelled differently on purpose: the lock must belong to the file and not to the text of the
    // path.
    EXPECT_EQ(Open(volume, second, "/DATA/S.TXT", kModeWrite | kModeCreateAlways), Result::Locked);
    EXPECT_EQ(Unlink(volume, "/Data/s.txt"), Result::Locked);
    EXPECT_EQ(Rename(volume, "/Data/s.txt", "/Data/r.txt"), Result::Locked);
    ASSERT_EQ(Close(writer), Result::Ok);

    ASSERT_EQ(Open(volume, reader1, "/Data/s.txt", kModeRead), Result::Ok);
    ASSERT_EQ(Open(volume, reader2, "/Data/s.txt", kModeRead), Result::Ok);
    EXPECT_EQ(Open(volume, second, "/Data/s.txt", kModeWrite), Result::Locked);
    EXPECT_EQ(Open(volume, second, "/Data/s.txt", kModeWrite | kModeCreateAlways), Result::Locked);
    Close(reader1);
    // One of two readers is still open, so the lock must count its holders and not drop at the
    // first Close.
    EXPECT_EQ(Open(volume, second, "/Data/s.txt", kModeWrite), Result::Locked);
    Close(reader2);
    // Succeeds only if the refused attempts on this object left no lock behind.
    EXPECT_EQ(Open(volume, second, "/Data/s.txt", kModeWrite), Result::Ok);
    Close(second);
    // A second Close is reported and must not release a lock that someone else could hold by then.
    EXPECT_EQ(Close(second), Result::InvalidObject);
}

TEST_F(FatFiles, FoldersListingAndUnlink)
{
    ASSERT_EQ(MkDir(volume, "/Data/Sub"), Result::Ok);
    EXPECT_EQ(MkDir(volume, "/Data/sub"), Result::Exists);
    EXPECT_EQ(MkDir(volume, "/No/Sub"), Result::NoPath);
    ASSERT_EQ(WriteAll(volume, "/Data/a.txt", Pattern(10, 1)), Result::Ok);
    ASSERT_EQ(WriteAll(volume, "/Data/Sub/b.txt", Pattern(10, 2)), Result::Ok);
    ASSERT_EQ(WriteAll(volume, "/Data/noext", Pattern(3, 2)), Result::Ok);
    EXPECT_EQ(List("/Data"), (std::set<std::string>{"A.TXT", "SUB", "NOEXT"}));
    EXPECT_EQ(List("/"), (std::set<std::string>{"DATA"}));
    FileInfo info;
    ASSERT_EQ(Stat(volume, "/Data/Sub", info), Result::Ok);
    EXPECT_EQ(info.attrib, kAttrDirectory);
    Dir dir;
    // A file in the place of a folder gives the same result as a missing folder.
    EXPECT_EQ(OpenDir(volume, dir, "/Data/a.txt"), Result::NoPath);
    EXPECT_EQ(OpenDir(volume, dir, "/Data/zz"), Result::NoPath);

    EXPECT_EQ(Unlink(volume, "/Data/Sub"), Result::Denied);  // not empty
    ASSERT_EQ(Unlink(volume, "/Data/Sub/b.txt"), Result::Ok);
    ASSERT_EQ(Unlink(volume, "/Data/Sub"), Result::Ok);
    // After the removal the name is gone, so a second Unlink finds nothing.
    EXPECT_EQ(Unlink(volume, "/Data/Sub"), Result::NoFile);
    EXPECT_EQ(List("/Data"), (std::set<std::string>{"A.TXT", "NOEXT"}));
}

TEST_F(FatFiles, FolderGrowsBeyondItsFirstCluster)
{
    // 8 KB clusters hold 256 entries; 300 files need a second cluster.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(WriteAll(volume, "/Data/F" + std::to_string(i) + ".TXT", Pattern(1, i)), Result::Ok) << i;
    EXPECT_EQ(List("/Data").size(), 300u);
    std::vector<BYTE> back;
    // With "." and ".." in front, the last file sits in slot 301 if slots are taken in order,
    // beyond the 256 of the first cluster.
    ASSERT_EQ(ReadAll(volume, "/Data/F299.TXT", back), Result::Ok);
    EXPECT_EQ(back, Pattern(1, 299));
    // The checks above have already run and still count; the skip drops just the outside opinion
    // of fsck.fat.
    if (!HaveTools())
        GTEST_SKIP() << "fsck.fat missing";
    ImageFile image("grow");
    image.Save(device.Image());
    EXPECT_EQ(image.Fsck().status, 0) << image.Fsck().output;
}

TEST_F(FatFiles, RootFolderIsFixedAt512Entries)
{
    // The root already holds DATA.
    for (int i = 0; i < 511; ++i)
        ASSERT_EQ(MkDir(volume, "/D" + std::to_string(i)), Result::Ok) << i;
    // DATA and 511 folders fill the 512 slots. The volume has 2040 clusters and 512 are in use, so
    // it is the root that is full, not the medium.
    EXPECT_EQ(MkDir(volume, "/ONEMORE"), Result::Denied);
    File f;
    // A new file needs a root slot too, so it meets the same limit although an empty file takes no
    // cluster.
    EXPECT_EQ(Open(volume, f, "/X.TXT", kModeWrite | kModeCreateAlways), Result::Denied);
}

TEST_F(FatFiles, RenameInAndAcrossFolders)
{
    ASSERT_EQ(WriteAll(volume, "/Data/a.txt", Pattern(20, 1)), Result::Ok);
    ASSERT_EQ(WriteAll(volume, "/Data/b.txt", Pattern(20, 2)), Result::Ok);
    // Rename must not replace an existing target.
    EXPECT_EQ(Rename(volume, "/Data/a.txt", "/Data/b.txt"), Result::Exists);
    EXPECT_EQ(Rename(volume, "/Data/zz.txt", "/Data/c.txt"), Result::NoFile);
    EXPECT_EQ(Rename(volume, "/Data/a.txt", "/Data/bad name.texts"), Result::InvalidName);
    ASSERT_EQ(Rename(volume, "/Data/a.txt", "/Data/c.txt"), Result::Ok);
    std::vector<BYTE> back;
    ASSERT_EQ(ReadAll(volume, "/Data/c.txt", back), Result::Ok);
    EXPECT_EQ(back, Pattern(20, 1));

    ASSERT_EQ(MkDir(volume, "/Other"), Result::Ok);
    ASSERT_EQ(MkDir(volume, "/Data/Inner"), Result::Ok);
    ASSERT_EQ(Rename(volume, "/Data/c.txt", "/Other/d.txt"), Result::Ok);
    EXPECT_EQ(List("/Other"), (std::set<std::string>{"D.TXT"}));
    // A folder keeps its parent's cluster in its ".." entry, so moving it to another parent means
    // changing that entry as well.
    ASSERT_EQ(Rename(volume, "/Data/Inner", "/Other/Inner"), Result::Ok);
    ASSERT_EQ(WriteAll(volume, "/Other/Inner/e.txt", Pattern(5, 5)), Result::Ok);
    // Moving a folder below itself would cut the whole branch off from the root.
    EXPECT_EQ(Rename(volume, "/Other", "/Other/Inner/Loop"), Result::Denied);
    if (!HaveTools())
        GTEST_SKIP() << "fsck.fat missing";
    ImageFile image("rename");
    image.Save(device.Image());
    const Command fsck = image.Fsck();
    EXPECT_EQ(fsck.status, 0) << fsck.output;
}

TEST_F(FatFiles, VolumeFullGivesAShortWrite)
{
    DWORD freeClusters = 0;
    ASSERT_EQ(GetFree(volume, freeClusters), Result::Ok);
    // Room left after /Data has taken its cluster: 2039 * 8192 bytes. The file can use all of it
    // because its entry needs no new cluster.
    const size_t room = static_cast<size_t>(freeClusters) * 8192;
    File f;
    ASSERT_EQ(Open(volume, f, "/Data/fill.bin", kModeWrite | kModeCreateAlways), Result::Ok);
    const auto data = Pattern(room + 5000, 7);
    UINT n = 0;
    // A full volume is no error: the result is Ok and n tells how much fitted, so callers have to
    // compare n with what they asked for.
    EXPECT_EQ(Write(f, data, n), Result::Ok);
    EXPECT_EQ(n, room);
    ASSERT_EQ(Close(f), Result::Ok);
    ASSERT_EQ(GetFree(volume, freeClusters), Result::Ok);
    EXPECT_EQ(freeClusters, 0u);
    // A folder needs a cluster of its own, and none is left.
    EXPECT_EQ(MkDir(volume, "/Data/More"), Result::Denied);
    ASSERT_EQ(Unlink(volume, "/Data/fill.bin"), Result::Ok);
    ASSERT_EQ(GetFree(volume, freeClusters), Result::Ok);
    EXPECT_EQ(freeClusters, room / 8192);
}

TEST_F(FatFiles, TimestampsComeFromTheDevice)
{
    // 2026-05-04 10:20:30
    const DWORD ts = ((2026u - 1980) << 25) | (5u << 21) | (4u << 16) | (10u << 11) | (20u << 5) | 15u;
    // The device packs date and time into one value: date in the upper 16 bits, time in the lower.
    device.SetTimestamp(ts);
    ASSERT_EQ(WriteAll(volume, "/Data/t.txt", Pattern(1, 1)), Result::Ok);
    FileInfo info;
    ASSERT_EQ(Stat(volume, "/Data/t.txt", info), Result::Ok);
    // Years count from 1980, so 2026 is stored as 46.
    EXPECT_EQ(info.date >> 9, 46);
    EXPECT_EQ(info.date, (46 << 9) | (5 << 5) | 4);
    // Seconds are kept in units of two, so 30 becomes 15.
    EXPECT_EQ(info.time, (10 << 11) | (20 << 5) | 15);
}

TEST_F(FatFiles, WriteProtectedMediumRefusesChanges)
{
    ASSERT_EQ(WriteAll(volume, "/Data/a.txt", Pattern(20, 1)), Result::Ok);
    // Switched on after the volume has been used, so the state must be asked for again and not
    // remembered from the mount.
    device.SetWriteProtected(true);
    File f;
    // Refused at Open, before any data is taken, while reading at the end of the test still works.
    EXPECT_EQ(Open(volume, f, "/Data/a.txt", kModeWrite), Result::WriteProtected);
    EXPECT_EQ(MkDir(volume, "/X"), Result::WriteProtected);
    EXPECT_EQ(Unlink(volume, "/Data/a.txt"), Result::WriteProtected);
    std::vector<BYTE> back;
    EXPECT_EQ(ReadAll(volume, "/Data/a.txt", back), Result::Ok);
}

} // namespace
