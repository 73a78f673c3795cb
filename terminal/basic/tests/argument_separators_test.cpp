// The arguments of the terminal statements and functions end at the "," or ")" their keyword
// expects: a missing separator or a missing argument is a syntax error at its line, never a
// step past the end of the statement into the next line's bytes.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"

namespace {

class ArgumentSeparatorTest : public BasicTest {};

TEST_F(ArgumentSeparatorTest, AMissingSeparatorOrArgumentIsASyntaxErrorAtItsLine)
{
    // Each bad line stands second, so the line that follows it is line 3: its header bytes
    // (3, 0, ...) read as a variable marker when an argument reader steps over the line end.
    const char* const badLines[] = {
        "N% = DBMS_INIT_SEARCH(\"A\"5)",
        "N% = DBMS_GET_COUNT(1, 2)",
        "DBMS_CLOSE_SEARCH(1 2)",
        "LOCATE 5",
        "X% = FILE_TRANS_READBC_CLR -1",
        "X% = FILE_TRANS_SENDBC_CLR -1",
        "INKEY$ -1",
        "LED(1 2, 3)",
        "BEEP(2000 10)",
        "CLR_LINE(1)",
        "FILL_RECT(0, 0, 8 8)",
        "SHOW_IMAGE(0, 0, 8, 8 \"C:\\X.BMP\")",
        "SET_COM(1, 5, 1, 2)",
        "X% = INPUT(\"\" A$)",
        "X% = READER_SENDCMD_S(\"X\" 1)",
        "X% = READER_QUERY_LASER$(1 2)",
        "X% = DEFINETEXTBLOCK_COLOR(1, 0, 2, 1 16, 2, 0, 0)",
    };
    for (const char* line : badLines) {
        const RunResult r = Run(std::string("A% = 1\n") + line + "\nAfter% = 2\n", {"After%"});
        EXPECT_EQ(r.error, 5) << line << ": " << r.errorText;
        EXPECT_EQ(r.erl, 2) << line;
        EXPECT_EQ(r.values.count("After%"), 0u) << line;
    }
}

TEST_F(ArgumentSeparatorTest, WellFormedArgumentListsRunOn)
{
    const RunResult r = Run(
        "N% = DBMS_GET_COUNT(1)\n"
        "LOCATE 1, 2\n"
        "LED(1, 1, 0): BEEP(2000, 1, 0, 0)\n"
        "SET_COM(1, 5, 1, 2, 1): CLR_LINE(1, 2)\n"
        "X% = DEFINETEXTBLOCK_COLOR(1, 0, 2, 1, 16, 2, 0, 0)\n"
        "Q$ = READER_QUERY_LASER$(1, 2)\n"
        "After% = 2\n",
        {"After%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("After%"), "2");
}

}  // namespace
