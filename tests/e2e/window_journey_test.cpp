// Journeys through the device window over libtervane.so, loaded by name as qv4xsim's window
// loads it: what a user runs in the simulator, read back from the LCD the window shows.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "devicewindow/device/task_emulation.h"
#include "terminal/harness/script.h"
#include "tests/e2e/journey_compile.h"
#include "tests/e2e/window_terminal.h"
#include "window_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class WindowJourneyTest : public mimbrel::testing::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        root = MakeTemporaryFolder("window-journey");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    ScriptResult Play(WindowTerminal& terminal, const std::string& script)
    {
        std::istringstream lines(script);
        return RunScript(terminal, lines, Clock::now() + std::chrono::seconds(60));
    }
    std::string Report(const WindowTerminal& terminal) const
    {
        std::string report = "screen:\n";
        for (const std::string& row : terminal.ScreenRows()) report += "|" + row + "|\n";
        for (const QString& message : messages) report += "message box: " + message.toStdString() + "\n";
        return report;
    }
    // Compiles the sample, powers the window on with it and plays the named script to its end.
    void PlaySample(const std::string& script)
    {
        std::string error;
        const fs::path program = CompileSample(root / "documents", root / "out", error);
        ASSERT_FALSE(program.empty()) << error;
        PlayInNewWindow(program, JourneyScript(script));
    }
    // Compiles a journey's saved project with its PC files and plays its script in a new window.
    void PlayJourney(const std::string& name, std::span<const JourneyPcFile> pcFiles = {})
    {
        std::string error;
        const fs::path program = CompileSavedJourney(name, pcFiles, root / "documents", root / "out", error);
        ASSERT_FALSE(program.empty()) << error;
        PlayInNewWindow(program, JourneyScript(name));
    }
    std::string JourneyScript(const std::string& name) const
    {
        return ReadPcFile(fs::path(QV_SOURCE_DIR) / "tests" / "e2e" / "journeys" / (name + ".txt")).value_or("");
    }
    // Opens a window on the program, presses Power, plays the script's text and closes the window.
    void PlayInNewWindow(const fs::path& program, const std::string& script)
    {
        WindowTerminal terminal(program.string());
        ASSERT_TRUE(terminal.RuntimeLoaded());
        // The sample's forms draw in the font its build made and the program loads.
        ASSERT_TRUE(terminal.ReadAlsoInFont((root / "documents" / "Bramblex" / "Font16.lft").string()));
        terminal.PowerOn();
        const ScriptResult result = Play(terminal, script);
        ASSERT_TRUE(result.ok) << result.error << "\n" << Report(terminal);
    }
    fs::path WriteProgram(const std::string& text) const
    {
        const fs::path program = root / "PROG.BAS";
        std::ofstream(program, std::ios::binary) << text;
        return program;
    }

    fs::path root;
};

// Up to the running program from the user menu: Run Program, then the only program listed.
constexpr const char* kRunOnlyProgram = "until User Menu\nkey ENT\nuntil Select Prog.\nkey ENT\n";

TEST_F(WindowJourneyTest, TheSampleReceivesIntoItsStockFileAndLooksItemsUp)
{
    PlaySample("sample");
    if (HasFatalFailure()) return;
    // The backup the program makes on the PC, byte for byte.
    EXPECT_EQ(ReadPcFile(root / "documents" / "Bramblex" / "Simulator" / "STOCK.TXT"),
              "4006381333931" "12    " "\r\n");
}

// The sample's Records (Data Manager) browses what Receiving wrote, and Choose Shop (Option
// Menu) answers its key, in the window as the user sees them.
TEST_F(WindowJourneyTest, TheSampleBrowsesReceivedRecordsAndChoosesAShop)
{
    PlaySample("samplerec");
}

// The generated forms that compute, cut and list as the user expects, in the window: real
// Operand arithmetic with what it cannot store told, prompts kept to their rows, two-byte
// cells cut between characters, and keys bounded by a reference file's records.
TEST_F(WindowJourneyTest, OperandComputesInRealNumbersAndTellsWhatItCannotStore) { PlayJourney("calcs"); }

TEST_F(WindowJourneyTest, LongPromptsOfOptionMenusAndDataManagersKeepToTheirRows)
{
    PlayJourney("longrows", std::array{kRowItemsFile});
}

TEST_F(WindowJourneyTest, TwoByteOptionCellsKeepTheirNeighboursDigit) { PlayJourney("dbcscell"); }

TEST_F(WindowJourneyTest, TwoByteOptionCellsFromAFileKeepTheirNeighboursDigit)
{
    PlayJourney("dbcsfile", std::array{kBig5ShopsFile});
}

TEST_F(WindowJourneyTest, OptionKeysBeyondTheReferenceFilesRecordsAreNotAnswered)
{
    PlayJourney("fewshops", std::array{kTwoShopsFile});
}

// The runtime stays loaded when a window closes: a second window in the same process starts it
// again with nothing of the first run left (its kernel heap once held the flash layer's buffers
// over the program's tokens), and the sample receives again.
TEST_F(WindowJourneyTest, TheSampleRunsAgainInANewWindowOfTheSameProcess)
{
    std::string error;
    const fs::path program = CompileSample(root / "documents", root / "out", error);
    ASSERT_FALSE(program.empty()) << error;
    // The first run needs only start the program: the settings it saves at its first start-up
    // put the flash layer's buffers into the heap.
    PlayInNewWindow(program, "until User Menu\nkey ENT\nuntil Select Prog.\nkey ENT\nuntil 1.Receiving\n");
    if (HasFatalFailure()) return;
    EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 0) << "closing ended every task";
    PlayInNewWindow(program, JourneyScript("sampleagain"));
    if (HasFatalFailure()) return;
    EXPECT_EQ(ReadPcFile(root / "documents" / "Bramblex" / "Simulator" / "STOCK.TXT"),
              "5012345678900" "3     " "\r\n");
}

// Whatever order the library's objects were linked in, every statement is installed: a
// record-database statement between two PRINTs runs and the second line shows (the loop after
// it holds the screen).
TEST_F(WindowJourneyTest, ARecordDatabaseStatementRunsBetweenTwoPrints)
{
    WindowTerminal terminal(WriteProgram("PRINT \"A\"\r\nDBMS_CLOSE_SEARCH(1)\r\nPRINT \"B\"\r\nWHILE 1\r\nWEND\r\n").string());
    ASSERT_TRUE(terminal.RuntimeLoaded());
    terminal.PowerOn();
    const ScriptResult result = Play(terminal, std::string(kRunOnlyProgram) + "row B\nabsent Syntax\nabsent error\n");
    EXPECT_TRUE(result.ok) << result.error << "\n" << Report(terminal);
}

// Text printed before a loop that never waits reaches the window, and closing the window ends
// the program at once.
TEST_F(WindowJourneyTest, ClosingStopsAProgramThatLoopsWithoutWaiting)
{
    WindowTerminal terminal(WriteProgram("PRINT \"LOOPING\"\r\nWHILE 1\r\nWEND\r\n").string());
    ASSERT_TRUE(terminal.RuntimeLoaded());
    terminal.PowerOn();
    const ScriptResult result = Play(terminal, std::string(kRunOnlyProgram) + "row LOOPING\nwait 200\nrow LOOPING\n");
    EXPECT_TRUE(result.ok) << result.error << "\n" << Report(terminal);
    terminal.Close();
    EXPECT_TRUE(mimbrel::testing::WaitFor([] { return mimbrel::TheTasks().LiveThreads() == 0; })) << "every task ended";
}

// A bad line is shown as a warning when the program loads; after a key the user is back at the
// User Menu and no line of the program ran.
TEST_F(WindowJourneyTest, ABadLineIsWarnedAboutAndNothingRuns)
{
    WindowTerminal terminal(WriteProgram("PRINT \"BEFORE\"\r\nA% = (1 +\r\nPRINT \"AFTER\"\r\n").string());
    ASSERT_TRUE(terminal.RuntimeLoaded());
    terminal.PowerOn();
    const ScriptResult result = Play(terminal, std::string(kRunOnlyProgram) + "until exceeds the number\nkey ENT\nuntil 1.Run Program\nabsent BEFORE\nabsent AFTER\n");
    EXPECT_TRUE(result.ok) << result.error << "\n" << Report(terminal);
}

// Power's right-click entry for the supervisor menu: the password (typed as stars), then the
// menu and its version page, in the window over libtervane.so.
TEST_F(WindowJourneyTest, TheSupervisorMenuOpensWithItsPassword)
{
    const std::string password = QV_FACTORY_SUPERVISOR_PASSWORD;
    if (password.find_first_not_of("0123456789") != std::string::npos)
        GTEST_SKIP() << "the window's keypad types digits only";
    WindowTerminal terminal(WriteProgram("PRINT \"A\"\r\n").string());
    ASSERT_TRUE(terminal.RuntimeLoaded());
    ASSERT_TRUE(terminal.PowerOnHolding("Power on holding FN + 2"));
    const ScriptResult result = Play(terminal, "until Input password\nkey ESC\nrow Input password\ntype " + password +
                                                   "\nrow *****\nkey ENT\nuntil Supervisor Menu\nkey 4\nkey ENT\n"
                                                   "until Version Info.\nuntil Kernel :A00-2.02\n");
    EXPECT_TRUE(result.ok) << result.error << "\n" << Report(terminal);
}

// Closing the window and powering on in a new one is the runtime's power cycle: the contrast
// changed in the system menu of the first window (its key click too) is what the second one shows.
TEST_F(WindowJourneyTest, SystemMenuSettingsSurviveClosingTheWindow)
{
    const fs::path program = WriteProgram("PRINT \"A\"\r\n");
    const std::string openLcdContrast = "until System Menu\nkey 4\nkey ENT\nuntil 1.LCD contrast\nkey 1\nkey ENT\n";
    {
        WindowTerminal terminal(program.string());
        ASSERT_TRUE(terminal.RuntimeLoaded());
        ASSERT_TRUE(terminal.PowerOnHolding("Power on holding FN + 1"));
        const ScriptResult result =
            Play(terminal, openLcdContrast + "until Input Contrast:\ntype 7\nkey ENT\nuntil 5.Key click\nkey 5\n"
                                             "key ENT\nuntil 1.Disable\nkey 1\nkey ENT\nuntil 5.Key click\n");
        ASSERT_TRUE(result.ok) << result.error << "\n" << Report(terminal);
    }
    WindowTerminal terminal(program.string());
    ASSERT_TRUE(terminal.PowerOnHolding("Power on holding FN + 1"));
    const ScriptResult result = Play(terminal, openLcdContrast + "row Current:7\n");
    EXPECT_TRUE(result.ok) << result.error << "\n" << Report(terminal);
}

}  // namespace
}  // namespace e2e
