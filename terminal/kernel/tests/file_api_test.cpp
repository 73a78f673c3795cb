// The handle file calls, names, listings and drive calls, with the error word after each failure.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "terminal/kernel/device/memory_map.h"
#include "terminal/kernel/storage/file_api.h"
#include "volumes_fixture.h"

namespace {

// Exercises the file calls on mounted volumes, checking each result together with the error word
// it leaves. Files are mostly prepared with Put, worked on through a handle from Open, closed, and
// then compared with Get or through a listing. The error word is shared by the calls and a later
// call can overwrite it, so it has to be read straight after the call under test. Failure values
// differ between calls: some return 0 and others -1, so callers cannot test for one value
// throughout.
class FileApiTest : public MountedVolumes {
protected:
    // Opens (or creates) a file through the handle API.
    static int Open(const char* path)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failed
        // open therefore still hands its negative handle to the test, which goes on.
        const int handle = Kernel_open_file(path);
        EXPECT_GT(handle, 0) << path << " code " << Kernel_read_error_code();
        return handle;
    }
};

TEST_F(FileApiTest, OpenNeedsADriveAndCreatesOrKeepsTheFile)
{
    EXPECT_EQ(Kernel_open_file(nullptr), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrNoName);
    // A name without a drive counts as no name at all, with the same code as null. A name with a
    // drive but no extension gets further and fails as a file that cannot be opened.
    EXPECT_EQ(Kernel_open_file("data.txt"), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrNoName);
    EXPECT_EQ(Kernel_open_file("C:\\Data\\readme"), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrCannotOpen);

    Put("C:\\Data\\old.txt", "kept");
    // Length 4 shows two things: names match without regard to case, and opening an existing file
    // keeps its content.
    const int old = Open("c:\\data\\old.txt");
    EXPECT_EQ(Kernel_filelength_int(old), 4);
    const int created = Open("C:\\Data\\new.txt");
    EXPECT_NE(created, old);
    // Valid handles run from 1 to 30, so 0 and 31 are the nearest bad values.
    EXPECT_GE(created, 1);
    EXPECT_LE(created, 30);
    EXPECT_EQ(Kernel_filelength_int(created), 0);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrNone);
    // A file open for writing cannot be opened again, and is not emptied by trying.
    EXPECT_EQ(Kernel_open_file("C:\\Data\\old.txt"), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrCannotOpen);
    EXPECT_EQ(Kernel_close_file(old), 1);
    EXPECT_EQ(Get("C:\\Data\\old.txt"), "kept");
}

TEST_F(FileApiTest, AFileThatCannotBeOpenedIsNotEmptiedByCreatingIt)
{
    Put("C:\\Data\\hurt.txt", "data");
    // Damage the entry: a length without a first cluster, which the module refuses to open.
    BYTE* drive = Disk_GetBaseC();
    // A FAT directory entry holds the name in upper case, padded with spaces to eight characters,
    // then the extension without a dot. Searching the raw drive memory for these eleven bytes
    // finds the entry.
    const std::string name = "HURT    TXT";
    BYTE* entry = std::search(drive, drive + Disk_GetSizeC(), name.begin(), name.end());
    ASSERT_NE(entry, drive + Disk_GetSizeC());
    // Bytes 26 and 27 hold the low half of the first cluster number. The size field from byte 28
    // stays at 4, which makes the entry contradict itself.
    entry[26] = entry[27] = 0;
    ASSERT_EQ(Fat_MountAll(), 1);  // forget what the module had read

    EXPECT_EQ(Kernel_open_file("C:\\Data\\hurt.txt"), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrCannotOpen);
    FAT_DIR_ENTRY e{};
    // The size comes from the directory because the file cannot be opened. A size of 0 would mean
    // the failed open had already cut the file.
    ASSERT_EQ(Fat_ListDir("C:\\Data", &e, 1, kListFiles), 1);
    EXPECT_EQ(e.size, 4u);
}

TEST_F(FileApiTest, BadAndClosedHandlesGiveTheirCodes)
{
    // Gives a handle that is in range but no longer open. No file may be opened before the calls
    // below, or the number could be in use again.
    const int closed = Open("C:\\Data\\c.txt");
    ASSERT_EQ(Kernel_close_file(closed), 1);
    char buffer[8] = {};
    // failure is the value the call returns for both kinds of bad handle; notOpenCode is the error
    // word for a closed handle only, since it depends on the call.
    struct Call {
        const char* name;
        std::function<long(int)> call;
        long failure;
        int notOpenCode;
    };
    const std::vector<Call> calls = {
        {"close", [](int h) { return Kernel_close_file(h); }, 0, kFileErrNotOpen},
        {"read", [&](int h) { return Kernel_read_file(h, buffer, 4); }, -1, kFileErrNotOpenRead},
        {"write", [](int h) { return Kernel_write_file(h, "ab", 2); }, -1, kFileErrNotOpenRead},
        {"append", [](int h) { return Kernel_append(h, "ab", 2); }, -1, kFileErrNotOpen},
        {"appendln", [](int h) { return Kernel_appendln(h, "ab"); }, -1, kFileErrNotOpen},
        {"writeln", [](int h) { return Kernel_writeln(h, "ab"); }, -1, kFileErrNotOpenRead},
        {"readln", [&](int h) { return Kernel_readln(h, buffer, 4); }, -1, kFileErrNotOpenRead},
        {"lseek", [](int h) { return Kernel_lseek_file(h, 0, 1); }, -1, kFileErrNotOpen},
        {"tell", [](int h) { return Kernel_tell(h); }, -1, kFileErrNotOpenRead},
        {"eof", [](int h) { return Kernel_eof(h); }, -1, kFileErrNotOpen},
        {"filelength", [](int h) { return Kernel_filelength_int(h); }, -1, kFileErrNotOpen},
        {"chsize", [](int h) { return Kernel_chsize(h, 0); }, 0, kFileErrNotOpen},
        {"delete_top", [](int h) { return Kernel_delete_top(h, 1); }, -1, kFileErrNotOpen},
        {"delete_topln", [](int h) { return Kernel_delete_topln(h); }, -1, kFileErrNotOpen},
    };
    for (const Call& c : calls) {
        // The values lie just below, far below and above the range, and the error word is the same
        // for all calls. The range must be checked before the handle is used as an index, or 1 <<
        // 30 would reach far outside any table.
        for (int bad : {0, -1, 31, 1 << 30}) {
            EXPECT_EQ(c.call(bad), c.failure) << c.name << " " << bad;
            EXPECT_EQ(Kernel_read_error_code(), kFileErrBadHandle) << c.name << " " << bad;
        }
        EXPECT_EQ(c.call(closed), c.failure) << c.name;
        EXPECT_EQ(Kernel_read_error_code(), c.notOpenCode) << c.name;
    }
}

TEST_F(FileApiTest, LinesEndAtAZeroByte)
{
    const int h = Open("C:\\Data\\lines.txt");
    // The counts include the zero byte that ends the line: 2 + 1 = 3 and 4 + 1 = 5. With the two
    // bare bytes appended next, the file is 10 bytes long.
    EXPECT_EQ(Kernel_writeln(h, "ab"), 3);
    EXPECT_EQ(Kernel_appendln(h, "cdef"), 5);
    EXPECT_EQ(Kernel_append(h, "gh", 2), 2);  // a last line without its zero byte
    EXPECT_EQ(Kernel_filelength_int(h), 10);
    ASSERT_EQ(Kernel_lseek_file(h, 0, 1), 0);

    char line[16];
    EXPECT_EQ(Kernel_readln(h, line, 10), 3);
    EXPECT_STREQ(line, "ab");
    // The cut line is not lost: the next read goes on at "ef" and counts its zero byte, giving 3.
    EXPECT_EQ(Kernel_readln(h, line, 2), 2);  // cut at max
    EXPECT_STREQ(line, "cd");
    EXPECT_EQ(Kernel_readln(h, line, 10), 3);
    EXPECT_STREQ(line, "ef");
    EXPECT_EQ(Kernel_readln(h, line, 10), 2);
    EXPECT_STREQ(line, "gh");
    EXPECT_EQ(Kernel_eof(h), 1);
    // At the end of the file readln still returns 1, with an empty line, so a reading loop must
    // ask Kernel_eof and not wait for 0. Only a maximum of 0 gives 0.
    EXPECT_EQ(Kernel_readln(h, line, 10), 1);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(Kernel_readln(h, line, 0), 0);

    // One more than 65535 characters. The two line calls refuse it with different codes, so a
    // caller cannot handle both alike.
    const std::string longLine(65536, 'x');
    EXPECT_EQ(Kernel_writeln(h, longLine.c_str()), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrBadCount);
    EXPECT_EQ(Kernel_appendln(h, longLine.c_str()), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrLineTooLong);
    EXPECT_EQ(Kernel_append(h, "x", -1), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrBadCount);
    EXPECT_EQ(Kernel_write_file(h, "x", -1), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrBadCount);
}

TEST_F(FileApiTest, SeekingByOriginAndItsLimits)
{
    const int h = Open("C:\\Data\\seek.txt");
    ASSERT_EQ(Kernel_write_file(h, "0123456789", 10), 10);
    EXPECT_EQ(Kernel_tell(h), 10);
    struct Case {
        long offset;
        int origin;
        long result;
        int code;
    };
    // Origin 1 counts from the start, 0 from the current position and -1 from the end. The cases
    // share one position, so their order matters: after the seek to 3, moving on by 4 gives 7, and
    // the same move again would give 11, beyond the length of 10.
    const Case cases[] = {
        {10, 1, 10, kFileErrNone},         // the length itself is allowed
        {11, 1, -1, kFileErrBeyondEnd},
        {3, 1, 3, kFileErrNone},
        {4, 0, 7, kFileErrNone},
        {4, 0, -1, kFileErrBeyondEnd},
        {0, -1, 10, kFileErrNone},
        {1, -1, -1, kFileErrBeyondEnd},
        {-1, 1, -1, kFileErrBadCount},
        {0, 2, -1, kFileErrShortWrite},    // unknown origin
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kernel_lseek_file(h, c.offset, c.origin), c.result) << c.offset << " " << c.origin;
        EXPECT_EQ(Kernel_read_error_code(), c.code) << c.offset << " " << c.origin;
    }
    ASSERT_EQ(Kernel_lseek_file(h, 2, 1), 2);
    char two[3] = {};
    EXPECT_EQ(Kernel_read_file(h, two, 2), 2);
    EXPECT_STREQ(two, "23");
    EXPECT_EQ(Kernel_eof(h), 0);

    // chsize keeps the position when it stays inside the file, else moves it to the new end.
    EXPECT_EQ(Kernel_chsize(h, 6), 1);
    EXPECT_EQ(Kernel_tell(h), 4);
    EXPECT_EQ(Kernel_chsize(h, 2), 1);
    EXPECT_EQ(Kernel_tell(h), 2);
    EXPECT_EQ(Kernel_chsize(h, 5), 1);
    EXPECT_EQ(Kernel_filelength_int(h), 5);
    EXPECT_EQ(Kernel_chsize(h, -1), 0);
    // This code is not limited to writes: a negative size gives it here, as an unknown origin does
    // in the table above.
    EXPECT_EQ(Kernel_read_error_code(), kFileErrShortWrite);
    EXPECT_EQ(Kernel_close_file(h), 1);
    // The explicit length is needed because a plain literal would end at its first zero byte.
    EXPECT_EQ(Get("C:\\Data\\seek.txt"), std::string("01\0\0\0", 5));
}

TEST_F(FileApiTest, DeletingTheHeadOfAFile)
{
    std::string content(3000, '\0');
    // The pattern repeats every 23 bytes. As 23 is odd, a block moved from a wrong power-of-two
    // offset does not match the expected text.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('A' + i % 23);
    Put("D:\\Lookup\\head.dat", content);
    const int h = Open("D:\\Lookup\\head.dat");
    ASSERT_EQ(Kernel_lseek_file(h, 2000, 1), 2000);
    EXPECT_EQ(Kernel_delete_top(h, 5), 5);
    EXPECT_EQ(Kernel_filelength_int(h), 2995);
    // The position moves down with the data, 2000 - 5 = 1995, so it still points at the same byte.
    EXPECT_EQ(Kernel_tell(h), 1995);
    EXPECT_EQ(Kernel_delete_top(h, -1), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrBadCount);
    EXPECT_EQ(Kernel_close_file(h), 1);
    EXPECT_EQ(Get("D:\\Lookup\\head.dat"), content.substr(5));

    // Eight bytes hold three lines: "abc" and "de" with their zero bytes, and "f" without one. The
    // deleted counts 4, 3 and 1 add up to 8.
    Put("C:\\Data\\l.txt", std::string("abc\0de\0f", 8));
    const int l = Open("C:\\Data\\l.txt");
    EXPECT_EQ(Kernel_delete_topln(l), 4);
    EXPECT_EQ(Kernel_delete_topln(l), 3);
    EXPECT_EQ(Kernel_delete_topln(l), 1);  // the last line has no zero byte
    EXPECT_EQ(Kernel_delete_topln(l), 0);  // empty
    EXPECT_EQ(Kernel_write_file(l, "xyz", 3), 3);
    // A count above the length is cut to it and is no error, so the result tells how much really
    // went; on an empty file that is 0.
    EXPECT_EQ(Kernel_delete_top(l, 10), 3);  // everything
    EXPECT_EQ(Kernel_filelength_int(l), 0);
    EXPECT_EQ(Kernel_delete_top(l, 1), 0);
}

TEST_F(FileApiTest, NamesAccessRemoveAndRename)
{
    EXPECT_EQ(Kernel_access(nullptr), -1);
    // Three answers: -1 for no name, 0 for a missing file and 1 for an existing one. A plain truth
    // test would take -1 for existing.
    EXPECT_EQ(Kernel_access("C:\\Data\\a.txt"), 0);
    Put("C:\\Data\\a.txt", "a");
    EXPECT_EQ(Kernel_access("C:\\Data\\a.txt"), 1);
    EXPECT_EQ(Fat_AllFilesOpen(), 0);
    EXPECT_EQ(Fat_VolumeHasOpenFile(0, 0), 0);  // access closes what it opened

    const int h = Open("C:\\Data\\a.txt");
    // An open file can be neither renamed nor removed. The error word is the same, but rename
    // fails with 0 and remove with -1.
    EXPECT_EQ(Kernel_rename("C:\\Data\\a.txt", "C:\\Data\\b.txt"), 0);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrCannotOpen);
    EXPECT_EQ(Kernel_remove("c:\\data\\a.txt"), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrCannotOpen);
    EXPECT_EQ(Kernel_close_file(h), 1);

    Put("C:\\Data\\c.txt", "c");
    // Kept in a named string because the table below stores only its pointer.
    const std::string longName = "C:\\Data\\" + std::string(250, 'x');
    struct Case {
        const char* from;
        const char* to;
        int code;
    };
    // a.txt is closed and exists, so each case fails for its own reason. A missing source gives
    // kFileErrBadHandle although no handle is involved, and a rename cannot move a file to another
    // drive. The successful rename afterwards shows that the failures left a.txt in place.
    const Case cases[] = {
        {nullptr, "C:\\Data\\b.txt", kFileErrNoName},
        {"C:\\Data\\a.txt", longName.c_str(), kFileErrNameTooLong},
        {"C:\\Data\\a.txt", "C:\\Data\\c.txt", kFileErrExists},
        {"C:\\Data\\z.txt", "C:\\Data\\y.txt", kFileErrBadHandle},
        {"C:\\Data\\a.txt", "D:\\Data\\b.txt", kFileErrBadRename},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kernel_rename(c.from, c.to), 0) << c.to;
        EXPECT_EQ(Kernel_read_error_code(), c.code) << c.to;
    }
    EXPECT_EQ(Kernel_rename("C:\\Data\\a.txt", "C:\\Data\\b.txt"), 1);
    EXPECT_EQ(Get("C:\\Data\\b.txt"), "a");
    EXPECT_EQ(Kernel_remove("C:\\Data\\b.txt"), 1);
    EXPECT_EQ(Kernel_remove("C:\\Data\\b.txt"), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrBadHandle);
    // remove works on files only; a folder fails like a missing file.
    EXPECT_EQ(Kernel_remove("C:\\Data"), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrBadHandle);
}

TEST_F(FileApiTest, StandardFoldersCannotBeDeletedUnderAnySpelling)
{
    // The spellings vary case, trailing backslashes and doubled backslashes, so the path has to be
    // normalised before it is compared with the standard folders. The two counts below confirm
    // that nothing went.
    for (const char* folder : {"d:\\program\\", "C:\\DATA", "c:\\data\\\\", "D:\\Fonts", "d:\\LOOKUP\\", "C:\\\\Data"})
        EXPECT_EQ(Kernel_DeleteDIR(folder), 0) << folder;
    EXPECT_EQ(Kernel_getDirNum("D:\\"), 3);
    EXPECT_EQ(Kernel_getDirNum("C:\\"), 1);

    EXPECT_EQ(Kernel_CreateDIR(nullptr), 0);
    EXPECT_EQ(Kernel_CreateDIR("D:\\Program\\Old"), 1);
    Put("D:\\Program\\Old\\x.bas", "x");
    const int h = Open("D:\\Program\\Old\\x.bas");
    // One open file inside is enough to refuse. Once it is closed the folder goes although x.bas
    // is still in it, so the caller need not empty it first.
    EXPECT_EQ(Kernel_DeleteDIR("D:\\Program\\Old"), 0);
    EXPECT_EQ(Kernel_close_file(h), 1);
    EXPECT_EQ(Kernel_DeleteDIR("D:\\Program\\Old"), 1);
    EXPECT_EQ(Kernel_getDirNum("D:\\Program"), 0);
    EXPECT_EQ(Kernel_DeleteDIR(nullptr), 0);
}

TEST_F(FileApiTest, ListingsAsText)
{
    // Without a buffer the call returns the bytes needed, 20 characters and a zero byte = 21; with
    // one it returns the number of names. No subfolders gives 0 and a missing folder -1.
    EXPECT_EQ(Kernel_getDirList("D:\\", nullptr), static_cast<int>(std::strlen("PROGRAM FONTS LOOKUP") + 1));
    // Filled with 'x' so that a missing terminator shows up in the comparison.
    std::vector<char> dirs(static_cast<size_t>(Kernel_getDirList("D:\\", nullptr)), 'x');
    EXPECT_EQ(Kernel_getDirList("D:\\", dirs.data()), 3);
    EXPECT_STREQ(dirs.data(), "PROGRAM FONTS LOOKUP");
    EXPECT_EQ(Kernel_getDirList("C:\\Data", nullptr), 0);
    EXPECT_EQ(Kernel_getDirList("C:\\Nothing", nullptr), -1);
    EXPECT_EQ(Kernel_getFileNum("C:\\Nothing"), -1);

    EXPECT_EQ(Kernel_filelist(nullptr), 0);
    Put("C:\\Data\\one.txt", "12345");
    EXPECT_EQ(Kernel_getFileNum("C:\\Data\\"), 1);
    EXPECT_EQ(Kernel_fopen("C:\\Data\\TWO", "w"), nullptr);  // 8.3 names with an extension only
    Put("C:\\Data\\two.dat", std::string(1234, 'x'));
    EXPECT_EQ(Kernel_getFileNum("C:\\Data\\"), 2);

    const int size = Kernel_getFileList("C:\\Data\\", nullptr);
    ASSERT_GT(size, 0);
    std::vector<char> files(static_cast<size_t>(size), 'x');
    EXPECT_EQ(Kernel_getFileList("C:\\Data\\", files.data()), 2);
    // File lists end with a space after the last size, unlike folder lists, and the size call has
    // to count it.
    EXPECT_STREQ(files.data(), "ONE.TXT 5 TWO.DAT 1234 ");

    std::vector<char> all(static_cast<size_t>(Kernel_filelist(nullptr)), 'x');
    EXPECT_EQ(Kernel_filelist(all.data()), 2);
    EXPECT_STREQ(all.data(), "C:\\Data\\ONE.TXT 5 C:\\Data\\TWO.DAT 1234 ");
}

TEST_F(FileApiTest, AFullDriveGivesAShortWriteAndKeepsEarlierFiles)
{
    const std::string early(100000, 'e');
    Put("E:\\early.dat", early);
    const int h = Open("E:\\fill.dat");
    const std::string chunk(1 << 20, 'f');
    int result = 0;
    // Stops at the first failure, with 8 as a guard against an endless loop. About 3742 KB are
    // free, so three chunks of 1024 KB fit and the fourth fails after using up the rest, which is
    // why the free size is then 0.
    for (int i = 0; i < 8 && result >= 0; ++i) result = Kernel_write_file(h, chunk.data(), static_cast<int>(chunk.size()));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrShortWrite);
    EXPECT_EQ(Kernel_DiskE_freesize(), 0);
    EXPECT_EQ(Kernel_append(h, "x", 1), -1);
    EXPECT_EQ(Kernel_read_error_code(), kFileErrShortWrite);
    EXPECT_EQ(Kernel_close_file(h), 1);
    EXPECT_EQ(Get("E:\\early.dat"), early);
    // Deleting the filler gives the space back.
    EXPECT_EQ(Kernel_remove("E:\\fill.dat"), 1);
    // The free size is in kilobytes; the 100000 bytes of early.dat take up 98 of them, rounded up.
    EXPECT_EQ(Kernel_DiskE_freesize(), 3840 - 98);

    // Placed last so that a machine without the tool still runs all the checks above.
    if (!fattest::HaveTools()) GTEST_SKIP() << "fsck.fat missing";
    fattest::ImageFile image("full");
    EXPECT_EQ(FsckProblems(2, image), "");
}

}  // namespace
