// The structure checker finds each kind of broken program text.
#include "structure_check.h"

#include <gtest/gtest.h>

using namespace gentest;

// Feeds short hand-written programs to CheckBlocks and CheckProgram and compares the reports.
// Broken texts are matched by the start of the message only, so the line number and quoted line
// that follow need not be repeated. Sound texts stand among the broken ones to show that correct
// nesting, real labels and quoted keywords are not reported.
TEST(StructureCheck, FindsEachKindOfBrokenText)
{
    struct Case {
        const char* text;
        const char* problem;  // the start of the report; "" when sound
    };
    const Case cases[] = {
        {"IF A THEN\r\nFOR I = 1 TO 2\r\nNEXT\r\nELSE IF B THEN\r\nELSE\r\nEND IF\r\n", ""},
        {"IF A THEN\r\n", "unclosed IF"},
        {"WHILE A\r\nEND IF\r\n", "END IF without IF"},
        {"IF A THEN\r\nWEND\r\n", "WEND without WHILE"},
        {"FOR I = 1 TO 3\r\n", "unclosed FOR"},
        {"NEXT I\r\n", "NEXT without FOR"},
        {"IF A THEN\r\nELSE\r\nELSE\r\nEND IF\r\n", "ELSE after ELSE"},
        {"ELSE\r\n", "ELSE outside IF"},
        {"IF A\r\n", "IF without THEN"},
        {"SUB A\r\nIF B THEN\r\nEND SUB\r\n", "END SUB without SUB"},
        {"SUB A\r\nSUB B\r\n", "SUB inside a block"},
        {"GOTO L1\r\n", "GOTO to a label that does not exist"},
        {"L1:\r\nGOTO L1\r\n", ""},
        {"L1:\r\nL1:\r\n", "label defined twice"},
        {"SUB A\r\nL1:\r\nEND SUB\r\nSUB B\r\nGOTO L1\r\nEND SUB\r\n", "GOTO to a label of another routine"},
        {"Qel_Print$ = \"GOTO X\"\r\n", ""},
        {"A = 1\r\nB = 2", "last line without CR LF"},
        {"A = 1\nB = 2\r\n", "lone CR or LF"},
    };
    for (const Case& c : cases) {
        const std::string problem = CheckBlocks(c.text);
        // Cuts the report to the length of the expected start. For a sound text this compares
        // nothing with nothing, which is why the next check is needed.
        EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << c.text;
        EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << c.text;
    }
}

TEST(StructureCheck, AProgramCallsOnlyItsOwnRoutines)
{
    EXPECT_EQ(CheckProgram("GOSUB FN_A\r\nEND\r\nSUB FN_A\r\nEND SUB\r\n"), "");
    // rfind with position 0 gives 0 only when the report begins with this text.
    EXPECT_EQ(CheckProgram("GOSUB FN_B\r\nSUB FN_A\r\nEND SUB\r\n").rfind("GOSUB of a routine", 0), 0u);
    // The call stands behind the timer's closing parenthesis and must still be found; no SUB FN_T
    // exists, so it is reported.
    EXPECT_EQ(CheckProgram("ON TIMER(2,50) GOSUB FN_T\r\n").rfind("GOSUB of a routine", 0), 0u);
}
