// The tokeniser: executable forms pinned for a table of lines, abbreviations, the generator's
// mixed-case names, warnings, and every generated program tokenising cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "basic_fixture.h"

namespace {

class TokeniserTest : public BasicTest {};

TEST_F(TokeniserTest, ExecutableFormsOfATableOfLines)
{
    struct Case {
        const char* line;
        const char* exec;
    };
    const Case cases[] = {
        {"PRINT \"A\"", "CC 17[\"A\"]"},
        {"PRINT\"A\"", "CC 17[\"A\"]"},
        {"F.I%=1 TO 3", "AE 02:09 3D 11 E1 12:02"},
        {"FOR Count%=1 TO 3", "AE 01[Count%] 3D 11 E1 12:02"},
        {"A%=0", "02:01 3D 10"},
        {"A%=1", "02:01 3D 11"},
        {"A%=2", "02:01 3D 12:01"},
        {"A%=256", "02:01 3D 12:FF"},
        {"A%=257", "02:01 3D 13:01:01:00:00"},
        {"X!=1.0", "01[X!] 3D 15"},
        {"X!=0.0", "01[X!] 3D 14"},
        {"A%=2147483647", "02:01 3D 13:FF:FF:FF:7F"},
        {"X!=2147483648", "01[X!] 3D 16:00:00:00:00:00:00:E0:41"},
        {"ELSE", "A1:00:00"},
        {"IF A% THEN B%=1 ELSE B%=2", "B2:00:00:00:00 02:01 DF 02:02 3D 11 9F:00:00 02:02 3D 12:01"},
        {"GOSUB FN_X", "0C FE[FN_X]"},
        {"SUB FN_DRAVIK1", "9A 0C FE[FN_DRAVIK1]"},
        {"END SUB", "A3 9A CD FE[]"},
        {"END IF", "A5"},
        {"END  IF", "A3 B2:00:00:00:00"},
        {"ENDIF", "01[ENDIF]"},
        {"TOTAL%=1", "01[TOTAL%] 3D 11"},
        {"Step% = 2", "01[Step%] 3D 12:01"},
        {"Date$ = Time$", "01[Date$] 3D 01[Time$]"},
        {"Cancel% = 0", "01[Cancel%] 3D 10"},
        {"WHILE nFunction% > 0", "EB:00:00 01[nFunction%] 3E 10"},
        {"N%(3) = 4", "01[N%(] 12:02 29 3D 12:03"},
        {"Here:", "B6 FE[Here] 3A"},
        {"S$ = \"a\"\"b\"", "01[S$] 3D 18[\"a\"b\"]"},
        {"A% = &FF + %101", "02:01 3D 12:FE 2B 12:04"},
        {"X% = Y% <= 3", "02:18 3D 02:19 85 12:02"},
        {"A%=1 ' note", "02:01 3D 11"},
        {"REM all of it", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExecForm(c.line), c.exec) << c.line;
}

TEST_F(TokeniserTest, LineReferencesFollowGotoGosubThenAndOnLists)
{
    EXPECT_EQ(ExecForm("GOSUB 100", true), "CD 1E:64:00:00:00");
    EXPECT_EQ(ExecForm("IF A% THEN 20 ELSE 30", true), "B2:00:00:00:00 02:01 DF 1E:14:00:00:00 9F:00:00 1E:1E:00:00:00");
    EXPECT_EQ(ExecForm("ON A% GOTO 10, 20", true), "C2 02:01 B1 1E:0A:00:00:00 2C 1E:14:00:00:00");
    EXPECT_EQ(ExecForm("ON A% GOSUB One, Two", true), "C2 02:01 0C FE[One] 2C FE[Two]");
    EXPECT_EQ(ExecForm("GOTO Here"), "B1 FE[Here]");
}

TEST_F(TokeniserTest, AbbreviationsAndWordsThatAreNoKeywords)
{
    EXPECT_EQ(ExecForm("F.I%=1 TO 2"), ExecForm("FOR I%=1 TO 2"));
    EXPECT_EQ(ExecForm("N."), "BE");
    // PRINT and TO have no short form; lower case and Y or Z never start a keyword.
    EXPECT_EQ(ExecForm("print%=1"), "01[print%] 3D 11");
    EXPECT_EQ(ExecForm("ZONE%=1"), "01[ZONE%] 3D 11");
    EXPECT_EQ(ExecForm("X$ = LEFT$(A$, 2)"), "01[X$] 3D FF:04 01[A$] 2C 12:01 29");
    EXPECT_EQ(TokeniseWarnings("X$ = LEFT$(A$, 2)"), 0);
}

TEST_F(TokeniserTest, BadLinesWarnAndKeepTheirErrorForRunTime)
{
    struct Case {
        const char* line;
        const char* exec;
        int warnings;
    };
    // Numbered lines carry the error (0xFD and its number); numberless ones become END. Each
    // fault is shown once while loading (a ")" too many is both nested wrongly and unbalanced).
    const Case cases[] = {
        {"10 A% = (1", "FD:29", 1},
        {"10 A% = 1)", "FD:28", 2},
        {"10 S$ = \"open", "FD:2B", 1},
        {"10 A% = &", "FD:05", 1},
        {"A% = %", "A3", 1},
        {"A% = 1E999", "A3", 1},
        {"70000 A% = 1", "FD:0B", 1},
        {"A% = (1", "A3", 1},
        // A point with no digit is no number: a numberless line that silently became END would
        // end the program without a word.
        {"10 X! = .", "FD:51", 1},
        {"X! = .", "A3", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExecForm(c.line, true), c.exec) << c.line;
        EXPECT_EQ(TokeniseWarnings(c.line), c.warnings) << c.line;
    }
}

TEST_F(TokeniserTest, EveryGeneratedProgramTokenisesWithoutAWarning)
{
    const std::filesystem::path fixtures = std::filesystem::path(QV_SOURCE_DIR) / "tests" / "fixtures";
    int programs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        if (entry.path().extension() != ".bas") continue;
        ++programs;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
            EXPECT_EQ(TokeniseWarnings(line), 0) << entry.path().filename() << ":" << number << ": " << line;
            const std::string exec = ExecForm(line, true);
            EXPECT_NE(exec.rfind("FD:", 0), 0u) << entry.path().filename() << ":" << number;
        }
    }
    EXPECT_GT(programs, 10);
}

}  // namespace
