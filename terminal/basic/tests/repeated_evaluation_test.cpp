// Expressions and assignments run again and again: the first pass reads the tokens (and
// resolves the names), later passes run what the first ones left behind. Every pass must give
// the same values, and an error that first arises on a later pass the same number, line and text.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"

namespace {

// Runs short BASIC programs whose statements execute several times in FOR loops, and compares the
// variables, error number, line and text that come back. ThreePasses turns RepeatCase rows into
// program text and ExpectValue judges the run; LaterError rows carry whole programs that must stop
// partway. Variables are read after a program ends, so checking an earlier pass needs the program
// itself to keep the value.
class RepeatedEvaluationTest : public BasicTest {};

struct RepeatCase {
    // Ends with a newline unless empty, because the FOR line is appended straight after it.
    const char* setup;  // lines before the loop, or ""
    const char* line;   // run on each of three passes; assigns `name`
    const char* name;
    const char* value;  // after the third pass
};

// `after` needs its own newline too, and runs inside the loop on each pass, behind the line under
// test.
std::string ThreePasses(const RepeatCase& c, const std::string& after)
{
    return std::string(c.setup) + "FOR Pass% = 1 TO 3\n" + c.line + "\n" + after + "NEXT\n";
}

void ExpectValue(const RunResult& r, const std::string& name, const char* value, const std::string& program)
{
    EXPECT_EQ(r.error, 0) << program << r.errorText;
    // A name missing from the results reads as empty text, so the check fails with the program
    // shown where at() would throw.
    EXPECT_EQ(r.values.count(name) ? r.values.at(name) : "", value) << program;
}

TEST_F(RepeatedEvaluationTest, EveryPassGivesTheFirstPassValue)
{
    // Several rows pin a grouping. 2^3^2 runs left to right, 8^2 = 64 and not 2^9; since + binds
    // tighter than >>, -8 >> 1 + 15 shifts by 16 and gives -1, not 11. A shift by 33 acts as a
    // shift by 1. Indexes drop their fraction: A%(2.9) and A%(-0.5) read elements 2 and 0, so that
    // sum is 6 + 7 + 5 = 18.
    const RepeatCase cases[] = {
        {"", "R% = 2^3^2", "R%", "64"},
        {"", "R% = -2^2", "R%", "4"},
        {"", "R% = 10-4-3", "R%", "3"},
        {"", "R% = 7 MOD 4*2", "R%", "6"},
        {"", "R% = 1 + 2 * 3 = 7 AND 5 > 4", "R%", "-1"},
        {"Big% = 2147483647\n", "R% = Big% + 1", "R%", "-2147483648"},
        {"Big% = -2147483647\n", "R% = Big% - 2", "R%", "2147483647"},
        {"N% = 46340\n", "R% = N% * N%", "R%", "2147395600"},
        {"N% = -7\n", "R% = N% MOD 2", "R%", "-1"},
        {"N% = -2147483647 - 1\n", "R% = N% MOD -1", "R%", "0"},
        {"N% = 7\n", "R! = N% / 2", "R!", "3.5"},
        {"N% = 31\n", "R! = 2 ^ N%", "R!", "2147483648"},
        {"N% = -1\n", "R% = 2 ^ N%", "R%", "0"},
        {"X! = 2\n", "R! = X! ^ -1", "R!", "0.5"},
        {"N% = 33\n", "R% = 1 << N%", "R%", "2"},
        {"N% = -8\n", "R% = N% >> 1 + (N% >>> 28)", "R%", "-1"},
        {"N% = 12\n", "R% = N% AND 10 OR 1 XOR 3", "R%", "10"},
        {"X! = 3.9\n", "R% = X! AND 7", "R%", "3"},
        {"X! = -3.9\n", "R% = X!", "R%", "-3"},
        {"X! = 4294967301.0\n", "Rv% = X! + 0", "Rv%", "5"},
        {"N% = 1\n", "R% = N% = 1.0", "R%", "-1"},
        {"N% = 1\n", "R% = N% <> 1.000001", "R%", "-1"},
        {"X! = 2.5\n", "R% = X! > 2 AND X! < 3", "R%", "-1"},
        {"N% = 5\n", "R% = NOT N% = -6", "R%", "-1"},
        {"X! = 0.5\n", "R! = -X! * 4 + (1 - X!) / 0.25", "R!", "0"},
        {"N% = 2147483647\n", "R% = -N% - 1", "R%", "-2147483648"},
        {"X! = 0\n", "A% = 2147483647.0 + X!", "A%", "2147483647"},
        {"X! = 0\n", "Nv% = 2147483648.0 + X!", "Nv%", "-2147483648"},
        {"DIM A%(3)\nA%() = 5, 6, 7, 8\n", "R% = A%(1) + A%(3) * 2", "R%", "22"},
        {"DIM A%(3)\nA%() = 5, 6, 7, 8\nI% = 2\n", "R% = A%(I% - 1) + A%(2.9) + A%(-0.5)", "R%", "18"},
        {"DIM M!(2, 3)\nM!(1, 2) = 2.5\n", "R! = M!(1, 2) * 2", "R!", "5"},
        {"DIM F!(2)\nF!(2) = 1.5\nI% = 2\n", "R! = F!(I%) * 2", "R!", "3"},
        {"DIM F!(2)\nI% = 1\n", "F!(I%) = 2.5 : R! = F!(1) + F!(I%)", "R!", "5"},
        {"DIM B% 16\n", "B%!0 = 41 : R% = B%!0 + 1", "R%", "42"},
        {"S$ = \"ab\"\n", "R% = LEN S$ + 1", "R%", "3"},
    };
    for (const RepeatCase& c : cases) {
        // `Same%` tells whether the first pass gave exactly what the last one did.
        const std::string name = c.name;
        // The copy takes the result's type suffix, First! for R!, so saving a float keeps its
        // fraction.
        const std::string first = "First" + name.substr(name.size() - 1);
        // Without the copy, a wrong first pass would be overwritten unseen. In the Same% line the
        // first = assigns and the second compares, giving -1 for equal.
        const std::string program = ThreePasses(c, "IF Pass% = 1 THEN " + first + " = " + c.name + "\n") + "Same% = " + first +
                                    " = " + c.name + "\n";
        const RunResult r = Run(program, {c.name, "Same%"});
        ExpectValue(r, c.name, c.value, program);
        ExpectValue(r, "Same%", "-1", program);
    }
}

TEST_F(RepeatedEvaluationTest, EveryPassAddsToWhatTheLastOneLeft)
{
    // C% -= 2.7 cuts the amount to 2 first, giving 3, 1, -1; cutting each result instead would end
    // at -2. C% = C% + X! cuts after adding: 7, 9, 11. From 2147483646 the sums reach 2147483647,
    // then wrap to -2147483648 and -2147483647.
    const RepeatCase cases[] = {
        {"T! = 1.5 : I% = 3\n", "T! = T! + I% * 2", "T!", "19.5"},
        {"T! = 1.5 : I% = 3\n", "T! = T! - I% / 2", "T!", "-3"},
        {"C% = 5\n", "C% = C% + 1", "C%", "8"},
        {"C% = 5\n", "C% += 2", "C%", "11"},
        {"C% = 5\n", "C% -= 2.7", "C%", "-1"},
        {"C% = 5 : X! = 2.5\n", "C% = C% + X!", "C%", "11"},
        {"C% = 0\n", "C% = 1 + C%", "C%", "3"},
        {"C% = 0\n", "C% = C% * 2 + 1", "C%", "7"},
        {"C% = 2147483646\n", "C% = C% + 1", "C%", "-2147483647"},
        {"A% = 0\n", "A% = A% + 1", "A%", "3"},
        {"DIM A%(3)\nI% = 1\n", "A%(I% + 1) = A%(I% + 1) + 10", "A%(2)", "30"},
        {"DIM A%(3)\nI% = 1\n", "A%(I%) += 2.5", "A%(1)", "6"},
        {"DIM F!(3)\n", "F!(2) = F!(2) - 1.25", "F!(2)", "-3.75"},
        {"DIM A%(3)\nA%() = 5, 6, 7, 8\n", "A%() = A%() + 1 : R% = A%(3)", "R%", "11"},
    };
    for (const RepeatCase& c : cases) {
        const std::string program = ThreePasses(c, "");
        ExpectValue(Run(program, {c.name}), c.name, c.value, program);
    }
}

struct LaterError {
    const char* program;
    int error;
    // Counted from 1 within `program`.
    int line;
    const char* text;
};

TEST_F(RepeatedEvaluationTest, AnErrorOnALaterPassIsTheOneTheFirstPassWouldRaise)
{
    // The failing value comes up after a pass that succeeds. X% * X% is 46340 squared, 2147395600,
    // and then 46341 squared, 2147488281, past the largest integer 2147483647. The rows with a
    // wrong number of indexes hide the reference behind IF K% = 2, so its line has already run
    // once when the reference is first evaluated.
    const LaterError cases[] = {
        {"D% = 2\nFOR K% = 1 TO 3\nD% = D% - 1\nR% = 7 MOD D%\nNEXT\n", 55, 4, "Division by zero"},
        {"D% = 2\nFOR K% = 1 TO 3\nD% = D% - 1\nR! = 7 / D%\nNEXT\n", 55, 4, "Division by zero"},
        {"X! = 2\nFOR K% = 1 TO 3\nX! = X! - 1\nR! = 7.5 / X!\nNEXT\n", 55, 4, "Division by zero"},
        {"X% = 46339\nFOR K% = 1 TO 3\nX% = X% + 1\nR% = X% * X%\nNEXT\n", 58, 4, "Number is out of range"},
        {"FOR K% = 1 TO 3\nA% = 2 ^ (29 + K%)\nNEXT\n", 58, 2, "Number is out of range"},
        // A static integer variable (A% to Z%) refuses a float past the integer range.
        {"X! = 0\nFOR K% = 1 TO 3\nX! = X! + 2147483647\nR% = X!\nNEXT\n", 58, 4, "Number is out of range"},
        {"DIM A%(1)\nFOR K% = 1 TO 3\nR% = A%(K%) + 1\nNEXT\n", 28, 3,
         "Array index value of 2 is out of range in reference to 'A%()'"},
        {"DIM A%(1)\nFOR K% = 0 TO 3\nA%(K%) = 1\nNEXT\n", 28, 3,
         "Array index value of 2 is out of range in reference to 'A%()'"},
        {"DIM A%(1, 1)\nFOR K% = 0 TO 3\nA%(1, K%) = A%(K%, 1)\nNEXT\n", 28, 3,
         "Array index value of 2 is out of range in reference to 'A%()'"},
        {"DIM A%(1)\nFOR K% = 1 TO 3\nIF K% = 2 THEN R% = A%(1, 1)\nNEXT\n", 29, 3,
         "Number of array indexes in reference to 'A%()' is wrong"},
        {"DIM A%(1, 1)\nJ% = 1\nFOR K% = 1 TO 3\nIF K% = 2 THEN R% = A%(J%)\nNEXT\n", 29, 4,
         "Number of array indexes in reference to 'A%()' is wrong"},
        {"DIM F!(1)\nFOR K% = 1 TO 3\nR! = F!(K%) * 2\nNEXT\n", 28, 3,
         "Array index value of 2 is out of range in reference to 'F!()'"},
        {"DIM F!(1)\nFOR K% = 0 TO 3\nF!(K%) = 1\nNEXT\n", 28, 3,
         "Array index value of 2 is out of range in reference to 'F!()'"},
    };
    for (const LaterError& c : cases) {
        const RunResult r = Run(c.program);
        EXPECT_EQ(r.error, c.error) << c.program;
        EXPECT_EQ(r.erl, c.line) << c.program;
        EXPECT_EQ(r.errorText, c.text) << c.program;
    }
}

TEST_F(RepeatedEvaluationTest, AnIntegerPowerPastTheIntegerRangeTurnsFloatOnAnyPass)
{
    // 2^30 is an integer, 2^31 and 2^32 are floats that a plain integer variable truncates.
    const RunResult r = Run("FOR K% = 1 TO 3\nNv% = 2 ^ (29 + K%)\nX! = 2 ^ (29 + K%)\nNEXT\n", {"Nv%", "X!"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    // The low 32 bits of the third pass's 2^32 are all zero, and those are what the integer keeps.
    EXPECT_EQ(r.values.at("Nv%"), "0");
    EXPECT_EQ(r.values.at("X!"), "4294967296");
}

TEST_F(RepeatedEvaluationTest, AProgramRunAfterAnotherOfTheSameShapeGetsItsOwnResults)
{
    // The same layout byte for byte but for one constant: nothing of the first run may serve the
    // second.
    const RunResult first = Run("FOR Pass% = 1 TO 3\nTotal% = Pass% + 2\nIF Total% > 4 THEN Hit% = 1\nNEXT\n", {"Total%", "Hit%"});
    // The totals pass their thresholds on the third pass: 3, 4, 5 against 4, and 8, 9, 10 against
    // 9. A leftover constant 2 would give 5 here and leave Hit% unset.
    const RunResult second = Run("FOR Pass% = 1 TO 3\nTotal% = Pass% + 7\nIF Total% > 9 THEN Hit% = 2\nNEXT\n", {"Total%", "Hit%"});
    EXPECT_EQ(first.values.at("Total%"), "5");
    EXPECT_EQ(first.values.at("Hit%"), "1");
    EXPECT_EQ(second.values.at("Total%"), "10");
    EXPECT_EQ(second.values.at("Hit%"), "2");
}

TEST_F(RepeatedEvaluationTest, AConditionOfOneVariableIsReadWhereverItsCompiledFormEnds)
{
    // The compiled forms of a run lie end to end: each group below adds eight operations, its
    // condition's ending the group's first three, so one of the conditions ends exactly where
    // the room for them ends, whatever room earlier runs left.
    std::string program = "W% = 0\nX% = X% + 1\n";
    // A% is never assigned, so no condition holds and Z% must stay 0.
    for (int i = 0; i < 300; ++i) program += "IF A% THEN Z% = 1\nX% = X% + 1\nW% = 1\n";
    const RunResult r = Run(program, {"X%", "Z%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("X%"), "301");
    EXPECT_EQ(r.values.at("Z%"), "0");
}

TEST_F(RepeatedEvaluationTest, AnArrayElementIsReadAsItIsNow)
{
    // The whole array is refilled on each pass, so the last read is 30 + 1; an element value kept
    // from the first pass would give 11.
    const RunResult r = Run("DIM A%(2)\nFOR K% = 1 TO 3\nA%() = K% * 10\nR% = A%(1) + 1\nNEXT\n", {"R%"});
    EXPECT_EQ(r.values.at("R%"), "31");
}

TEST_F(RepeatedEvaluationTest, NestingAtTheOperatorStackLimitWorksOnEveryPassAndOneMoreLevelFails)
{
    // Each "1 + 2 * (" holds two entries of the operator stack while its parentheses are read.
    std::string nine = "R% = ";
    std::string ten = "R% = ";
    // Nine levels take 18 entries and ten take 20, which puts the limit between the two programs.
    for (int i = 0; i < 9; ++i) nine += "1 + 2 * (";
    for (int i = 0; i < 10; ++i) ten += "1 + 2 * (";
    nine += "K%" + std::string(9, ')');
    ten += "K%" + std::string(10, ')');
    const RunResult fits = Run("FOR K% = 1 TO 3\n" + nine + "\nNEXT\n", {"R%"});
    EXPECT_EQ(fits.error, 0) << fits.errorText;
    // Each level turns x into 1 + 2x, so nine give 512 * K% + 511: with K% = 3, 1536 + 511.
    EXPECT_EQ(fits.values.at("R%"), "2047");
    const RunResult overflows = Run("FOR K% = 1 TO 3\n" + ten + "\nNEXT\n", {"R%"});
    EXPECT_EQ(overflows.error, 93);
    EXPECT_EQ(overflows.erl, 2);
}

TEST_F(RepeatedEvaluationTest, NextStepsTheLoopItNamesAndNoOther)
{
    // Stepping past the largest integer wraps I% to -2147483648, which is below the limit again,
    // so a plain compare after the step would loop on; N% = 2 shows that the loop ended. NEXT K%,
    // J% closes the inner loop, then the outer one: 3 * 2 = 6 additions to M%.
    const RunResult r = Run("FOR I% = 2147483646 TO 2147483647\nN% = N% + 1\nNEXT I%\n"
                            "FOR J% = 1 TO 3 : FOR K% = 1 TO 2 : M% += 1 : NEXT K%, J%\n",
                            {"N%", "I%", "M%", "J%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("N%"), "2");
    EXPECT_EQ(r.values.at("I%"), "-2147483648");
    EXPECT_EQ(r.values.at("M%"), "6");
    EXPECT_EQ(r.values.at("J%"), "4");
    // NEXT I% arrives while the J% loop is the innermost one open, and must fail rather than step
    // the outer loop.
    const RunResult wrong = Run("FOR I% = 1 TO 3\nFOR J% = 1 TO 3\nNEXT I%\nNEXT\n");
    EXPECT_EQ(wrong.error, 54);
}

}  // namespace
