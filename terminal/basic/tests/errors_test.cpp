// The error table and reports: texts, severities, ERR/ERL, the report forms on the screen, and
// warnings that let loading go on.
#include <gtest/gtest.h>

#include <algorithm>

#include "basic_fixture.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_run.h"

namespace {

// Checks rows of the error table directly, then runs faulty programs and compares the error
// number, text, line, key waits and screen rows that Run collects. Severity 1 lets loading
// continue, 2 ends the run with a report, and 3 leaves by throwing BasicRunEnd. The last recorded
// error stays readable after the run, which is how a warning from loading can still be the result
// of a program that ended quietly.
class ErrorsTest : public BasicTest {};

// Looks within one row at a time, so a text that wraps onto the next row is not found.
bool ScreenHas(const RunResult& r, const std::string& text)
{
    return std::any_of(r.screen.begin(), r.screen.end(), [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

TEST_F(ErrorsTest, TheTableHoldsEveryRowWithItsSeverityAndErrNumber)
{
    struct Row {
        int number;
        int severity;
        int err;
        const char* message;
    };
    const Row rows[] = {
        {0, 0, 0, "No error"},
        {5, 2, 16, "Syntax error"},
        {42, 1, 9, "Warning: '\"' missing"},
        {63, 2, 6, "Type mismatch: \nnumber wanted"},
        {89, 3, 0, "The interpreter has run out of memory"},
        {92, 3, 0, "Arithmetic stack overflow"},
        {130, 3, 0, "The interpreter has gone wrong at line %d in %s"},
        {136, 1, 0, "Warning: number of '(' in line exceeds the number of ')'"},
        {146, 2, 0, "%s"},
    };
    for (const Row& row : rows) {
        const BasicError& e = bas_error_row(row.number);
        EXPECT_EQ(e.severity, row.severity) << row.number;
        EXPECT_EQ(e.errNumber, row.err) << row.number;
        EXPECT_STREQ(e.message, row.message) << row.number;
    }
    // Valid numbers are therefore 0 to 146; 147 is the first one past the table.
    EXPECT_EQ(kBasErrorRows, 147);
}

TEST_F(ErrorsTest, AnErrorEndsTheRunWithItsReportAndLine)
{
    const RunResult r = Run("A% = 1\nB% = 2\nC% = 1 / 0\nD% = 4\n", {"A%", "D%"});
    EXPECT_EQ(r.error, 55);
    // The program has no line numbers, so the position in the source, 3, is reported.
    EXPECT_EQ(r.erl, 3);
    // ERR has its own numbering: table row 55 gives 18 here.
    EXPECT_EQ(bas_err(), 18);
    EXPECT_EQ(r.values.at("A%"), "1");
    EXPECT_EQ(r.values.at("D%"), "0") << "the run ended at line 3";
    EXPECT_EQ(r.keyWaits, 1);
    EXPECT_TRUE(ScreenHas(r, "Division by zero at")) << ::testing::PrintToString(r.screen);
}

TEST_F(ErrorsTest, ALoadingWarningNamesTheSourceLineAndLoadingGoesOn)
{
    const RunResult r = Run("A% = 1\nB% = (2\nC% = 3\n", {"A%", "C%"});
    EXPECT_EQ(r.error, 136);
    EXPECT_EQ(r.errorText, "Warning: number of '(' in line exceeds the number of ')'");
    // The warning came from loading, not from a running line, so there is no error line.
    EXPECT_EQ(r.erl, 0);
    EXPECT_EQ(r.keyWaits, 1);
    EXPECT_TRUE(ScreenHas(r, "[Line 2]")) << ::testing::PrintToString(r.screen);
    // The flagged line has no number, so it became END: the run stops there quietly.
    EXPECT_EQ(r.values.at("A%"), "1");
    EXPECT_EQ(r.values.at("C%"), "0");
}

TEST_F(ErrorsTest, AFailedNumberedLineRaisesItsErrorWhenRun)
{
    const RunResult r = Run("10 A% = 1\n20 B% = (2\n30 C% = 3\n", {"A%", "C%"});
    EXPECT_EQ(r.error, 41);
    EXPECT_EQ(r.errorText, "')' missing");
    EXPECT_EQ(r.erl, 20);
    EXPECT_EQ(r.keyWaits, 2) << "the warning at loading and the error at running";
    EXPECT_EQ(r.values.at("C%"), "0");
}

TEST_F(ErrorsTest, OutOfRangeNumbersAreReportedAsInternalErrors)
{
    // Row 0 exists but cannot be raised; 147 lies just past the last row. Both end up as row 130.
    for (int number : {0, 147}) {
        const RunResult r = Run("A% = 1\n");
        (void)r;
        bas_set_run_end_hook(nullptr);
        try {
            bas_raise_error(number);
            ADD_FAILURE() << "an error of severity 3 ends the run";
        } catch (const BasicRunEnd&) {
        }
        EXPECT_EQ(bas_last_error_number(), 130) << number;
        // Row 130's text with its %d and %s filled in by 171 and "errors".
        EXPECT_EQ(std::string(bas_error_text()), "The interpreter has gone wrong at line 171 in errors");
    }
}

TEST_F(ErrorsTest, DataMagicStatusStartsEveryRunAtMinusTwelve)
{
    // Set to something other than -12, so that the value seen at the end must come from the run
    // itself.
    gBasRun.dataMagicStatus = 0;
    static int seen = 0;
    bas_set_run_end_hook([] { seen = gBasRun.dataMagicStatus; });
    bas_run_text("A% = 1\n");
    EXPECT_EQ(seen, -12);
}

}  // namespace
