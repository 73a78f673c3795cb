// Control statements run as programs: IF chains, loops, EXIT, jumps, SUBs, and the errors of
// unbalanced blocks.
#include <gtest/gtest.h>

#include "basic_fixture.h"

namespace {

// The programs leave a trace in variables, a growing string or a counter, and the tests compare it
// after the run. The order and number of the steps taken can be read from the final value alone.
class ControlTest : public BasicTest {};

// The inner loop passes over the same lines twice, so the second pass meets whatever the first one
// rewrote. n% = 1 gives "aa" and n% = 2 gives "bb"; n% = 3 gives "cd" on pass 1 and "d" on pass 2.
// The doubled space in one END IF checks that both spellings close the block.
TEST_F(ControlTest, AnIfChainRunsExactlyOneBranchAlsoFromTheRewrittenTokens)
{
    const RunResult r = Run(
        "Trace$ = \"\"\n"
        "FOR n% = 1 TO 3\n"
        "FOR pass% = 1 TO 2\n"
        "IF n% = 1 THEN\n"
        "Trace$ = Trace$ + \"a\"\n"
        "ELSE IF n% = 2 THEN\n"
        "Trace$ = Trace$ + \"b\"\n"
        "ELSE\n"
        "IF pass% = 1 THEN\n"
        "Trace$ = Trace$ + \"c\"\n"
        "END  IF\n"
        "Trace$ = Trace$ + \"d\"\n"
        "END IF\n"
        "NEXT pass%\n"
        "NEXT n%\n",
        {"Trace$"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("Trace$"), "aabbcdd");
}

TEST_F(ControlTest, SingleLineIfWithThenElseAndLineNumbers)
{
    const RunResult r = Run(
        "10 A% = 0\n"
        "20 IF A% = 0 THEN B% = 1 ELSE B% = 2\n"
        "30 IF A% THEN 50 ELSE 60\n"
        "40 END\n"
        "50 C% = 50 : END\n"
        "60 C% = 60\n",
        {"B%", "C%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("B%"), "1");
    EXPECT_EQ(r.values.at("C%"), "60");
}

// Only a false condition has to search for the END IF to jump to. A true one simply runs on into
// its block, so the missing end goes unnoticed.
TEST_F(ControlTest, ABlockIfWithoutEndIfFailsOnlyWhenFalse)
{
    const RunResult whenFalse = Run("A% = 0\nIF A% THEN\nB% = 1\n");
    EXPECT_EQ(whenFalse.error, 45);
    EXPECT_EQ(whenFalse.errorText, "Cannot find matching 'ENDIF' for this 'IF' or 'ELSE'");
    const RunResult whenTrue = Run("A% = 1\nIF A% THEN\nB% = 1\n", {"B%"});
    EXPECT_EQ(whenTrue.error, 0);
    EXPECT_EQ(whenTrue.values.at("B%"), "1");
}

// The limit is tested at NEXT, so FOR 5 TO 1 still runs its body once. The step is added before
// that test, which leaves j% at 0 after counting 3, 2, 1. Sum! is 0.5 + 1 + 1.5 + 2 = 5, and NEXT
// b%, a% closes both loops after 3 * 4 = 12 rounds.
TEST_F(ControlTest, ForLoops)
{
    const RunResult r = Run(
        "Once% = 0\n"
        "FOR i% = 5 TO 1\n"
        "Once% += 1\n"
        "NEXT\n"
        "Down% = 0\n"
        "FOR j% = 3 TO 1 STEP -1\n"
        "Down% = Down% * 10 + j%\n"
        "NEXT j%\n"
        "Sum! = 0\n"
        "FOR x! = 0.5 TO 2 STEP 0.5\n"
        "Sum! = Sum! + x!\n"
        "NEXT\n"
        "Pairs% = 0\n"
        "FOR a% = 1 TO 3 : FOR b% = 1 TO 4\n"
        "Pairs% += 1\n"
        "NEXT b%, a%\n",
        {"Once%", "Down%", "j%", "Sum!", "Pairs%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("Once%"), "1");
    EXPECT_EQ(r.values.at("Down%"), "321");
    EXPECT_EQ(r.values.at("j%"), "0");
    EXPECT_EQ(r.values.at("Sum!"), "5");
    EXPECT_EQ(r.values.at("Pairs%"), "12");
}

TEST_F(ControlTest, ForLoopsEndWhereTheStepLeavesTheIntegerRange)
{
    // The step would carry the variable past 2147483647 (or below -2147483648) and round to the
    // other end, where every limit lies ahead again: the loop ends instead.
    const RunResult r = Run(
        "Up% = 0\n"
        "FOR i% = 2147483640 TO 2147483647\n"
        "Up% += 1\n"
        "NEXT\n"
        "Down% = 0\n"
        "FOR j% = -2147483640 TO -2147483648 STEP -3\n"
        "Down% += 1\n"
        "NEXT\n"
        "Big% = 0\n"
        "FOR k% = 0 TO 2147483647 STEP 1073741824\n"
        "Big% += 1\n"
        "NEXT\n",
        {"Up%", "Down%", "Big%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    // From ...640 to ...647 inclusive makes 8 rounds. Downwards, ...640, ...643 and ...646 fit and
    // the next step would leave the range, so 3. The big step visits 0 and 1073741824, and its
    // next value would be 2147483648, one too many, so 2.
    EXPECT_EQ(r.values.at("Up%"), "8");
    EXPECT_EQ(r.values.at("Down%"), "3");
    EXPECT_EQ(r.values.at("Big%"), "2");
}

TEST_F(ControlTest, ARestartThatIsSkippedIsWalkedOverAsOneByte)
{
    // Each form makes a walker pass over RESTART without running it; the program goes on.
    const char* const programs[] = {
        "IF 0 THEN RESTART\nA% = 1\n",
        "IF 0 THEN\nRESTART\nEND IF\nA% = 1\n",
        "WHILE 0\nRESTART\nWEND\nA% = 1\n",
        "FOR i% = 1 TO 2\nEXIT\nRESTART\nNEXT\nA% = 1\n",
        "Here: RESTART\nA% = 1\n",
    };
    for (const char* program : programs) {
        const RunResult r = Run(program, {"A%"});
        EXPECT_EQ(r.error, 0) << program << ": " << r.errorText;
        EXPECT_EQ(r.values.count("A%") ? r.values.at("A%") : "", "1") << program;
    }
}

// A WHILE that is false at first must count the loops nested in it to find its own WEND. Stopping
// at the first WEND would resume in front of the second one, outside any loop, and raise error 51.
// Inner% adds up 1 + 2 + 3 = 6.
TEST_F(ControlTest, WhileLoopsSkipNestedLoopsWhenFalseAtFirst)
{
    const RunResult r = Run(
        "Count% = 0\n"
        "Never% = 0\n"
        "WHILE Count% < 5\n"
        "Count% += 1\n"
        "WEND\n"
        "WHILE 0\n"
        "WHILE 1\n"
        "Never% = 1\n"
        "WEND\n"
        "WEND\n"
        "Inner% = 0\n"
        "k% = 0\n"
        "WHILE k% < 3\n"
        "k% += 1\n"
        "m% = 0\n"
        "WHILE m% < k%\n"
        "m% += 1 : Inner% += 1\n"
        "WEND\n"
        "WEND\n",
        {"Count%", "Never%", "Inner%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("Count%"), "5");
    EXPECT_EQ(r.values.at("Never%"), "0");
    EXPECT_EQ(r.values.at("Inner%"), "6");
}

// EXIT comes at i% = 2, so each of the three rounds makes two steps, 6 in all; had it left the
// WHILE as well, Rounds% would stop at 1. The second loop leaves from inside a block IF.
TEST_F(ControlTest, ExitLeavesOnlyTheInnermostLoop)
{
    const RunResult r = Run(
        "Rounds% = 0\n"
        "Steps% = 0\n"
        "WHILE Rounds% < 3\n"
        "Rounds% += 1\n"
        "FOR i% = 1 TO 10\n"
        "Steps% += 1\n"
        "IF i% = 2 THEN EXIT\n"
        "NEXT\n"
        "WEND\n"
        "w% = 0\n"
        "WHILE 1\n"
        "w% += 1\n"
        "IF w% = 4 THEN\n"
        "EXIT\n"
        "END IF\n"
        "WEND\n",
        {"Rounds%", "Steps%", "w%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("Rounds%"), "3");
    EXPECT_EQ(r.values.at("Steps%"), "6");
    EXPECT_EQ(r.values.at("w%"), "4");
}

// Early adds "e", and each call of Late adds "l" and then "e" through its own GOSUB, giving
// "elele". Late is defined with empty brackets but called without them, and ends in RETURN where
// Early ends in END SUB. The END before the definitions keeps the run from falling into them.
TEST_F(ControlTest, GosubReturnAndSubsDefinedBeforeAndAfterTheCall)
{
    const RunResult r = Run(
        "Log$ = \"\"\n"
        "GOSUB Early\n"
        "GOSUB Late\n"
        "GOSUB Late\n"
        "END\n"
        "SUB Early\n"
        "Log$ = Log$ + \"e\"\n"
        "END SUB\n"
        "SUB Late()\n"
        "Log$ = Log$ + \"l\"\n"
        "GOSUB Early\n"
        "RETURN\n",
        {"Log$"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("Log$"), "elele");

    const RunResult numbered = Run(
        "10 GOSUB 100\n"
        "20 GOSUB 100\n"
        "30 END\n"
        "100 N% += 1\n"
        "110 RETURN\n",
        {"N%"});
    EXPECT_EQ(numbered.error, 0) << numbered.errorText;
    // N% is a static integer, so the 2 relies on it being 0 when the run starts.
    EXPECT_EQ(numbered.values.at("N%"), "2");
}

// ON with 0 calls nothing and raises no error, so the four rounds leave "123". ON 2 GOTO then
// lands on Second and passes over the "F".
TEST_F(ControlTest, GotoLabelsAndComputedOn)
{
    const RunResult r = Run(
        "Log$ = \"\"\n"
        "FOR i% = 0 TO 3\n"
        "ON i% GOSUB One, Two, Three\n"
        "NEXT\n"
        "GOTO Done\n"
        "Log$ = Log$ + \"never\"\n"
        "Done:\n"
        "ON 2 GOTO First, Second\n"
        "First:\n"
        "Log$ = Log$ + \"F\"\n"
        "Second:\n"
        "Log$ = Log$ + \"S\"\n"
        "END\n"
        "SUB One\n"
        "Log$ = Log$ + \"1\"\n"
        "END SUB\n"
        "SUB Two\n"
        "Log$ = Log$ + \"2\"\n"
        "END SUB\n"
        "SUB Three\n"
        "Log$ = Log$ + \"3\"\n"
        "END SUB\n",
        {"Log$"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("Log$"), "123S");
}

// The texts are compared whole, line break included, and the single key wait shows that each error
// is reported exactly once. In the fifth case the WHILE is the innermost block, so NEXT does not
// reach over it to the FOR. In the third the true branch runs into ELSE, which then needs the
// missing END IF. ON refuses -1, unlike 0.
TEST_F(ControlTest, ErrorsOfUnbalancedBlocksAndBadJumps)
{
    struct Case {
        const char* program;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {"WHILE 0\nA% = 1\n", 46, "Cannot find 'ENDWHILE' matching this 'WHILE'"},
        {"WEND\n", 51, "Not in a 'WHILE' loop"},
        {"IF 1 THEN\nA% = 1\nELSE\nB% = 2\n", 45, "Cannot find matching 'ENDIF' for this 'IF' or 'ELSE'"},
        {"NEXT\n", 53, "Not in a 'FOR' loop"},
        {"FOR i% = 1 TO 2\nWHILE 1\nNEXT\nWEND\n", 53, "Not in a 'FOR' loop"},
        {"FOR i% = 1 TO 2\nNEXT j%\n", 54, "Variable after 'NEXT' is not the control variable of the current 'FOR' loop"},
        {"FOR i% = 1 2\n", 49, "'TO' missing"},
        {"FOR i% = 1 TO 2 STEP 0\n", 6, "Silly!"},
        {"FOR S$ = 1 TO 2\n", 67, "Type mismatch: \nnumeric variable wanted"},
        {"RETURN\n", 82, "RETURN encountered outside a subroutine"},
        {"END SUB\n", 85, "ENDPROC encountered outside a PROC"},
        {"GOSUB Nowhere\n", 15, "Cannot find function 'FNNowhere'"},
        {"10 GOTO 99\n", 12, "Cannot find line 99"},
        {"A% = -1\nON A% GOTO One\nOne:\n", 59, "'ON' statement index value of -1 is out of range"},
        {"SUB Fn_A\nA% = 1\n", 130, "The interpreter has gone wrong at line 171 in statement"},
        {"GOSUB Fn_B\nEND\nSUB Fn_B(x%)\nEND SUB\n", 50, "',' or ')' expected"},
        {"= 3\n", 86, "'=' (function return) encountered outside a function"},
        {"IF \"a\" THEN A% = 1\n", 63, "Type mismatch: \nnumber wanted"},
    };
    for (const Case& c : cases) {
        const RunResult r = Run(c.program);
        EXPECT_EQ(r.error, c.error) << c.program;
        EXPECT_EQ(r.errorText, c.text) << c.program;
        EXPECT_EQ(r.keyWaits, 1) << c.program;
    }
}

// The long name matters: Skipped% exists only if its assignment ran, while a two-character name
// would be present in any case.
TEST_F(ControlTest, OnZeroSkipsTheRestOfItsLine)
{
    const RunResult r = Run("A% = 0\nON A% GOTO Away : Skipped% = 1\nC% = 1\nAway:\n", {"Skipped%", "C%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.count("Skipped%"), 0u);
    EXPECT_EQ(r.values.at("C%"), "1");
}

// Each GOSUB keeps a return position that no RETURN ever takes back, so the stack must run out;
// the run has to end in an ordinary error.
TEST_F(ControlTest, EndlessGosubEndsWithStackOverflowNotACrash)
{
    const RunResult r = Run("Again:\nGOSUB Again\n");
    EXPECT_EQ(r.error, 92);
    EXPECT_EQ(r.errorText, "Arithmetic stack overflow");
}

// Covers WAIT with and without brackets. Only the program going on is checked, not the time that
// passed.
TEST_F(ControlTest, WaitPausesInFiveMillisecondSteps)
{
    const RunResult r = Run("WAIT 2\nWAIT(1)\nA% = 1\n", {"A%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("A%"), "1");
}

}  // namespace
