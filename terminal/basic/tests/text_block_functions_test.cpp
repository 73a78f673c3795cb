// Text blocks and display fonts from programs: blocks defined, shown, printed into and read back
// from the screen, cursors, the kinds that define nothing, and font information.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Runs short BASIC programs and judges text blocks and fonts by what they leave behind. Each test
// passes a program to Run with the names of the variables it wants back, checks that the run ended
// with error 0 and compares the values as text; the first test also looks at the screen rows.
// Refusals are expected as 0 or -1 in a variable and not as a run-time error, so one program can
// try several bad calls in a row. The base set-up comes before the volumes are formatted, and both
// are repeated for each test.
class TextBlockFunctionsTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        FormatVolumes();
    }
};

std::string Trimmed(std::string s)
{
    // With nothing but spaces, find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
    // string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST_F(TextBlockFunctionsTest, BlocksAreDefinedShownPrintedAndReadBack)
{
    RunResult r = Run("H% = DISPFONT_INFO_HEIGHT(0)\n"
                      "D% = DEFINETEXTBLOCK_COLOR(1, 0, 2, 0, 10, 3, 0, 2 * H%)\n"
                      "X0% = GETTEXTBLOCKCUR_X(1)\n"
                      "S% = SETTEXTBLOCK(1, 0)\n"
                      "PRINTTEXTBLOCK(1, 2, 1, \"BLOCK\", 5)\n"
                      "X% = GETTEXTBLOCKCUR_X(1) : Y% = GETTEXTBLOCKCUR_Y(1)\n"
                      "W% = SWITCHTEXTBLOCK(1)\n"
                      "R% = DEFINETEXTBLOCK_COLOR(2, 0, 3, 0, 10, 3, 0, 0)\n"
                      "K0% = DEFINETEXTBLOCK_COLOR(3, 1, 0, 0, 10, 3, 0, 0)\n"
                      "K1% = DEFINETEXTBLOCK_COLOR(3, 1, 1, 0, 10, 3, 0, 0)\n"
                      "K9% = DEFINETEXTBLOCK_COLOR(3, 1, 9, 0, 10, 3, 0, 0)\n"
                      "I0% = DEFINETEXTBLOCK_IMAGE(4, 1, 0, \"\", 10, 3, 0, 0)\n"
                      "I1% = DEFINETEXTBLOCK_IMAGE(4, 1, 1, \"C:\\Data\\bg.img\", 10, 3, 0, 0)\n"
                      "I2% = DEFINETEXTBLOCK_IMAGE(4, 1, 1, \"C:\\Data\\none.img\", 10, 3, 0, 0)\n"
                      "B% = TEXTBLOCK_SETBGIMAGE(\"C:\\Data\\bg.img\")\n",
                      {"D%", "X0%", "S%", "X%", "Y%", "W%", "R%", "K0%", "K1%", "K9%", "I0%", "I1%", "I2%", "B%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["D%"], "1");
    EXPECT_EQ(r.values["X0%"], "-1") << "not shown yet";
    EXPECT_EQ(r.values["S%"], "1");
    // Printing five characters from column 2 leaves the cursor at 2 + 5 = 7, still on row 1; both
    // count from the block's own corner.
    EXPECT_EQ(r.values["X%"], "7");
    EXPECT_EQ(r.values["Y%"], "1");
    EXPECT_EQ(r.values["R%"], "1");
    EXPECT_EQ(r.values["K0%"], "0");
    EXPECT_EQ(r.values["K1%"], "0");
    EXPECT_EQ(r.values["K9%"], "0");
    EXPECT_EQ(r.values["I0%"], "0");
    EXPECT_EQ(r.values["I1%"], "0");
    EXPECT_EQ(r.values["I2%"], "0");
    EXPECT_EQ(r.values["B%"], "0");
    ASSERT_GT(r.screen.size(), 3u);
    // The offset of 2 * H% puts the block's row 0 on screen row 2, so its row 1 is screen row 3.
    EXPECT_EQ(Trimmed(r.screen[3]).substr(0, 7), "  BLOCK") << "block 1 starts on the third text row";
}

TEST_F(TextBlockFunctionsTest, ImageDataIsReadIntoTheHeapAndGivenBack)
{
    FAT_FILE* file = Kernel_fopen("C:\\Data\\bg.img", "w");
    ASSERT_NE(file, nullptr);
    const std::string bytes(100, '\x55');
    Kernel_fwrite(bytes.data(), 1, static_cast<UINT>(bytes.size()), file);
    Kernel_fclose(file);
    // Counted after the file is closed, so that heap use from writing it is already in the
    // baseline.
    const int blocks = Heap_GetBlockCount();
    RunResult r = Run("I% = DEFINETEXTBLOCK_IMAGE(4, 1, 1, \"C:\\Data\\bg.img\", 10, 3, 0, 0) + 1\n", {"I%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    // The program adds 1 to the result, so 1 here means the call returned 0.
    EXPECT_EQ(r.values["I%"], "1");
    EXPECT_EQ(Heap_GetBlockCount(), blocks) << "the refused image's buffer is freed";
}

TEST_F(TextBlockFunctionsTest, FontInformationAndRefusedFonts)
{
    RunResult r = Run("T% = DISPFONT_INFO_TYPE(0) : W% = DISPFONT_INFO_WIDTH(0) : H% = DISPFONT_INFO_HEIGHT(0)\n"
                      "T9% = DISPFONT_INFO_TYPE(5) : W9% = DISPFONT_INFO_WIDTH(12) : H9% = DISPFONT_INFO_HEIGHT(-1)\n"
                      "F% = DISPFONT_SETFONT(3, \"D:\\none.lft\")\n",
                      {"T%", "W%", "H%", "T9%", "W9%", "H9%", "F%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_NE(r.values["T%"], "-1");
    EXPECT_GT(std::stoi(r.values["W%"]), 0);
    EXPECT_GT(std::stoi(r.values["H%"]), 0);
    // Font numbers 5, 12 and -1 each give -1 through a different query, while DISPFONT_SETFONT
    // reports its refusal as 0.
    EXPECT_EQ(r.values["T9%"], "-1");
    EXPECT_EQ(r.values["W9%"], "-1");
    EXPECT_EQ(r.values["H9%"], "-1");
    EXPECT_EQ(r.values["F%"], "0");
}

}  // namespace
