// Clock, disks, heap, identity and setting readers from programs, read against the kernel's own
// answers.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/storage/volumes.h"
#include "terminal/scan/scan_engine.h"

namespace {

// Runs short BASIC programs that copy system functions into variables, and compares these with
// what the kernel reports when called directly. Each test prepares the files it needs, runs its
// program, stops if the run raised an error, and then checks the values. Both answers must
// describe the same state, so nothing may change the disks or settings between the run and the
// kernel calls. Figures without a fixed value are checked against bounds.
class SystemFunctionsTest : public BasicTest {
protected:
    // The base fixture is set up first, then the volumes are formatted, because tests here open
    // files on C: and E:.
    void SetUp() override
    {
        BasicTest::SetUp();
        FormatVolumes();
    }
};

TEST_F(SystemFunctionsTest, ClockTextsAndDay)
{
    // The clock moves on while the program runs, so its reading is bracketed by one kernel reading
    // before and one after.
    char before[32] = {};
    Kernel_get_time(before);
    RunResult r = Run("D$ = DATE$ : T$ = TIME$ : W% = DAY_OF_WEEK : S% = TIMER\n", {"D$", "T$", "W%", "S%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    char after[32] = {};
    Kernel_get_time(after);
    // The widths are checked first: the joined text must have 14 characters, like 20240506070809,
    // or the comparisons below would not order by time.
    ASSERT_EQ(r.values["D$"].size(), 8u);
    ASSERT_EQ(r.values["T$"].size(), 6u);
    // YYYYMMDDhhmmss texts order as the times they stand for.
    const std::string read = r.values["D$"] + r.values["T$"];
    EXPECT_GE(read, std::string(before, 14));
    EXPECT_LE(read, std::string(after, 14));
    EXPECT_EQ(r.values["W%"], std::to_string(Kernel_DayOfWeek()));
    EXPECT_GE(std::stoi(r.values["S%"]), 0);
}

TEST_F(SystemFunctionsTest, DiskAndHeapFigures)
{
    FAT_FILE* file = Kernel_fopen("E:\\big.dat", "w");
    ASSERT_NE(file, nullptr);
    const std::string bytes(64 * 1024, 'x');
    Kernel_fwrite(bytes.data(), 1, static_cast<UINT>(bytes.size()), file);
    // Closed before the run, so that the file's full size counts in the used figure.
    Kernel_fclose(file);
    RunResult r = Run("RO% = ROM_SIZE : RA% = RAM_SIZE : SD% = SD_SIZE\n"
                      "U0% = DISK_USEDSIZE(0) : U1% = DISK_USEDSIZE(1) : U7% = DISK_USEDSIZE(7)\n"
                      "F0% = FREE_MEMORY(0) : F1% = FREE_MEMORY(1) : F2% = FREE_MEMORY(2)\n"
                      "H% = XFREEHEAP\n",
                      {"RO%", "RA%", "SD%", "U0%", "U1%", "U7%", "F0%", "F1%", "F2%", "H%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["RO%"], std::to_string(Kernel_DiskD_totalsize()));
    EXPECT_EQ(r.values["RA%"], std::to_string(Kernel_DiskC_totalsize()));
    EXPECT_EQ(r.values["SD%"], std::to_string(Kernel_DiskE_totalsize()));
    // The two functions number the drives differently: C: and D: are 0 and 1 in both, but E: is 7
    // for DISK_USEDSIZE and 2 for FREE_MEMORY.
    EXPECT_EQ(r.values["U0%"], std::to_string(Kernel_DiskC_usedsize()));
    EXPECT_EQ(r.values["U1%"], std::to_string(Kernel_DiskD_usedsize()));
    EXPECT_EQ(r.values["U7%"], std::to_string(Kernel_DiskE_usedsize()));
    EXPECT_GE(std::stoi(r.values["U7%"]), 64) << "drive E: holds the file";
    EXPECT_EQ(r.values["F0%"], std::to_string(Kernel_DiskC_freesize()));
    EXPECT_EQ(r.values["F1%"], std::to_string(Kernel_DiskD_freesize()));
    EXPECT_EQ(r.values["F2%"], std::to_string(Kernel_DiskE_freesize()));
    EXPECT_GT(std::stoi(r.values["H%"]), 0);
}

TEST_F(SystemFunctionsTest, IdentityVersionsAndFiles)
{
    char serial[256] = {};
    Kernel_SN_Get(serial);
    // An empty file is enough: the program removes it once, then tries the same path again.
    FAT_FILE* file = Kernel_fopen("C:\\Data\\gone.txt", "w");
    ASSERT_NE(file, nullptr);
    Kernel_fclose(file);
    // GET_FILE_ERROR is read while the failed OPENIN is still the last file operation. A missing
    // file must leave the run itself without an error.
    RunResult r = Run("I$ = DEVICE_ID$ : M$ = GET_TARGET_MACHINE$\n"
                      "V1$ = SYSTEM_INFORMATION$(1) : V2$ = SYSTEM_INFORMATION$(2)\n"
                      "V3$ = SYSTEM_INFORMATION$(3) : V4$ = SYSTEM_INFORMATION$(4) : V0$ = SYSTEM_INFORMATION$(0)\n"
                      "H% = OPENIN \"C:\\Data\\none.txt\" : E% = GET_FILE_ERROR\n"
                      "R1% = REMOVEFILE \"C:\\Data\\gone.txt\" : R2% = REMOVEFILE(\"C:\\Data\\gone.txt\")\n",
                      {"I$", "M$", "V1$", "V2$", "V3$", "V4$", "V0$", "E%", "R1%", "R2%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["I$"], serial);
    EXPECT_FALSE(r.values["M$"].empty());
    EXPECT_FALSE(r.values["V1$"].empty());
    EXPECT_EQ(r.values["V2$"], r.values["V1$"]);
    // Numbers 4 and 0 give an empty text and raise no error.
    EXPECT_EQ(r.values["V4$"], "");
    EXPECT_EQ(r.values["V0$"], "");
    EXPECT_NE(r.values["E%"], "0");
    EXPECT_EQ(r.values["R1%"], "1");
    EXPECT_EQ(r.values["R2%"], "0");
}

// Generated programs remove their temporary files by a path in a variable, and go on with
// the next statement on the line.
TEST_F(SystemFunctionsTest, RemoveFileTakesItsPathFromAVariable)
{
    FAT_FILE* file = Kernel_fopen("C:\\Data\\1.tmp", "w");
    ASSERT_NE(file, nullptr);
    Kernel_fclose(file);
    RunResult r = Run("N$ = \"C:\\Data\\1.tmp\" : R1% = REMOVEFILE N$ : R2% = REMOVEFILE N$ : E% = 5\n",
                      {"R1%", "R2%", "E%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["R1%"], "1");
    // The second removal finds nothing, which shows that the first one really deleted the file.
    EXPECT_EQ(r.values["R2%"], "0");
    // Holds if REMOVEFILE ends its path at the colon and leaves the next statement alone.
    EXPECT_EQ(r.values["E%"], "5");
}

TEST_F(SystemFunctionsTest, SettingAndKeyReaders)
{
    RunResult r = Run("K% = GET_KEY_CLICK : D% = GET_DCIN_ALWAYSON : V% = VIBRATOR_TIMER\n"
                      "B% = KEYPAD_BL_TIMER : N% = GET_BUTTON_ID\n"
                      "INPUT_LEN = 12 : L% = INPUT_LEN\n"
                      "S% = MENU_GET_SELECT_WITHENT : T% = TEXTBLOCK_MODE + 1 : A% = GET_ALPHA_LOCK\n",
                      {"K%", "D%", "V%", "B%", "N%", "L%", "S%", "T%", "A%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["K%"], std::to_string(Bios_GetKeyClick()));
    EXPECT_EQ(r.values["D%"], std::to_string(Bios_GetDcInAlwaysOn()));
    // Compared by the low byte: a setting of 300 would read as 44.
    EXPECT_EQ(r.values["V%"], std::to_string(Bios_GetVibratorTimer() & 0xFF));
    EXPECT_EQ(r.values["B%"], std::to_string(Bios_GetKeypadBacklightTimer()));
    EXPECT_EQ(r.values["N%"], "255") << "no key waiting";
    EXPECT_EQ(r.values["L%"], "12");
    // The mode reads 0 here; the + 1 shows that the reader can stand inside a larger expression.
    EXPECT_EQ(r.values["T%"], "1");
    EXPECT_EQ(r.values["A%"], "0") << "the alpha key works at the start of a run";
}

}  // namespace
