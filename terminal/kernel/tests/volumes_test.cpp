// The volumes after formatting, files across drives, the pool, seeks, names, D:'s cache, and
// the images checked by fsck.fat and read back with mtools.
#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/volume_lock.h"
#include "volumes_fixture.h"

namespace {

using VolumesTest = MountedVolumes;

// Drives the storage layer from whole files down to single sectors and the volume lock, on three
// volumes the fixture mounts and formats before each test. Names and Pattern supply folder
// listings and test data; Put and Get from the fixture write and read files through the terminal's
// paths. Several tests then look beneath that interface: they remount, read sectors directly, or
// hand the volume image to outside tools. Those tools are optional, so their checks come last and
// are skipped when missing.
std::vector<std::string> Names(const char* folder, int mode)
{
    // A null array with room for 0 entries only asks for the count. A missing folder answers -1,
    // which is why the size below is held at 0 or more.
    const int n = Fat_ListDir(folder, nullptr, 0, mode);
    std::vector<FAT_DIR_ENTRY> entries(static_cast<size_t>(std::max(n, 0)));
    EXPECT_EQ(Fat_ListDir(folder, entries.data(), n, mode), n);
    std::vector<std::string> names;
    // Reading stops at the field's width, so a name that fills it needs no terminator.
    for (const FAT_DIR_ENTRY& e : entries) names.emplace_back(e.name, ::strnlen(e.name, sizeof e.name));
    return names;
}

// Makes data whose misplaced sectors show. With i * 13 alone, every 512-byte sector would be the
// same, since 13 * 512 is a multiple of 256; the i / 509 term shifts each sector against its
// neighbour. The seed keeps files apart.
std::string Pattern(size_t n, unsigned seed)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 13 + i / 509);
    return s;
}

TEST_F(VolumesTest, FormattingLeavesTheStandardFoldersAndTheExpectedSizes)
{
    EXPECT_EQ(Names("C:\\", kListFolders), std::vector<std::string>{"DATA"});
    EXPECT_EQ(Names("D:\\", kListFolders), (std::vector<std::string>{"PROGRAM", "FONTS", "LOOKUP"}));
    EXPECT_TRUE(Names("E:\\", kListAll).empty());
    struct Size {
        int volume;
        DWORD totalKb;
    };
    for (const Size s : {Size{0, 16320}, Size{1, 20416}, Size{2, 3840}}) {
        EXPECT_EQ(Fat_VolumeReady(s.volume), 1);
        EXPECT_EQ(Fat_TotalSizeKB(s.volume), s.totalKb) << s.volume;
        // Used and free space must add up to the total, with nothing lost between them.
        EXPECT_EQ(Fat_UsedSizeKB(s.volume) + Fat_FreeSizeKB(s.volume), s.totalKb) << s.volume;
    }
    // One 8 KB cluster per standard folder.
    EXPECT_EQ(Fat_UsedSizeKB(0), 8u);
    // Three folders at 8 KB each make 24.
    EXPECT_EQ(Fat_UsedSizeKB(1), 24u);
    EXPECT_EQ(Fat_FreeSizeKBByLetter('d'), 20416u - 24u);
    // Volumes are numbered 0 to 2; a number beyond them has size 0 instead of an error code.
    EXPECT_EQ(Fat_TotalSizeKB(3), 0u);
    EXPECT_EQ(Kernel_DiskE_totalsize(), 3840);
    EXPECT_EQ(Kernel_DiskC_usedsize(), 8);
    EXPECT_EQ(Kernel_DiskD_freesize(), 20416 - 24);

    // The checks above need no outside tools, so they have already run when the test is skipped
    // here.
    if (!fattest::HaveTools()) GTEST_SKIP() << "fsck.fat or mtools missing";
    fattest::ImageFile image("volumes");
    for (int volume = 0; volume < kFatVolumes; ++volume) EXPECT_EQ(FsckProblems(volume, image), "") << volume;
    // The loop leaves volume 2 in the image file, so D: has to be saved again before its folder is
    // listed.
    image.Save(Volume_Image(1));
    const fattest::Command dir = image.Mdir("/");
    EXPECT_NE(dir.output.find("PROGRAM"), std::string::npos) << dir.output;
    EXPECT_NE(dir.output.find("LOOKUP"), std::string::npos) << dir.output;
}

TEST_F(VolumesTest, FilesOnEveryDriveReadBackAndPassTheChecks)
{
    const std::string big = Pattern(300000, 7);  // beyond D:'s gather buffer
    Put("C:\\Data\\a.txt", "hello C");
    Put("D:\\Program\\prog.bas", big);
    Put("e:\\log.dat", Pattern(5000, 3));
    EXPECT_EQ(Get("c:\\DATA\\A.TXT"), "hello C");
    EXPECT_EQ(Get("D:\\Program\\prog.bas"), big);
    EXPECT_EQ(Get("E:\\log.dat"), Pattern(5000, 3));

    // D:'s data must be in flash, not only in the disk layer: read it back after a fresh mount.
    Fat_ResetPool();
    // The order is the fixture's: pool, mount, then D:'s cache. Formatting is left out, as it
    // would remove the files this is meant to find.
    ASSERT_EQ(Fat_MountAll(), 1);
    Disk_LoadCacheD();
    EXPECT_EQ(Get("D:\\Program\\prog.bas"), big);

    if (!fattest::HaveTools()) GTEST_SKIP() << "fsck.fat or mtools missing";
    fattest::ImageFile image("files");
    for (int volume = 0; volume < kFatVolumes; ++volume) EXPECT_EQ(FsckProblems(volume, image), "") << volume;
    image.Save(Volume_Image(1));
    const std::vector<BYTE> viaMtools = image.ReadWithMtools("/PROGRAM/PROG.BAS");
    // Reading the file with a separate FAT implementation shows that its cluster chain and
    // contents are right on the volume, not just consistent with the code that wrote them.
    EXPECT_EQ(std::string(viaMtools.begin(), viaMtools.end()), big);
}

TEST_F(VolumesTest, OpenRefusesBadNamesModesAndPaths)
{
    // 8 + 244 + 4 = 256 characters, one more than a mapped path can have.
    const std::string tooLong = "C:\\Data\\" + std::string(244, 'a') + ".txt";  // 256 characters
    // In order: no extension, an extension of four letters, an empty one, an unknown drive, a
    // folder that does not exist, and a path too long. Mode "w" would create a missing file, so
    // each null comes from the path itself.
    for (const char* path : {"C:\\Data\\readme", "C:\\Data\\a.text", "C:\\Data\\a.", "X:\\a.txt", "C:\\No\\a.txt",
                             tooLong.c_str()})
        EXPECT_EQ(Fat_Open(path, "w"), nullptr) << path;
    EXPECT_EQ(Fat_Open("C:\\Data\\a.txt", "q"), nullptr);
    EXPECT_EQ(Fat_Open("C:\\Data\\none.txt", "r"), nullptr);
    EXPECT_EQ(Kernel_fopen(nullptr, "r"), nullptr);
    EXPECT_EQ(Kernel_fopen("C:\\Data\\a.txt", nullptr), nullptr);

    FAT_FILE* created = Fat_Open("C:\\Data\\a.txt", "w");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Fat_FileLength(created), 0u);
    EXPECT_EQ(Fat_Write("xyz", 1, 3, created), 3u);
    EXPECT_EQ(Fat_Close(created), 0);

    // "rw+" opens for reading only.
    FAT_FILE* readOnly = Fat_Open("C:\\Data\\a.txt", "rw+");
    ASSERT_NE(readOnly, nullptr);
    // A refused write counts 0 items and leaves the position alone, so the read that follows still
    // starts at the first byte.
    EXPECT_EQ(Fat_Write("q", 1, 1, readOnly), 0u);
    char back[3] = {};
    EXPECT_EQ(Fat_Read(back, 1, 3, readOnly), 3u);
    EXPECT_EQ(std::string(back, 3), "xyz");
    EXPECT_EQ(Fat_Close(readOnly), 0);
    EXPECT_EQ(Fat_Close(readOnly), -1);  // already closed
}

TEST_F(VolumesTest, ThePoolHoldsThirtyOpenFiles)
{
    std::vector<FAT_FILE*> open;
    for (int i = 0; i < 30; ++i) {
        const std::string path = "C:\\Data\\f" + std::to_string(i) + ".txt";
        open.push_back(Fat_Open(path.c_str(), "w"));
        ASSERT_NE(open.back(), nullptr) << i;
    }
    EXPECT_EQ(Fat_AllFilesOpen(), 1);
    // A full pool refuses the next open with null; the kernel call below turns the same refusal
    // into -1 and an error code.
    EXPECT_EQ(Fat_Open("C:\\Data\\f30.txt", "w"), nullptr);
    EXPECT_EQ(Kernel_open_file("C:\\Data\\f30.txt"), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrCannotOpen);
    // With all 30 taken, closing one from the middle leaves exactly one free object, so the next
    // open has to return that address. A pointer kept after its close can therefore come to stand
    // for another file.
    EXPECT_EQ(Fat_Close(open[7]), 0);
    EXPECT_EQ(Fat_AllFilesOpen(), 0);
    FAT_FILE* again = Fat_Open("C:\\Data\\f30.txt", "w");
    EXPECT_EQ(again, open[7]);  // the freed object is taken again

    // Streams are checked against the pool.
    int notAStream = 0;
    // An address outside the pool is refused, and so is null; the calls below answer -1 for both.
    EXPECT_EQ(File_ValidateHandle(&notAStream), -1);
    EXPECT_EQ(Kernel_fclose(reinterpret_cast<FAT_FILE*>(&notAStream)), -1);
    EXPECT_EQ(Kernel_fread(&notAStream, 1, 1, nullptr), -1);
    EXPECT_EQ(Kernel_filelength(nullptr), -1);
    Kernel_fcloseAll();
    EXPECT_EQ(Fat_VolumeHasOpenFile(0, 0), 0);
}

TEST_F(VolumesTest, SeeksStayWithinTheFile)
{
    Put("C:\\Data\\s.txt", "0123456789");
    FAT_FILE* f = Kernel_fopen("C:\\Data\\s.txt", "r+");
    ASSERT_NE(f, nullptr);
    struct Case {
        long offset;
        int origin;
        DWORD position;
    };
    // The rows run on one open file and depend on each other, since origin 1 starts from where the
    // last row ended. Offsets are added as unsigned 32-bit values: 5 - 2 gives 3, but 3 - 9 gives
    // 4294967290, which is past the end and is cut to 10.
    const Case cases[] = {
        {4, 0, 4}, {50, 0, 10},   // beyond the end lands on the end
        {3, 0, 3}, {2, 1, 5},     // from the position
        {-2, 1, 3},               // back, modulo 2^32
        {-9, 1, 10},              // before the start wraps to a huge offset: the end
        {5, 2, 10},               // any other origin: the end
    };
    for (const Case& c : cases) {
        // The seek reports success even when the position had to be cut to the end, so a caller
        // learns of it only from the position.
        EXPECT_EQ(Kernel_fseek(f, c.offset, c.origin), 0);
        EXPECT_EQ(Fat_FilePosition(f), c.position) << c.offset << " " << c.origin;
    }
    EXPECT_EQ(Kernel_filelength(f), 10);
    EXPECT_EQ(Fat_Truncate(f, 4), 1);
    EXPECT_EQ(Fat_FileLength(f), 4u);
    // Truncating to a greater length extends the file. The two new bytes read as zero, not as the
    // old "45".
    EXPECT_EQ(Fat_Truncate(f, 6), 1);
    EXPECT_EQ(Kernel_fclose(f), 0);
    // The length is given because the expected text holds zero bytes, at which a plain literal
    // would end.
    EXPECT_EQ(Get("C:\\Data\\s.txt"), std::string("0123\0\0", 6));
}

TEST_F(VolumesTest, UnlinkAndRenameSetTheirCodes)
{
    Put("C:\\Data\\a.txt", "a");
    Put("C:\\Data\\b.txt", "b");
    struct RenameCase {
        const char* from;
        const char* to;
        int code;
    };
    // Each rename here must fail and leave a.txt where it is, as later rows and the successful
    // rename below use it again. A missing source has its own code; a bad target name, another
    // folder and an unknown drive share one.
    const RenameCase renames[] = {
        {"C:\\Data\\a.txt", "C:\\Other\\b.txt", kFileErrBadRename},  // another folder
        {"C:\\Data\\a.txt", "C:\\Data\\b.txt", kFileErrExists},
        {"C:\\Data\\a.txt", "C:\\Data\\", kFileErrBadRename},
        {"C:\\Data\\x.txt", "C:\\Data\\y.txt", kFileErrBadHandle},
        {"C:\\Data\\a.txt", "C:\\Data\\bad*.txt", kFileErrBadRename},
        {"Q:\\Data\\a.txt", "Q:\\Data\\b.txt", kFileErrBadRename},
    };
    for (const RenameCase& r : renames) {
        EXPECT_EQ(Fat_Rename(r.from, r.to), -1) << r.to;
        EXPECT_EQ(Kernel_read_error_code(), r.code) << r.to;
    }
    // The two folders are spelled differently but count as the same one, so this is a rename
    // within a folder.
    EXPECT_EQ(Fat_Rename("c:\\data\\a.txt", "C:\\DATA\\c.txt"), 0);
    EXPECT_EQ(Get("C:\\Data\\c.txt"), "a");

    FAT_FILE* open = Fat_Open("C:\\Data\\b.txt", "r");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(Fat_Unlink("c:\\DATA\\B.TXT"), -1);  // open under another spelling
    EXPECT_EQ(Kernel_read_error_code(), kFileErrCannotOpen);
    EXPECT_EQ(Fat_Close(open), 0);
    EXPECT_EQ(Get("C:\\Data\\b.txt"), "b");

    // A folder is not removed by unlink and gets the same code as a missing rename source.
    EXPECT_EQ(Fat_Unlink("C:\\Data"), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrBadHandle);
    EXPECT_EQ(Fat_Unlink(nullptr), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrNoName);
    EXPECT_EQ(Fat_Unlink("C:\\Data\\b.txt"), 0);
    // Success resets the code left by the failures before it.
    EXPECT_EQ(Kernel_read_error_code(), kFileErrNone);
    EXPECT_EQ(Fat_IsPlainFile("C:\\Data\\b.txt"), 0);
}

TEST_F(VolumesTest, FoldersOnlyTwoLevelsDeepAndTreesRemovedWhole)
{
    // Two levels below the root are allowed, with or without a closing backslash; the third is
    // refused.
    EXPECT_EQ(Fat_MkDir("C:\\A"), 1);
    EXPECT_EQ(Fat_MkDir("C:\\A\\B\\"), 1);
    EXPECT_EQ(Fat_MkDir("C:\\A\\B\\C"), 0);
    EXPECT_EQ(Fat_MkDir("C:\\A"), 0);  // exists
    Put("C:\\A\\B\\in.txt", "x");
    Put("C:\\A\\top.txt", "y");

    FAT_FILE* open = Fat_Open("C:\\A\\B\\in.txt", "r");
    // A folder is in use when a file at any depth below it is open, here two levels down and under
    // another spelling.
    EXPECT_EQ(Fat_IsPathInUse("c:\\a"), 1);
    EXPECT_EQ(Fat_IsPathInUse("C:\\A\\B\\"), 1);
    EXPECT_EQ(Fat_IsPathInUse("C:\\Data"), 0);
    // The open file stays, so the tree is not reported removed.
    EXPECT_EQ(Fat_RemoveTree("C:\\A"), 0);
    // Only in.txt is checked after the refusal; the test leaves open whether top.txt is already
    // gone by then.
    EXPECT_EQ(Get("C:\\A\\B\\in.txt"), "x");
    EXPECT_EQ(Fat_Close(open), 0);

    EXPECT_EQ(Fat_RemoveTree("C:\\A\\"), 1);
    // A folder that does not exist lists as -1, which sets it apart from an empty one with 0.
    EXPECT_EQ(Fat_ListDir("C:\\A", nullptr, 0, kListAll), -1);
    EXPECT_EQ(Fat_RemoveTree("C:\\Data\\none"), 0);
    EXPECT_EQ(Fat_RemoveTree("C:\\"), 0);
}

TEST_F(VolumesTest, FormatIsRefusedWhileAFileOfTheVolumeIsOpen)
{
    Put("C:\\Data\\keep.txt", "keep");
    FAT_FILE* open = Fat_Open("C:\\Data\\keep.txt", "r");
    ASSERT_NE(open, nullptr);
    // The open file is on C:, volume 0, so here the letter picks the volume, not the 1.
    EXPECT_EQ(Fat_VolumeHasOpenFile(1, 'C'), 1);
    EXPECT_EQ(Fat_FormatVolume(0), 0);
    EXPECT_EQ(Kernel_DiskC_format(), 0);
    EXPECT_EQ(Fat_FormatVolume(1), 1);  // other volumes are not held back
    EXPECT_EQ(Fat_Close(open), 0);
    // Both refused formats must have stopped before touching the volume.
    EXPECT_EQ(Get("C:\\Data\\keep.txt"), "keep");
    EXPECT_EQ(Kernel_DiskC_format(), 1);
    EXPECT_EQ(Get("C:\\Data\\keep.txt"), "<missing>");
    EXPECT_EQ(Fat_FormatVolume(3), 0);
}

TEST_F(VolumesTest, TimeStampsComeFromTheClock)
{
    Put("C:\\Data\\t.txt", "t");
    const int n = Fat_ListDir("C:\\Data\\", nullptr, 0, kListFiles);
    ASSERT_EQ(n, 1);
    FAT_DIR_ENTRY e{};
    ASSERT_EQ(Fat_ListDir("C:\\Data\\", &e, 1, kListFiles), 1);
    // The fixture sets the clock to a fixed time, so the stamp can be compared exactly. The time
    // packs to 20480 + 640 + 15 = 21135, with 30 seconds stored as 15.
    EXPECT_EQ(e.date, Fat_PackDate(2026, 5, 4));
    EXPECT_EQ(e.date >> 9, 46);
    EXPECT_EQ(e.time, Fat_PackTime(10, 20, 30));
    EXPECT_EQ(std::string(e.name, 1), "T");
    EXPECT_EQ(std::string(e.ext, 3), "TXT");
    EXPECT_EQ(e.attrib, 0x20);
    EXPECT_EQ(e.size, 1u);
    // The date fills the upper 16 bits of the full stamp, which puts the year at bit 16 + 9 = 25.
    EXPECT_EQ(Fat_GetTimestamp() >> 25, 46u);
}

TEST_F(VolumesTest, DriveDKeepsItsFileSystemAreaInTheCache)
{
    // Boot sector, FAT (95 sectors) and root folder (32) are cached: sectors 0..127.
    EXPECT_EQ(Disk_CachedSectorD(), 127u);
    std::array<BYTE, 512> boot{};
    ASSERT_EQ(Disk_Read(kDriveD, boot.data(), 0, 1), kDiskOk);
    // The boot sector's closing signature shows that sector 0 holds a real file system.
    EXPECT_EQ(boot[510], 0x55);
    EXPECT_EQ(boot[511], 0xAA);
    DWORD value = 0;
    EXPECT_EQ(Disk_Ioctl(kDriveD, kDiskGetBlockSize, &value), kDiskOk);
    EXPECT_EQ(value, 128u);
    EXPECT_EQ(Disk_Ioctl(kDriveE, kDiskGetBlockSize, &value), kDiskOk);
    EXPECT_EQ(value, 512u);
    EXPECT_EQ(Disk_Ioctl(kDriveC, 9, &value), kDiskParameterError);
    EXPECT_EQ(Disk_Read(3, boot.data(), 0, 1), kDiskNotReady);
    EXPECT_EQ(Disk_GatherWriteD(0, boot.data(), 512), kFlashBadOffset);

    // A write that spans the cached area and the data area lands in both.
    std::vector<BYTE> span(4 * 512);
    // Each sector is filled with its own number, 1 to 4, so a lost or swapped one shows.
    for (size_t i = 0; i < span.size(); ++i) span[i] = static_cast<BYTE>(i / 512 + 1);
    std::vector<BYTE> saved(span.size());
    // Sectors 126 and 127 are the end of the root folder, so their contents are kept and written
    // back at the end; 128 and 129 are in the data area.
    ASSERT_EQ(Disk_Read(kDriveD, saved.data(), 126, 4), kDiskOk);
    ASSERT_EQ(Disk_Write(kDriveD, span.data(), 126, 4), kDiskOk);
    std::vector<BYTE> back(span.size());
    ASSERT_EQ(Disk_Read(kDriveD, back.data(), 126, 4), kDiskOk);  // sees the pending range too
    EXPECT_EQ(back, span);
    // Sync comes before the reload, which replaces the cached sectors with what flash holds. The
    // comparison after it then proves that the cached half of the write reached flash.
    ASSERT_EQ(Disk_Ioctl(kDriveD, kDiskSync, nullptr), kDiskOk);
    Disk_LoadCacheD();
    ASSERT_EQ(Disk_Read(kDriveD, back.data(), 126, 4), kDiskOk);
    EXPECT_EQ(back, span);
    ASSERT_EQ(Disk_Write(kDriveD, saved.data(), 126, 4), kDiskOk);
    ASSERT_EQ(Disk_Ioctl(kDriveD, kDiskSync, nullptr), kDiskOk);
}

// A task that takes C:'s lock twice, then holds it until told to let go.
std::atomic<int> holderStage{0};
// Moves through stages shared with the test: 1 when the lock is held twice, 2 set by the test to
// let go, 3 after one release, 4 just before the last. The delays let other threads run.
void HoldC(void*)
{
    Fat_LockVolume(0, Task_CurrentPriority());
    Fat_LockVolume(0, Task_CurrentPriority());  // re-entry does not block
    holderStage = 1;
    while (holderStage != 2) Task_DelayHMSM(0, 0, 0, 2);
    Fat_UnlockVolume(0);
    holderStage = 3;
    // One take is still held during this pause. A lock that opened on the first release would let
    // the waiter in now, at stage 3.
    Task_DelayHMSM(0, 0, 0, 30);
    holderStage = 4;  // before the last release, so a waiter can only get in after it
    Fat_UnlockVolume(0);
    // The task stays in this loop until the test deletes it.
    for (;;) Task_DelayHMSM(0, 0, 0, 5);
}

TEST_F(VolumesTest, TheVolumeLockIsRecursiveForItsHolderAndMakesOthersWait)
{
    holderStage = 0;
    // The priority, 60, is also how the lock names its owner, as the check below shows.
    Task_Create(HoldC, nullptr, nullptr, 60);
    while (holderStage != 1) std::this_thread::yield();
    EXPECT_EQ(Fat_VolumeLockOwner(0), 60);
    EXPECT_EQ(Fat_VolumeLockCount(0), 2);
    std::atomic<bool> got{false};
    // The stage is read right after the wait ends: 4 means both takes were given up, anything
    // lower that the waiter got in too soon.
    std::thread other([&] {
        EXPECT_EQ(Fat_VolumeReady(0), 1);  // waits for both takes to be released
        got = holderStage.load() == 4;
    });
    holderStage = 2;
    other.join();
    EXPECT_TRUE(got);
    // The waiter took the lock and gave it back too, so the count must be down to 0 again.
    EXPECT_EQ(Fat_VolumeLockCount(0), 0);
    // Another volume was never held up.
    EXPECT_EQ(Fat_VolumeReady(1), 1);
    Task_Delete(60);
}

}  // namespace
