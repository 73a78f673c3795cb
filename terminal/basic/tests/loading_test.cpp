// Loading: line numbers and renumbering, line ends, empty files, big programs, the program
// folder on D:, and what every run leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_run.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Loads program text, runs it and checks the error number, the line reported and how often the run
// waited for a key, which is how warnings shown while loading are noticed. A variable the program
// never assigned has no entry in the returned values, so a count of 0 proves that its line didn't
// run. LoadingTest passes the text straight to Run; ProgramFolderTest formats the volumes first
// and starts programs by file name.
class LoadingTest : public BasicTest {};

TEST_F(LoadingTest, NumberlessProgramsAreNumberedAndOldReferencesRewritten)
{
    // Line 30 becomes line 3: the reference follows it, and so does the error report.
    const RunResult r = Run("10 GOTO 30\nSkipped% = 1\n30 Plain = 1\n", {"Skipped%"});
    EXPECT_EQ(r.error, 5);
    EXPECT_EQ(r.erl, 3);
    EXPECT_EQ(r.values.count("Skipped%"), 0u);
}

TEST_F(LoadingTest, ReferencesInANumberlessProgramNameTheNewNumbersWithoutWarnings)
{
    const RunResult r = Run("GOTO 3\nSkipped% = 1\nGOSUB 5\nEND\nReached% = 1\nRETURN\n", {"Skipped%", "Reached%"});
    EXPECT_EQ(r.keyWaits, 0) << r.errorText;
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.count("Skipped%"), 0u);
    EXPECT_EQ(r.values.at("Reached%"), "1");
    // A line that does not exist still warns while loading, and the jump fails when it runs.
    const RunResult missing = Run("GOTO 9\n");
    EXPECT_EQ(missing.error, 12);
    // One wait is for the warning and one for the failed jump.
    EXPECT_EQ(missing.keyWaits, 2);
}

TEST_F(LoadingTest, ALoneDecimalPointWarnsWhileLoading)
{
    // The line cannot run; without a line number it ends the program, but never silently.
    const RunResult r = Run("X! = .\nAfter% = 2\n", {"After%"});
    EXPECT_EQ(r.keyWaits, 1);
    EXPECT_EQ(r.errorText, "Warning: floating point number format is not known");
    EXPECT_EQ(r.values.count("After%"), 0u);
}

TEST_F(LoadingTest, LineEndsTrailingBlanksAndTheLastLine)
{
    // Covers a blank and a tab before the line end, both kinds of line end, and a last line with
    // none.
    const RunResult r = Run("A% = 1 \t\r\nB% = 2\r\nC% = 3", {"A%", "B%", "C%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("A%"), "1");
    EXPECT_EQ(r.values.at("B%"), "2");
    EXPECT_EQ(r.values.at("C%"), "3");
    const RunResult empty = Run("");
    EXPECT_EQ(empty.error, 0);
    EXPECT_EQ(empty.keyWaits, 0);
}

TEST_F(LoadingTest, AProgramOfTenThousandLinesLoadsAndRuns)
{
    std::string program = "Total% = 0\n";
    for (int i = 0; i < 9996; ++i) program += "Total% = Total% + 1\n";
    program += "GOSUB Last\nEND\nSUB Last\nTotal% += 1000\n";
    const RunResult r = Run(program, {"Total%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    // 9996 single steps and 1000 from the subroutine: a lost or repeated line would change the
    // sum, and the 1000 shows that GOSUB found a name at the far end.
    EXPECT_EQ(r.values.at("Total%"), "10996");
}

TEST_F(LoadingTest, MoreLinesThanNumbersCannotBeLoaded)
{
    std::string program;
    for (int i = 0; i < 65280; ++i) program += "'\n";
    const RunResult r = Run(program);
    EXPECT_EQ(r.error, 132);
    EXPECT_EQ(r.errorText, "Line number went outside the range 0..65279 when renumbering program");
}

TEST_F(LoadingTest, EveryRunGivesBackItsMemoryAndLeavesTheBaseScreen)
{
    // Taken before the first run, so memory that a run keeps for later use would fail the test
    // too. The second program stops on a division by zero, which checks the way out after an error
    // as well.
    const DWORD before = Heap_GetUsedBytes();
    Run("DIM Big%(1000)\nS$ = \"x\"\n");
    Run("A% = 1 / 0\n");
    EXPECT_EQ(Heap_GetUsedBytes(), before);
    EXPECT_EQ(TextBlock_GetCurrent(), 0);
}

class ProgramFolderTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        FormatVolumes();
    }
};

TEST_F(ProgramFolderTest, RunsAProgramFromTheProgramFolder)
{
    const std::string text = "Count% = 0\r\nWHILE Count% < 3\r\nCount% += 1\r\nWEND\r\nDone% = Count% * 2\r\n";
    FAT_FILE* file = Kernel_fopen("D:\\Program\\ABCDEFGH.BAS", "w");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(Kernel_fwrite(text.data(), 1, static_cast<UINT>(text.size()), file), static_cast<int>(text.size()));
    // The file has to be closed before RunFile opens it by name.
    Kernel_fclose(file);
    const RunResult r = RunFile("ABCDEFGH.BAS", {"Done%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("Done%"), "6");
}

TEST_F(ProgramFolderTest, AMissingProgramShowsNoBasFileAndWaitsForAKey)
{
    const RunResult r = RunFile("NONE.BAS", {});
    // The single wait is for the message itself, which must stand on the top row.
    EXPECT_EQ(r.keyWaits, 1);
    const auto rows = ScreenRows();
    EXPECT_NE(rows.at(0).find("No BAS file!!!"), std::string::npos) << ::testing::PrintToString(rows);
}

}  // namespace
