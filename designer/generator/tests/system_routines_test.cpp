// The system function routines: which routines each function writes, their screen block
// by status bar, the remote link's interface numbers and the clock's timer.
#include "designer/generator/system_routines.h"
#include "program_checks.h"

#include <gtest/gtest.h>

using namespace gentest;

namespace {

// Generates the routines of one system function at a time and compares the text with exact lines
// and fragments. routines builds a new document on each call, with the status bar as the only
// setting that varies, and fails the calling test if the generator reports anything to the build
// output. heads reduces a text to its routine names, and other tests search the text directly for
// menus, stored values and timer lines.
std::string routines(int function, BOOL statusBar = TRUE)
{
    CDravikDoc doc;
    doc.m_bStatusBar = statusBar;
    CBuildOutputLines output;
    BuildContext build{doc, output, 0};
    CMemFile file;
    ProgramWriter out(file);
    WriteSystemRoutine(function, out, build);
    EXPECT_TRUE(output.Lines().empty());
    return std::string(file.bytes().begin(), file.bytes().end());
}

std::vector<std::string> heads(const std::string& text)
{
    std::vector<std::string> names;
    for (const std::string& line : SplitLines(text)) {
        if (line.rfind("SUB ", 0) == 0) names.push_back(line.substr(4));
    }
    return names;
}

}  // namespace

TEST(SystemRoutines, EachFunctionWritesItsRoutinesWholeAndClosed)
{
    // The position in the list is the function number. Names are compared letter by letter and in
    // written order, so function 4 must give its timer routine first.
    const std::vector<std::vector<std::string>> expected = {
        {"FN_DISK_INFO"},   {"FN_VIRBRATION"},  {"FN_BL_TIMER"},   {"FN_KEY_CLICK"}, {"FN_TIMECLOCK", "FN_DATE_TIME"},
        {"FN_SYSTEM_INFO"}, {"FN_REMOTE_LINK"}, {"FN_COM_SETUP"}, {"FN_BT_SETUP"},
    };
    for (int function = 0; function < 9; ++function) {
        const std::string text = routines(function);
        EXPECT_EQ(heads(text), expected[function]) << function;
        EXPECT_EQ(CheckBlocks(text), "") << function;
        // The trailing empty line separates a routine from whatever is written after it.
        EXPECT_TRUE(text.ends_with("END SUB\r\n\r\n")) << function;
    }
    // Numbers just outside 0 to 8 write nothing at all, not even an empty routine.
    EXPECT_EQ(routines(9), "");
    EXPECT_EQ(routines(-1), "");
    EXPECT_EQ(routines(8), "SUB FN_BT_SETUP\r\nRESETTEXTBLOCK(2)\r\nEND SUB\r\n\r\n");
}

TEST(SystemRoutines, TheScreenBlockLosesARowToTheStatusBar)
{
    // The two expected lines differ in one number only, 9 with the status bar and 10 without;
    // functions 7 and 8 define no block.
    for (int function : {0, 1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(CountLine(routines(function, TRUE), "Temp1%=DEFINETEXTBLOCK_COLOR(2,0,2,0,20,9,0,0)"), 1) << function;
        EXPECT_EQ(CountLine(routines(function, FALSE), "Temp1%=DEFINETEXTBLOCK_COLOR(2,0,2,0,20,10,0,0)"), 1) << function;
    }
    for (int function : {7, 8}) EXPECT_EQ(routines(function).find("DEFINETEXTBLOCK"), std::string::npos);
}

TEST(SystemRoutines, RemoteLinkShowsAndStoresTheTerminalsInterfaceNumbers)
{
    const std::string text = routines(6);
    // The displayed item number is one below the interface number: value 1 marks "0.COM" and value
    // 3 marks "2.Bluetooth".
    EXPECT_NE(text.find("IF Temp2% = 1 THEN\r\nPRINT \"0.COM (*)\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("ELSE IF Temp2% = 3 THEN\r\nPRINT \"0.COM\"\r\nPRINT \"1.USB\"\r\nPRINT \"2.Bluetooth  (*)\""),
              std::string::npos);
    EXPECT_NE(text.find("Temp1$ = \";\" THEN\r\nFILE_TRANS_INTERFACE=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("Temp1$ = \"/\" THEN\r\nFILE_TRANS_INTERFACE=2\r\n"), std::string::npos);
    EXPECT_NE(text.find("Temp1$ = \"c\" THEN\r\nFILE_TRANS_INTERFACE=3\r\n"), std::string::npos);
    // 0 would be the displayed number of COM stored without the step of one, so it must not
    // appear.
    EXPECT_EQ(text.find("FILE_TRANS_INTERFACE=0"), std::string::npos);
}

TEST(SystemRoutines, TheClockTicksOnceASecondAndStopsWithTheEditor)
{
    const std::string text = routines(4);
    // The same timer number 2 has to appear in the start and the stop, or the stop would not reach
    // the running timer.
    EXPECT_EQ(CountLine(text, "ON TIMER(2,50) GOSUB FN_TIMECLOCK"), 1);
    EXPECT_EQ(CountLine(text, "OFF TIMER(2)"), 1);
    // A missing FN_TIMECLOCK gives npos, the largest value, and fails here as well.
    EXPECT_LT(text.find("SUB FN_TIMECLOCK"), text.find("SUB FN_DATE_TIME"));
}

TEST(SystemRoutines, BaudRateMenuMarksTheCurrentRateAndStoresTheItemMinusOne)
{
    const std::string text = routines(7);
    // The stored rate counts from 0 and the menu items from 1. Rate 5 therefore marks item 6, and
    // choosing item 6 stores 5. A menu result of 7 or more does not enter the branch that stores.
    EXPECT_NE(text.find("IF Temp2% = 5 THEN\r\nTemp1$=Temp1$+\"6.4800(*)\"+CHR$(13)\r\nELSE\r\n"
                        "Temp1$=Temp1$+\"6.4800\"+CHR$(13)\r\nEND IF\r\nTemp1%=MENU(Temp1$)\r\nIF Temp1% < 7 THEN\r\n"
                        "Temp1% = Temp1% - 1\r\nFILE_TRANS_BAUD=Temp1%\r\n"),
              std::string::npos);
}
