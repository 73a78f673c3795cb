// The extended statements' dispatch and the assignments to part of a string and to a file's length
// and position, run as programs.
#include <gtest/gtest.h>

#include <string>

#include "case_table.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

class StringPartAssignTest : public CaseTableTest {};

TEST_F(StringPartAssignTest, OnlyCharactersInsideTheTargetChange)
{
    static const Case kCases[] = {
        // LEFT$(: a count of 0 counts as 1; without a count the target's length still bounds it.
        {"S$ = \"HELLO\": LEFT$(S$, 0) = \"J\"", "S$", "JELLO"},
        {"S$ = \"HELLO\": LEFT$(S$) = \"ABCDEFG\"", "S$", "ABCDE"},
        {"S$ = \"HELLO\": LEFT$(S$, 3) = \"XY\"", "S$", "XYLLO"},
        {"S$ = \"HELLO\": LEFT$(S$, -1) = \"ABCDEFG\"", "S$", "ABCDE"},
        {"S$ = \"\": LEFT$(S$) = \"ABC\"", "S$", ""},
        // MID$(: a start below 1 is 1, past the end nothing, the rest cut at the target's end.
        {"S$ = \"HELLO\": MID$(S$, 0, 2) = \"XY\"", "S$", "XYLLO"},
        {"S$ = \"HELLO\": MID$(S$, 6) = \"Z\"", "S$", "HELLO"},
        {"S$ = \"HELLO\": MID$(S$, 4) = \"XYZ\"", "S$", "HELXY"},
        {"S$ = \"HELLO\": MID$(S$, 2, 0) = \"XYZ\"", "S$", "HXLLO"},
        {"S$ = \"HELLO\": MID$(S$, 5, -3) = \"XYZ\"", "S$", "HELLX"},
        // RIGHT$(: a count of 0 or below, or a value longer than the target, changes nothing.
        {"S$ = \"HELLO\": RIGHT$(S$, -1) = \"XYZ\"", "S$", "HELLO"},
        {"S$ = \"HELLO\": RIGHT$(S$) = \"ABCDEFGHIJK\"", "S$", "HELLO"},
        {"S$ = \"HELLO\": RIGHT$(S$, 2) = \"XYZ\"", "S$", "HELXY"},
        {"S$ = \"HELLO\": RIGHT$(S$) = \"AB\"", "S$", "HELAB"},
        // The value may be the target itself, and a temporary value is fine.
        {"S$ = \"HELLO\": MID$(S$, 2) = S$", "S$", "HHELL"},
        {"S$ = \"HELLO\": LEFT$(S$, 2) = \"a\" + \"b\"", "S$", "abLLO"},
        {"DIM A$(2): A$(2) = \"HELLO\": RIGHT$(A$(2), 1) = \"!\": S$ = A$(2)", "S$", "HELL!"},
        // Other variables holding the same text keep theirs.
        {"S$ = \"HELLO\": T$ = S$: LEFT$(S$, 1) = \"J\"", "T$", "HELLO"},
        // Errors: the target must be a string, the punctuation in place, the value a string.
        {"A% = 1: LEFT$(A%) = \"X\"", "A%", nullptr, 64},
        {"S$ = \"HELLO\": LEFT$(S$) = 5", "S$", nullptr, 64},
        {"S$ = \"HELLO\": MID$(S$) = \"X\"", "S$", nullptr, 39},
        {"S$ = \"HELLO\": LEFT$(S$, 2, 3) = \"X\"", "S$", nullptr, 41},
        {"S$ = \"HELLO\": LEFT$(S$, 2) \"X\"", "S$", nullptr, 38},
        {"S$ = \"HELLO\": LEFT$(S$, 2) = \"X\" \"Y\"", "S$", nullptr, 5},
    };
    RunCases(std::begin(kCases), std::end(kCases));
}

TEST_F(StringPartAssignTest, WorkspaceTextKeepsItsCarriageReturn)
{
    const RunResult r = Run("DIM B% 20: $B% = \"HELLO\": MID$($B%, 2, 9) = \"ABCDEF\": R$ = $B%", {"R$"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("R$"), "HABCD");
}

class ExtDispatchTest : public CaseTableTest {};

TEST_F(ExtDispatchTest, FunctionCodesAtStatementStartAreRefused)
{
    // Second bytes 0x30..0x42 are functions (error 5); above 0x42 the text is damaged (error 130).
    RunResult r = Run("DBMS_INIT_SEARCH(\"C:\\A\", 1, \"1\", 0, 1, 1)");
    EXPECT_EQ(r.error, 5) << r.errorText;
    r = Run("GET_FILETRANS_ERROR");
    EXPECT_EQ(r.error, 130);
    EXPECT_NE(r.errorText.find("2559"), std::string::npos) << r.errorText;
    EXPECT_NE(r.errorText.find("assign"), std::string::npos) << r.errorText;
}

class FileWordAssignTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        FormatVolumes();
    }
};

TEST_F(FileWordAssignTest, LengthAndPositionAreSet)
{
    const RunResult r = Run(
        "H% = OPENOUT \"C:\\W.TXT\": BPUT #H%, \"ABCDEF\";\n"
        "EXT #H% = 4: L% = EXT #H%\n"
        "CLOSE #H%: H% = OPENIN \"C:\\W.TXT\"\n"
        "PTR #H% = 1 + 1: B% = BGET #H%: P% = PTR #H%\n"
        "CLOSE #H%\n"
        "EXT #H% = 2: PTR #H% = 0: OK% = 1\n",
        {"L%", "B%", "P%", "OK%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("L%"), "4");
    EXPECT_EQ(r.values.at("B%"), "67");
    EXPECT_EQ(r.values.at("P%"), "3");
    EXPECT_EQ(r.values.at("OK%"), "1");  // a closed handle raises nothing

    EXPECT_EQ(Run("H% = 1: EXT H% = 2").error, 44);
    EXPECT_EQ(Run("H% = 1: PTR #H% 2").error, 38);
}

TEST_F(FileWordAssignTest, ALengthBeyondTheFreeSpaceFailsAsAFullDriveAndGivesTheSpaceBack)
{
    const RunResult r = Run(
        "H% = OPENOUT \"C:\\GROW.TXT\": BPUT #H%, \"ABC\";\n"
        "EXT #H% = 100000000: E% = GET_FILE_ERROR: L% = EXT #H%\n"
        "EXT #H% = 10: F% = GET_FILE_ERROR: M% = EXT #H%\n"
        "CLOSE #H%\n",
        {"E%", "L%", "F%", "M%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("E%"), "10");
    EXPECT_EQ(r.values.at("L%"), "3");  // the file as it was, and the drive not left full
    EXPECT_EQ(r.values.at("F%"), "0");
    EXPECT_EQ(r.values.at("M%"), "10");
}

}  // namespace
