// PRINT formatting (separators, @% fields, hexadecimal, floats, control codes), and the
// line-input functions fed with keys and barcodes through the kernel's line editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basic_fixture.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/line_input.h"

namespace {

class PrintTest : public BasicTest {
protected:
    // The first screen rows the program printed, trailing blanks removed.
    static std::vector<std::string> Printed(const std::string& program, size_t rows)
    {
        const RunResult r = Run(program);
        EXPECT_EQ(r.error, 0) << program << ": " << r.errorText;
        std::vector<std::string> out(r.screen.begin(), r.screen.begin() + static_cast<std::ptrdiff_t>(std::min(rows, r.screen.size())));
        for (std::string& row : out) row.erase(row.find_last_not_of(' ') + 1);
        return out;
    }
};

using Rows = std::vector<std::string>;

TEST_F(PrintTest, SeparatorsFieldsAndNumberFormats)
{
    EXPECT_EQ(Printed("PRINT 1,2\nPRINT \"ABCDEFGHIJ\",1\nPRINT 1;2\nPRINT ~255,255\nPRINT 1;\nPRINT \"X\"", 5),
              (Rows{"1         2", "ABCDEFGHIJ1", "12", "FF        255", "1X"}));
    EXPECT_EQ(Printed("PRINT 3.14159\nPRINT 2.0\nPRINT 7/2\nPRINT ~-1\nPRINT ~15.9;1", 5),
              (Rows{"3.14", "2.00", "3.50", "FFFFFFFF", "F1"}));
    // An empty PRINT is an empty line; items without a separator touch.
    EXPECT_EQ(Printed("PRINT \"A\"\nPRINT\nPRINT \"C\" \"D\" 1", 3), (Rows{"A", "", "CD1"}));
    // Only the low byte of @% spaces the fields; 0 stands for the preset; a width of 0 adds nothing.
    EXPECT_EQ(Printed("@% = &FF030A\nPRINT 1,2\n@% = 4\nPRINT 1,2\n@% = 0\nPRINT 1,2\n@% = &100\nPRINT 1,2", 4),
              (Rows{"1         2", "1   2", "1         2", "12"}));
}

TEST_F(PrintTest, ErrorsOfPrintAndItsStatements)
{
    struct Case {
        const char* program;
        int error;
    } const cases[] = {
        {"DIM A%(2)\nPRINT A%()", 69},
        {"CLS 1", 5},
        {"CLOSE 1", 44},
        {"CLOSE #\"A\"", 63},
        {"BPUT 1, 2", 44},
        {"BPUT #1 2", 39},
        {"DIM A%(1)\nBPUT #1, A%()", 69},
        {"PRINT CHR$ 17 + \"A\"", 1},
        {"PRINT CHR$ 18 + \"AB\"", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.program).error, c.error) << c.program;
}

TEST_F(PrintTest, ControlCodesAreFilteredAndClsClearsTheColumn)
{
    // Code 1 takes one parameter byte and prints nothing; CLS restarts the "," fields.
    EXPECT_EQ(Printed("PRINT \"A\" + CHR$ 1 + \"Z\" + \"B\"", 1), (Rows{"AB"}));
    EXPECT_EQ(Printed("PRINT \"ABC\";\nCLS\nPRINT 1,2", 1), (Rows{"1         2"}));
}

TEST_F(PrintTest, ASequenceLeftOpenByOneRunDoesNotReachTheNext)
{
    // Code 31 waits for two parameter bytes when the first run ends.
    EXPECT_EQ(Run("PRINT CHR$ 31;").error, 0);
    EXPECT_EQ(Printed("PRINT \"AB\"", 1), (Rows{"AB"}));
}

TEST_F(PrintTest, CursorFollowsPrintedText)
{
    RunResult r = Run("X0% = CURSOR_X : Y0% = CURSOR_Y\nPRINT \"ABC\";\nX1% = CURSOR_X\nPRINT\nY1% = CURSOR_Y",
                      {"X0%", "Y0%", "X1%", "Y1%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(std::stoi(r.values["X1%"]) - std::stoi(r.values["X0%"]), 3);
    EXPECT_EQ(std::stoi(r.values["Y1%"]) - std::stoi(r.values["Y0%"]), 1);
}

// Keys and barcodes for the line editor, handed over from inside its loop through the scanner
// double's decode call, which the editor makes on every pass while barcode input is on.
struct EditorScript {
    std::string scan;  // a barcode delivered first, when not empty
    std::string keys;  // then these keys; "\r" is ENT and "\x1b" ESC
    size_t next = 0;
    bool scanned = false;
    std::string published;
} script;

int ScriptDecode()
{
    if (!script.scan.empty() && !script.scanned) {
        script.scanned = true;
        script.published = script.scan;
        return static_cast<int>(script.published.size());
    }
    if (script.next < script.keys.size() && Key_RingIsEmpty()) Key_MapChar(static_cast<unsigned char>(script.keys[script.next++]));
    return 0;
}

class InputTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        LineInputScanner scanner;
        scanner.isOpened = [] { return 1; };
        scanner.init = [] {};
        scanner.sleep = [](int) {};
        scanner.halt = [] {};
        scanner.engineType = [] { return 0; };
        scanner.decode = &ScriptDecode;
        scanner.queryStatus = [](int, int, char*) { return 0; };
        scanner.codeText = [] { return script.published.c_str(); };
        scanner.codeType = [] { return DWORD{0}; };
        Input_SetScanner(scanner);
    }
    void TearDown() override
    {
        Input_SetScanner(LineInputScanner{});
        BasicTest::TearDown();
    }
    static RunResult Entry(const std::string& scan, const std::string& keys, const std::string& program,
                           const std::vector<std::string>& names)
    {
        script = EditorScript{};
        script.scan = scan;
        script.keys = keys;
        return Run(program, names);
    }
};

TEST_F(InputTest, NumberFieldRule)
{
    struct Case {
        const char* keys;
        const char* result;
        const char* value;
    } const cases[] = {
        {"12.7\r", "1", "12"},
        {"-5\r", "1", "-5"},
        {"1E3\r", "-1", "7"},
        {"\r", "0", "7"},
        {"12\x1b", "255", "7"},
    };
    for (const Case& c : cases) {
        RunResult r = Entry("", c.keys, "N% = 7\nR% = INPUT_S(\"\", N%)", {"R%", "N%"});
        EXPECT_EQ(r.error, 0) << c.keys << r.errorText;
        EXPECT_EQ(r.values["R%"], c.result) << c.keys;
        EXPECT_EQ(r.values["N%"], c.value) << c.keys;
    }
    RunResult f = Entry("", "2.5\r", "F! = 0\nR% = INPUT_S(\"\", F!)", {"R%", "F!"});
    EXPECT_EQ(f.values["F!"], "2.5");
}

TEST_F(InputTest, StringFieldRuleWithQuotesAndCommas)
{
    struct Case {
        const char* scan;
        const char* value;
    } const cases[] = {
        {"\"A\"\"B\"", "A\"B"},
        {"ab,cd", "ab"},
        {"\"x,y\"z", "x,y"},
    };
    for (const Case& c : cases) {
        RunResult r = Entry(c.scan, "\r", "S$ = \"old\"\nR% = INPUT_S(\"\", S$)", {"R%", "S$"});
        EXPECT_EQ(r.error, 0) << c.scan << r.errorText;
        EXPECT_EQ(r.values["R%"], "1") << c.scan;
        EXPECT_EQ(r.values["S$"], c.value) << c.scan;
    }
    // A missing closing quote is a warning; the rest of the text is taken.
    RunResult open = Entry("\"abc", "\r", "R% = INPUT_S(\"\", S$)", {"R%", "S$"});
    EXPECT_EQ(open.error, 42);
    EXPECT_EQ(open.values["R%"], "1");
    EXPECT_EQ(open.values["S$"], "abc");
    // ESC keeps the old text.
    RunResult esc = Entry("", "x\x1b", "S$ = \"old\"\nR% = INPUT_S(\"\", S$)", {"R%", "S$"});
    EXPECT_EQ(esc.values["R%"], "255");
    EXPECT_EQ(esc.values["S$"], "old");
}

TEST_F(InputTest, InputLenLimitsTheEntryAndRefusesWidthsBeyondTheBuffer)
{
    RunResult r = Entry("", "12345\r", "INPUT_LEN = 3\nR% = INPUT_S(\"\", N%)", {"R%", "N%"});
    EXPECT_EQ(r.values["N%"], "123");
    // Negative and oversized widths leave the limit as it was (3 from the run before).
    for (const char* width : {"-1", "2049", "100000"}) {
        RunResult w = Entry("", "12345\r", std::string("INPUT_LEN = ") + width + "\nR% = INPUT_S(\"\", N%)", {"N%"});
        EXPECT_EQ(w.error, 0) << width;
        EXPECT_EQ(w.values["N%"], "123") << width;
    }
    Entry("", "", "INPUT_LEN = 0", {});
}

TEST_F(InputTest, ADataMagicNameLongerThanItsFieldIsRefused)
{
    RunResult r = Entry("", "1\r", "N% = 7\nR% = INPUT_DM(\"" + std::string(24, 'P') + "\", N%)", {"R%", "N%"});
    EXPECT_EQ(r.values["R%"], "-1");
    EXPECT_EQ(r.values["N%"], "7");
}

}  // namespace
