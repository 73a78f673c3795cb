// Event traps in the running terminal: programs started from Run Program take ESC, FN + digit,
// timer and barcode events from the keypad, the clock and the scan button, and show on the
// screen what their handlers did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "basic_fixture.h"
#include "devicewindow/device/key_table.h"
#include "terminal/basic/basic_event_traps.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_result.h"

namespace {

using namespace std::chrono_literals;

// A program run on the terminal as a user runs it: copied at power-on, chosen in Run Program.
class TrapProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        terminal.Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(pcDir, ignored);
    }

    void Start(const std::string& program)
    {
        std::filesystem::create_directories(pcDir);
        const auto path = pcDir / "traps.bas";
        std::ofstream(path, std::ios::binary) << program;
        terminal.Boot(path.string());
        ASSERT_TRUE(WaitFor("  User Menu")) << Screen();
        Keys("ENT");
        ASSERT_TRUE(WaitFor("  Select Prog.")) << Screen();
        Keys("ENT");
    }

    bool WaitFor(const std::string& text, std::chrono::milliseconds most = 10s) const
    {
        return terminal.WaitForText(text, most);
    }

    void Keys(const std::string& names)
    {
        std::string error;
        ASSERT_TRUE(terminal.PressKeys(names, &error)) << error;
    }

    std::string Screen() const { return terminal.ScreenDump(); }

    HeadlessTerminal terminal;
    std::filesystem::path pcDir = std::filesystem::temp_directory_path() /
                                  ("qv_traps_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Programs end by showing their result and waiting for ENT, so the screen can be read.
constexpr const char kShowAndWait[] =
    "OFF ALL\n"
    "WHILE INKEY$ <> CHR$(13)\n"
    "WAIT(2)\n"
    "WEND\n"
    "END\n";

TEST_F(TrapProgramTest, EscAndFnDigitRunTheirHandlersAndComeBack)
{
    Start(std::string("ON ESC GOSUB OnEsc\n"
                      "ON KEY(3) GOSUB OnKey3\n"
                      "PRINT \"READY\"\n"
                      "WHILE E% = 0 OR K% = 0\n"
                      "WAIT(2)\n"
                      "N% = N% + 1\n"
                      "WEND\n"
                      "PRINT \"E\" + STR$(E%) + \" K\" + STR$(K%) + \" L\" + STR$(N% > 0)\n") +
          kShowAndWait +
          "SUB OnEsc\n"
          "E% = E% + 1\n"
          "RETURN\n"
          "SUB OnKey3\n"
          "K% = K% + 1\n"
          "END SUB\n");
    ASSERT_TRUE(WaitFor("READY")) << Screen();
    Keys("ESC FN 3");
    // Each handler ran once and the loop went on where they interrupted it.
    EXPECT_TRUE(WaitFor("E1 K1 L-1")) << Screen();
    Keys("ENT");
}

TEST_F(TrapProgramTest, TheGeneratedClockTimerFiresEverySecondUntilSwitchedOff)
{
    // The handler returns into a loop written on one line, which it ends.
    Start(std::string("ON TIMER(2,50) GOSUB FN_TIMECLOCK\n"
                      "PRINT \"READY\"\n"
                      "WHILE T% < 2 : WEND\n"
                      "OFF TIMER(2)\n"
                      "WAIT(150)\n"
                      "PRINT \"T\" + STR$(T%)\n") +
          kShowAndWait +
          "SUB FN_TIMECLOCK\n"
          "T% = T% + 1\n"
          "PRINT \"TICK\" + STR$(T%)\n"
          "END SUB\n");
    ASSERT_TRUE(WaitFor("TICK1")) << Screen();
    ASSERT_TRUE(WaitFor("TICK2")) << Screen();
    // Nothing fires after OFF TIMER(2).
    EXPECT_TRUE(WaitFor("T2")) << Screen();
    Keys("ENT");
}

TEST_F(TrapProgramTest, AScannedBarcodeRunsTheReaderHandler)
{
    Start(std::string("ENABLE READER(1)\n"
                      "ON READER(1) GOSUB OnScan\n"
                      "PRINT \"READY\"\n"
                      "WHILE R% = 0 : WAIT(2) : WEND\n"
                      "PRINT \"SCANNED\" + STR$(R%)\n") +
          kShowAndWait +
          "SUB OnScan\n"
          "R% = R% + 1\n"
          "RETURN\n");
    ASSERT_TRUE(WaitFor("READY")) << Screen();
    ASSERT_TRUE(terminal.Scan("4711"));
    ASSERT_TRUE(WaitFor("SCANNED1")) << Screen();
    EXPECT_EQ(std::string(SDK_CodeBuf), "4711");
    Keys("ENT");
}

TEST_F(TrapProgramTest, LockHoldsAnEventUntilUnlockAndDropsTheRest)
{
    Start(std::string("ON ESC GOSUB OnEsc\n"
                      "LOCK\n"
                      "PRINT \"LOCKED\"\n"
                      "G$ = \"\"\n"
                      "WHILE LEN(G$) = 0\n"
                      "G$ = INKEY$\n"
                      "WAIT(2)\n"
                      "WEND\n"
                      "A$ = G$ + A$ + \"U\"\n"
                      "UNLOCK\n"
                      "A$ = A$ + \"A\"\n"
                      "WAIT(40)\n"
                      "PRINT A$ + STR$(E%)\n") +
          kShowAndWait +
          "SUB OnEsc\n"
          "A$ = A$ + \"E\"\n"
          "E% = E% + 1\n"
          "RETURN\n");
    ASSERT_TRUE(WaitFor("LOCKED")) << Screen();
    Keys("ESC ESC ESC 5");
    // ESC belongs to the trap, never to INKEY$; held while locked, run once after UNLOCK, back at
    // the statement after UNLOCK.
    EXPECT_TRUE(WaitFor("5UEA1")) << Screen();
    Keys("ENT");
}

TEST_F(TrapProgramTest, EventsDuringTheHandlerRunItExactlyOnceMore)
{
    Start(std::string("ON ESC GOSUB OnEsc\n"
                      "PRINT \"READY\"\n"
                      "WHILE E% < 2\n"
                      "WAIT(2)\n"
                      "WEND\n"
                      "WAIT(40)\n"
                      "PRINT \"RUNS\" + STR$(E%)\n") +
          kShowAndWait +
          "SUB OnEsc\n"
          "E% = E% + 1\n"
          "IF E% = 1 THEN\n"
          "PRINT \"IN\"\n"
          "WHILE INKEY$ <> \"5\"\n"
          "WAIT(2)\n"
          "WEND\n"
          "END IF\n"
          "RETURN\n");
    ASSERT_TRUE(WaitFor("READY")) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("IN")) << Screen();
    Keys("ESC ESC ESC 5");
    EXPECT_TRUE(WaitFor("RUNS2")) << Screen();
    Keys("ENT");
}

TEST_F(TrapProgramTest, TrapsReadyInOnePollRunFromTheHighestAndReturnToTheInterruptedLine)
{
    // The one-line FOR loop does not poll: ESC taken by INKEY$ waits for the line end, where
    // timer 2 is due as well.
    Start(std::string("ON ESC GOSUB OnEsc\n"
                      "ON TIMER(2,1) GOSUB OnTimer\n"
                      "PRINT \"READY\"\n"
                      "FOR I% = 0 TO 0 : WAIT(2) : I% = INKEY$ <> \"5\" : NEXT\n"
                      "A$ = A$ + \"M\"\n"
                      "PRINT \"ORDER \" + A$\n") +
          kShowAndWait +
          "SUB OnEsc\n"
          "A$ = A$ + \"E\"\n"
          "RETURN\n"
          "SUB OnTimer\n"
          "OFF TIMER(2)\n"
          "A$ = A$ + \"T\"\n"
          "RETURN\n");
    ASSERT_TRUE(WaitFor("READY")) << Screen();
    Keys("ESC 5");
    EXPECT_TRUE(WaitFor("ORDER TEM")) << Screen();
    Keys("ENT");
}

TEST_F(TrapProgramTest, OffFormsDisarmOnlyTheirTrap)
{
    Start(std::string("ON ESC GOSUB Bad\n"
                      "ON KEY(1) GOSUB Bad\n"
                      "ON KEY(2) GOSUB Good\n"
                      "ON TIMER(1,1) GOSUB Bad\n"
                      "ON READER(1) GOSUB Bad\n"
                      "ON COM(1) GOSUB Bad\n"
                      "OFF ESC\n"
                      "OFF KEY(1)\n"
                      "OFF KEY(12)\n"
                      "OFF TIMER(1)\n"
                      "OFF TIMER(0)\n"
                      "OFF READER(1)\n"
                      "OFF COM(1)\n"
                      "PRINT \"READY\"\n"
                      "WHILE INKEY$ <> \"5\"\n"
                      "WAIT(2)\n"
                      "WEND\n"
                      "PRINT \"BAD\" + STR$(B%) + \" GOOD\" + STR$(G%)\n"
                      "ON KEY(2) GOSUB Good\n"
                      "ON TIMER(3,1) GOSUB Bad\n"
                      "OFF ALL\n"
                      "PRINT \"ALL\"\n"
                      "WHILE INKEY$ <> \"5\"\n"
                      "WAIT(2)\n"
                      "WEND\n"
                      "PRINT \"AFTER\" + STR$(B%) + STR$(G%)\n") +
          kShowAndWait +
          "SUB Bad\n"
          "B% = B% + 1\n"
          "RETURN\n"
          "SUB Good\n"
          "G% = G% + 1\n"
          "RETURN\n");
    ASSERT_TRUE(WaitFor("READY")) << Screen();
    Keys("ESC FN 1 FN 2 5");
    ASSERT_TRUE(WaitFor("BAD0 GOOD1")) << Screen();
    ASSERT_TRUE(WaitFor("ALL")) << Screen();
    Keys("FN 2 5");
    EXPECT_TRUE(WaitFor("AFTER01")) << Screen();
    Keys("ENT");
}

TEST_F(TrapProgramTest, ATrapThatNamesNoSubOnlyArmsAndTheProgramGoesOnWhereItWas)
{
    // Without a bound the search for the SUB would run on into the GOSUB after END.
    Start(std::string("ON TIMER(1,1)\n"
                      "PRINT \"READY\"\n"
                      "FOR I% = 1 TO 20\n"
                      "WAIT(2)\n"
                      "N% = N% + 1\n"
                      "NEXT\n"
                      "PRINT \"N\" + STR$(N%) + \" B\" + STR$(B%)\n") +
          kShowAndWait +
          "GOSUB Bad\n"
          "SUB Bad\n"
          "B% = B% + 1\n"
          "RETURN\n");
    EXPECT_TRUE(WaitFor("N20 B0")) << Screen();
    Keys("ENT");
}

// The statement loop alone, on the test's thread. The clock source moves the minute on at every
// read while `advancing` is set, so an armed MINUTE trap fires at every poll.
std::atomic<bool> advancing{false};
std::atomic<int> minute{0};
std::tm MovingClock()
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mday = 1;
    t.tm_min = advancing ? (minute = (minute + 1) % 60) : minute.load();
    return t;
}

class TrapArmingTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        advancing = true;
        Clock_SetSource(&MovingClock);
    }
    void TearDown() override
    {
        Clock_SetSource(nullptr);
        BasicTest::TearDown();
    }
};

TEST_F(TrapArmingTest, TheMovingClockFiresAnArmedMinuteTrapAtTheNextLineEnd)
{
    RunResult r = Run("ON MINUTE GOSUB H\nA% = 1\nA% = A% + 1\nEND\nSUB H\nOFF MINUTE : X% = 7 : RETURN\n", {"A%", "X%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["A%"], "2");
    EXPECT_EQ(r.values["X%"], "7");
}

TEST_F(TrapArmingTest, AGotoAfterTheKeywordJumpsAndTheTrapStaysActive)
{
    // No RETURN hands the trap back, so the events of every later line end are not entered.
    RunResult r = Run("ON MINUTE GOTO There\nA% = 1\nThere:\nB% = B% + 1\nB% = B% + 1\nB% = B% + 1\n", {"A%", "B%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["A%"], "0");
    EXPECT_EQ(r.values["B%"], "3");
}

TEST_F(TrapArmingTest, UnderLockOnlyTheFiringSendsTheOnStatementBack)
{
    // The event of line 2's end is held; line 4 runs the same ON statement in the program's own
    // flow and goes on past it instead of jumping back to line 3.
    RunResult r = Run("LOCK\n"
                      "ON MINUTE GOSUB OnMinute\n"
                      "A% = A% + 1\n"
                      "ON MINUTE GOSUB OnMinute\n"
                      "B% = B% + 1\n"
                      "UNLOCK\n"
                      "C% = H%\n"
                      "END\n"
                      "SUB OnMinute\n"
                      "OFF MINUTE : H% = H% + 1 : RETURN\n",
                      {"A%", "B%", "C%", "H%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["A%"], "1");
    EXPECT_EQ(r.values["B%"], "1");
    // Run once by UNLOCK, back at the statement after it.
    EXPECT_EQ(r.values["C%"], "1");
    EXPECT_EQ(r.values["H%"], "1");
}

TEST_F(TrapArmingTest, OutOfRangeArgumentsArmNothingAndTheStatementPassesOn)
{
    // With the tick word standing still a timer armed with 0 ticks, or a key number that ran
    // into the timer traps, would fire at the next line end.
    for (const char* statement : {"ON KEY(12) GOSUB H", "ON KEY(-1) GOSUB H", "ON TIMER(1,0) GOSUB H",
                                  "ON TIMER(1,-5) GOSUB H", "ON TIMER(0,10) GOSUB H", "ON TIMER(6,10) GOSUB H"}) {
        RunResult r = Run(std::string(statement) + "\nA% = 1\nA% = A% + 1\nEND\nSUB H\nHit% = 1 : RETURN\n", {"A%", "Hit%"});
        EXPECT_EQ(r.error, 0) << statement << ": " << r.errorText;
        EXPECT_EQ(r.values["A%"], "2") << statement;
        EXPECT_EQ(r.values.count("Hit%"), 0u) << statement;
    }
}

TEST_F(TrapArmingTest, KeywordsOutsideOnGiveOneAndArmNothing)
{
    // Armed here, MINUTE would send the next poll into the middle of this line.
    RunResult r = Run("A% = ESC + KEY(3) + TIMER(1, 5) + MINUTE + READER(1)\nB% = 2\nB% = B% + 1\n", {"A%", "B%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["A%"], "5");
    EXPECT_EQ(r.values["B%"], "3");
}

TEST_F(TrapArmingTest, ARunEndedByAnErrorLeavesNothingLockedForTheNext)
{
    const RunResult first = Run("LOCK\nA% = 1 / 0\n");
    EXPECT_NE(first.error, 0);
    RunResult second = Run("ON MINUTE GOSUB H\nA% = 1\nEND\nSUB H\nOFF MINUTE : Hit% = 1 : RETURN\n", {"Hit%"});
    EXPECT_EQ(second.error, 0) << second.errorText;
    EXPECT_EQ(second.values["Hit%"], "1");
}

}  // namespace
