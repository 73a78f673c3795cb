// Files from programs: names a program may open, the three open modes, and round trips through
// BPUT, BGET, BGETEXT, GET$, PTR, EXT, EOF and CLOSE.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"
#include "terminal/basic/basic_files.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Runs small programs that write, read, rename nothing and check what comes back, and calls the
// bas_file_ functions directly for handles and error codes. Run returns the requested variables as
// text, so numbers are compared as strings. The direct tests pass a name as pointer and length and
// read Kernel_read_error_code before making another file call. The volumes are formatted before
// each test, so files left by one test can't decide the result of another.
class FilesTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        FormatVolumes();
    }
};

TEST_F(FilesTest, WordsBytesAndTextRoundTrip)
{
    // A number is written as four bytes, low byte first, and text as its bare characters:
    // 65,0,0,0, then ABCD, then 240,255,255,255, which makes 12. The reads walk that layout: BGET
    // takes bytes 0 and 1, BGETEXT takes 2 to 5 and then 6 to 7, BGET takes 8.
    RunResult r = Run(
        "H% = OPENOUT \"c:\\log.txt\"\n"
        "BPUT #H%, 65\n"
        "BPUT #H%, \"AB\"; \"CD\", -16.7\n"
        "L% = EXT #H%\n"
        "P% = PTR #H%\n"
        "CLOSE #H%\n"
        "H% = OPENIN \"C:\\LOG.TXT\"\n"
        "B0% = BGET #H% : B1% = BGET #H%\n"
        "T$ = BGETEXT 4 #H%\n"
        "C$ = BGETEXT 2 #H%\n"
        "B8% = BGET #H%\n"
        "E1% = EOF #H%\n"
        "X% = BGET #H% : X2% = BGET #H% : X3% = BGET #H%\n"
        "E2% = EOF #H%\n"
        "Z% = BGET #H%\n"
        "CLOSE #H%\n"
        "N% = BGET #H%\n",
        {"H%", "L%", "P%", "B0%", "B1%", "T$", "C$", "B8%", "E1%", "E2%", "Z%", "N%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_NE(r.values["H%"], "0");
    EXPECT_EQ(r.values["L%"], "12");
    EXPECT_EQ(r.values["P%"], "12");
    EXPECT_EQ(r.values["B0%"], "65");
    EXPECT_EQ(r.values["B1%"], "0");
    EXPECT_EQ(r.values["T$"], std::string("\0\0AB", 4));
    EXPECT_EQ(r.values["C$"], "CD");
    EXPECT_EQ(r.values["B8%"], "-16");  // 0xF0, the low byte of -16
    // Three bytes are still unread after byte 8; EOF turns to -1 once X%, X2% and X3% have taken
    // them.
    EXPECT_EQ(r.values["E1%"], "0");
    EXPECT_EQ(r.values["E2%"], "-1");
    // Past the end and on a closed handle: -1, never a stale byte.
    EXPECT_EQ(r.values["Z%"], "-1");
    EXPECT_EQ(r.values["N%"], "-1");
}

TEST_F(FilesTest, LinesComeBackWithoutTheirEnd)
{
    // BPUT adds no line end, so the program writes the zero bytes itself. GET$ stops at a zero and
    // drops it; the third call starts at the end of the file and gives empty text without an
    // error.
    RunResult r = Run(
        "H% = OPENOUT \"D:\\LINES.TXT\"\n"
        "BPUT #H%, \"one\" + CHR$ 0 + \"two\" + CHR$ 0\n"
        "CLOSE #H%\n"
        "H% = OPENUP \"D:\\LINES.TXT\"\n"
        "A$ = GET$ #H% : B$ = GET$ #H% : C$ = GET$ #H%\n"
        "CLOSE #H%\n",
        {"A$", "B$", "C$"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["A$"], "one");
    EXPECT_EQ(r.values["B$"], "two");
    EXPECT_EQ(r.values["C$"], "");
}

TEST_F(FilesTest, NamesAProgramMayNotOpen)
{
    // handleZero is 1 where the open must give handle 0. The error tells a name refused as such
    // (program extension, empty, 300 letters) from one that can't be opened (no drive, drive E:,
    // no such file).
    struct Case {
        std::string name;
        int handleZero;
        int error;
    } const cases[] = {
        {"D:\\Program\\demo.bas", 1, kFileErrNoName},
        {"D:\\X.BASIC", 1, kFileErrNoName},
        {"LOG.TXT", 1, kFileErrCannotOpen},
        {"E:\\LOG.TXT", 1, kFileErrCannotOpen},
        {"", 1, kFileErrNoName},
        {"C:\\" + std::string(300, 'A'), 1, kFileErrNoName},
        {"C:\\NOTHERE.TXT", 1, kFileErrCannotOpen},
    };
    for (const Case& c : cases) {
        const int handle = bas_file_openin(c.name.data(), static_cast<int>(c.name.size()));
        EXPECT_EQ(handle == 0, c.handleZero == 1) << c.name;
        EXPECT_EQ(Kernel_read_error_code(), c.error) << c.name;
    }
    // Files are made and removed under their upper-case names.
    const std::string fresh = "c:\\fresh.txt";
    const int handle = bas_file_openout(fresh.data(), static_cast<int>(fresh.size()));
    EXPECT_NE(handle, 0);
    Kernel_close_file(handle);
    EXPECT_EQ(Kernel_access("C:\\FRESH.TXT"), 1);
    EXPECT_EQ(bas_file_remove(fresh.data(), static_cast<int>(fresh.size())), 1);
    EXPECT_EQ(Kernel_access("C:\\FRESH.TXT"), 0);
}

TEST_F(FilesTest, OpenoutReportsWhetherItReplacedAFile)
{
    // 2 when no file of the name existed, although the handle is valid; 0 when one was replaced.
    const std::string name = "c:\\data\\log.txt";
    // The order counts: the first pass creates the file, the second finds it there.
    for (const int expected : {kFileErrBadHandle, kFileErrNone}) {
        const int handle = bas_file_openout(name.data(), static_cast<int>(name.size()));
        EXPECT_NE(handle, 0);
        EXPECT_EQ(Kernel_read_error_code(), expected);
        Kernel_close_file(handle);
    }
}

TEST_F(FilesTest, FoldersFromPrograms)
{
    // A folder name of 300 characters makes MKDIR answer 0; the program itself runs on without an
    // error.
    RunResult r = Run("M% = MKDIR \"C:\\TMPX\"\nR% = RMDIR \"C:\\TMPX\"\nL% = MKDIR STRING$(300, \"A\")", {"M%", "R%", "L%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["M%"], "1");
    EXPECT_EQ(r.values["R%"], "1");
    EXPECT_EQ(r.values["L%"], "0");
}

}  // namespace
