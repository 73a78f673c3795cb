// Text blocks: defining and showing, their own fonts and cursors, the display stack, notices.
#include "display_fixture.h"
#include "terminal/kernel/display/builtin_fonts.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/bios_internal.h"

namespace {

// Takes text blocks from definition to removal and checks return values, block canvases, the
// display stack and LCD pixels. A block is first defined, then set, which puts it on top of the
// stack and makes it current. Printing and cursor calls name their block by id, so they also reach
// a shown block that is not current. Resetting a block takes it off the stack and redraws what it
// covered, but keeps its definition. Block 0 is the screen and stays at the bottom of the stack.
constexpr int kBig5Slot = 2;

// The kernel's list ends at the first negative id. The result runs from the bottom block to the
// top one.
std::vector<int> Stack()
{
    std::vector<int> ids;
    for (int id : TextBlock_GetStack()) {
        if (id < 0) break;
        ids.push_back(id);
    }
    return ids;
}

class TextBlocksTest : public DisplayTest {
protected:
    // Puts the grid first and gives defaults for mode and slot; the kernel call takes slot and
    // mode before the grid. The result is 1 for accepted and 0 for refused.
    static int Define(int id, int columns, int rows, int x, int y, int mode = kBlockModeNormal, int slot = 0)
    {
        return Kernel_DefineTextBlock(id, slot, mode, nullptr, columns, rows, x, y);
    }
};

TEST_F(TextBlocksTest, DefineChecksIdSlotModeAndTheUsableScreen)
{
    // The limits in the table hold with the status bar on: 160 pixel rows less 16 leave 144.
    ASSERT_EQ(Bios_GetStatusBar(), 1u);
    struct Case {
        int id, slot, mode, columns, rows, x, y;
        int result;
        const char* why;
    };
    // Cells are 8 by 16 pixels. 21 columns need 168 pixels of 160, and nine rows need 144, which
    // fits from y 0 but ends at 145 from y 1. An empty grid passes even at 159, 143, the last
    // usable pixel.
    const Case cases[] = {
        {0, 0, 3, 4, 1, 0, 0, 0, "block 0 is the screen"},
        {16, 0, 3, 4, 1, 0, 0, 0, "kernel block"},
        {1, 0, 2, 4, 1, 0, 0, 0, "mode 2"},
        {1, 1, 3, 4, 1, 0, 0, 0, "slot 1 is always empty"},
        {1, 10, 3, 4, 1, 0, 0, 0, "no slot 10"},
        {1, 0, 3, -1, 1, 0, 0, 0, "negative columns"},
        {1, 0, 3, 4, 1, 160, 0, 0, "x past the screen"},
        {1, 0, 3, 4, 1, 0, 144, 0, "y on the status bar"},
        {1, 0, 3, 21, 1, 0, 0, 0, "wider than the screen"},
        {1, 0, 3, 20, 9, 0, 1, 0, "nine rows from y 1 reach the status bar"},
        {1, 0, 3, 20, 9, 0, 0, 1, "nine rows from y 0 fit"},
        {15, 0, 4, 0, 0, 159, 143, 1, "an empty grid"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kernel_DefineTextBlock(c.id, c.slot, c.mode, nullptr, c.columns, c.rows, c.x, c.y), c.result)
            << c.why;
    }
    // Block 1 was refused several times and accepted once, and that one row is what defined it;
    // defining alone does not show it.
    EXPECT_EQ(TextBlock_Get(1).state, kTextBlockDefined);
    ASSERT_EQ(Bios_SetStatusBar(0), 1);
    EXPECT_EQ(Define(2, 20, 10, 0, 0), 1) << "without the status bar all 160 rows are usable";
}

TEST_F(TextBlocksTest, SetShowsADefinedBlockOnlyOnceAndNeverTheCurrentOne)
{
    EXPECT_EQ(Kernel_SetTextBlock(3, 0), 0) << "never defined";
    ASSERT_EQ(Define(3, 5, 2, 40, 32), 1);
    EXPECT_EQ(Kernel_SetTextBlock(3, 0), 1);
    EXPECT_EQ(TextBlock_GetCurrent(), 3);
    EXPECT_EQ(Kernel_SetTextBlock(3, 0), 0) << "already shown and current";
    EXPECT_EQ(Define(3, 5, 2, 40, 32), 0) << "a shown block is not redefined";
    EXPECT_EQ(TextBlock_SysSet(3, 0), 0) << "the kernel's calls take only its own blocks";
}

TEST_F(TextBlocksTest, BlocksKeepTheirOwnFontsAndCursors)
{
    // The font is bound before the block is defined, because a slot without a font is refused, as
    // slot 1 is in the table above.
    ASSERT_TRUE(Font_Bind(kBig5Slot, BuiltinFont_Big5()));
    ASSERT_EQ(Define(1, 10, 2, 0, 0), 1);
    ASSERT_EQ(Define(2, 10, 2, 0, 64, kBlockModeNormal, kBig5Slot), 1);
    ASSERT_EQ(Kernel_SetTextBlock(1, 0), 1);
    ASSERT_EQ(Kernel_SetTextBlock(2, 0), 1);

    // Block 2 is current here, yet block 1 takes the text. The result is the cursor after the last
    // character.
    EXPECT_EQ(Kernel_PrintTextBlock(1, 0, 0, "one", 0), (POINT{3, 0}));
    // A takes one cell and the two-byte character two, so the cursor goes from column 2 to 5.
    EXPECT_EQ(Kernel_PrintTextBlock(2, 2, 1, "A\xA4\xA4", 0), (POINT{5, 1}));
    EXPECT_EQ(Kernel_GetTextBlockCur(1), (POINT{3, 0}));
    EXPECT_EQ(TextBlock_GetCurrent(), 2);
    EXPECT_TRUE(ShowsGlyph(0, 0, 'o', false));
    // Cell (2, 1) of a block placed at y 64 is pixel 16, 64 + 16 = 80; the two-byte glyph follows
    // one cell later at 24.
    EXPECT_TRUE(ShowsGlyph(16, 80, 'A', false, kBig5Slot));
    EXPECT_TRUE(ShowsGlyph(24, 80, 0xA4A4, true, kBig5Slot));
    EXPECT_EQ(ScreenRows()[0].substr(0, 4), "one ");

    EXPECT_EQ(Kernel_DispFont_SetFont(kBig5Slot, "D:\\Fonts\\x.lft"), 0) << "a shown block uses the slot";
    EXPECT_EQ(Kernel_SwitchTextBlock(1), 1);
    EXPECT_EQ(TextBlock_GetCurrent(), 1);
    // Switching moved block 1 from the middle to the top; the others kept their order.
    EXPECT_EQ(Stack(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(Kernel_SwitchTextBlock(1), 1) << "already current";
    EXPECT_EQ(Kernel_SwitchTextBlock(5), 0) << "not shown";
}

TEST_F(TextBlocksTest, PrintNormalisesTheCellAndWrapsToRowZero)
{
    ASSERT_EQ(Define(1, 20, 3, 0, 0), 1);
    ASSERT_EQ(Kernel_SetTextBlock(1, 0), 1);
    // Column 20 is one past the grid and means column 0 of the next row. The x lands in (0, 1) and
    // leaves the cursor at (1, 1).
    EXPECT_EQ(Kernel_PrintTextBlock(1, 20, 0, "x", 0), (POINT{1, 1}));
    EXPECT_TRUE(ShowsGlyph(0, 16, 'x', false));
    // The same step from the last row gives row 3, which wraps to row 0.
    EXPECT_EQ(Kernel_PrintTextBlock(1, 20, 2, "y", 0), (POINT{1, 0}));
    EXPECT_TRUE(ShowsGlyph(0, 0, 'y', false));
    EXPECT_EQ(Kernel_PrintTextBlock(4, 0, 0, "z", 0), (POINT{-1, -1}));
    // The surplus is dropped, not carried: column 25 becomes column 0 of the next row, not column
    // 5.
    Kernel_SetTextBlockCur(1, 25, 1);
    EXPECT_EQ(Kernel_GetTextBlockCur(1), (POINT{0, 2}));
}

TEST_F(TextBlocksTest, HidingKeepsTheStackOrderAndRedrawsTheBlocksUnderneath)
{
    // Block 1 fills the usable screen. Block 2 lies over cells 0 to 3 of row 1 and block 3 starts
    // at pixel 80, cell 10, right behind the ten letters of "underneath".
    ASSERT_EQ(Define(1, 20, 9, 0, 0), 1);
    ASSERT_EQ(Define(2, 4, 1, 0, 16), 1);
    ASSERT_EQ(Define(3, 4, 1, 80, 16), 1);
    for (int id : {1, 2, 3}) ASSERT_EQ(Kernel_SetTextBlock(id, 0), 1);
    Kernel_PrintTextBlock(1, 0, 1, "underneath", 0);
    Kernel_PrintTextBlock(2, 0, 0, "TWO", 0);
    Kernel_PrintTextBlock(3, 0, 0, "3", 0);
    EXPECT_EQ(Stack(), (std::vector<int>{0, 1, 2, 3}));
    // The three letters of TWO and block 2's own blank cell hide "unde"; a block's paper covers
    // what is below it.
    EXPECT_EQ(ScreenRows()[1].substr(0, 11), "TWO rneath3") << "block 2 covers four cells";

    Kernel_ResetTextBlock(2);  // a middle block
    EXPECT_EQ(Stack(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(TextBlock_GetCurrent(), 3);
    EXPECT_EQ(ScreenRows()[1].substr(0, 11), "underneath3");
    // A block that is not shown has no cursor to report and gives (-1, -1), though it is still
    // defined.
    EXPECT_EQ(Kernel_GetTextBlockCur(2), (POINT{-1, -1}));
    EXPECT_EQ(TextBlock_Get(2).state, kTextBlockDefined);

    Kernel_ResetTextBlock(3);  // the top block
    // With the top block gone, the next one down the stack becomes current.
    EXPECT_EQ(TextBlock_GetCurrent(), 1);
    EXPECT_EQ(ScreenRows()[1].substr(0, 11), "underneath ");
    Kernel_ResetTextBlock(0);
    EXPECT_EQ(Stack(), (std::vector<int>{0, 1})) << "block 0 stays";
    EXPECT_EQ(TextBlock_UpdateStack(0, kStackRemove), 0);
}

// Reverse mode is applied when a block is put on the LCD, not when text is drawn into its canvas,
// so both canvases must agree pixel by pixel.
TEST_F(TextBlocksTest, AReverseBlockShowsInvertedWhileItsCanvasHoldsTheSameBytes)
{
    ASSERT_EQ(Define(1, 4, 1, 0, 0, kBlockModeNormal), 1);
    ASSERT_EQ(Define(2, 4, 1, 0, 32, kBlockModeReverse), 1);
    ASSERT_EQ(Kernel_SetTextBlock(1, 0), 1);
    ASSERT_EQ(Kernel_SetTextBlock(2, 0), 1);
    Kernel_PrintTextBlock(1, 0, 0, "Ab", 0);
    Kernel_PrintTextBlock(2, 0, 0, "Ab", 0);
    EXPECT_TRUE(ShowsGlyph(0, 32, 'A', false, 0, true));
    // The block's last pixel: four cells end at x 31, and one row from y 32 ends at 47.
    EXPECT_TRUE(DeviceInk(31, 47)) << "paper shows as ink";
    EXPECT_FALSE(DeviceInk(32, 47)) << "outside the block";
    // A canvas has the width of the screen and is indexed by screen position, so the same cell
    // lies 32 rows lower in block 2.
    const auto& normal = TextBlock_Get(1).canvas;
    const auto& reverse = TextBlock_Get(2).canvas;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(normal[y * 160 + x], reverse[(y + 32) * 160 + x]);
    EXPECT_EQ(ScreenRows()[2].substr(0, 4), "Ab  ") << "inverted cells read as text too";
}

TEST_F(TextBlocksTest, CursorShapeChangesOnlyWithAShapeOfOneToThree)
{
    Kernel_ShowTextBlockCursor(0, 1, 0);
    EXPECT_EQ(TextBlock_GetCursorShape(), 0);
    Kernel_ShowTextBlockCursor(0, 1, 2);
    EXPECT_EQ(TextBlock_GetCursorShape(), 2);
    EXPECT_TRUE(DeviceInk(1, 1));
    Kernel_ShowTextBlockCursor(0, 1, 4);
    // With 20 as first argument even a request to switch off is ignored, and the shape stays 2.
    Kernel_ShowTextBlockCursor(20, 0, 0);
    EXPECT_EQ(TextBlock_GetCursorShape(), 2);
    // Switching off sets the shape to 0, whatever shape is passed along.
    Kernel_ShowTextBlockCursor(0, 0, 3);
    EXPECT_EQ(TextBlock_GetCursorShape(), 0);
    EXPECT_FALSE(DeviceInk(1, 1));
}

TEST_F(TextBlocksTest, LineEditorStepsWrapAroundTheGrid)
{
    // The last cell of the 20 by 9 grid: one step right goes to the first cell, one step left
    // comes back.
    Lcd_GotoXY(19, 8);
    TextBlock_CursorRight(1);
    EXPECT_EQ(Kernel_GetTextBlockCur(0), (POINT{0, 0}));
    TextBlock_CursorLeft(1);
    EXPECT_EQ(Kernel_GetTextBlockCur(0), (POINT{19, 8}));
    Lcd_GotoXY(0, 0);
    Lcd_PutString("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 1);
    // Row 0 ends with T, so four cells from column 18 take S and T there and U and V on row 1. The
    // cursor returns to the first cleared cell.
    TextBlock_ClearCells(18, 0, 4, 1);
    EXPECT_EQ(Kernel_GetTextBlockCur(0), (POINT{18, 0}));
    EXPECT_EQ(ScreenRows()[0].substr(16), "QR  ");
    EXPECT_EQ(ScreenRows()[1].substr(0, 4), "  WX");
}

TEST_F(TextBlocksTest, GlyphsAreClippedAtEveryEdgeOfTheScreen)
{
    // A 10 x 12 glyph of scattered bits (two bands a column), drawn straddling each edge and
    // corner, then wholly off the screen; compared pixel by pixel with its clipped original.
    constexpr int kWidth = 10;
    constexpr int kHeight = 12;
    // Twelve rows need two bytes a column, so ten columns take 20 bytes.
    BYTE bits[kWidth * 2];
    for (int i = 0; i < kWidth * 2; ++i) bits[i] = static_cast<BYTE>(0x5B * (i + 1) + i / 3);
    const auto glyphInk = [&bits](int column, int row) { return ((bits[column * 2 + row / 8] >> (row % 8)) & 1) != 0; };
    // (-9, -11) leaves one glyph pixel on the screen, column 9 of row 11. (151, 149) loses the
    // last column and the last row. The last three are off by exactly one width or height, where a
    // limit wrong by one would show.
    const POINT places[] = {{-4, 20}, {154, 20}, {30, -7}, {30, 152}, {-9, -11}, {151, 149}, {0, 0}, {-10, 30}, {160, 30}, {40, -12}};
    for (const POINT at : places) {
        // Back to paper for each place, or ink of the previous glyph would count as wrong.
        TextBlock_ApplyRect(0, 0, kLcdWidth, kLcdHeight, CanvasOp::Fill, kPaper);
        TextBlock_PutGlyphBits(bits, kWidth, kHeight, at.x, at.y, kInk);
        int wrong = 0;
        for (int y = 0; y < kLcdHeight; ++y)
            for (int x = 0; x < kLcdWidth; ++x) {
                const int column = x - at.x;
                const int row = y - at.y;
                // Tested before glyphInk in the && below, which keeps the index inside the bit
                // array.
                const bool inGlyph = column >= 0 && column < kWidth && row >= 0 && row < kHeight;
                // Counts missing ink and stray ink alike.
                if ((TextBlock_GetPixel(x, y) == kInk) != (inGlyph && glyphInk(column, row))) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "glyph at " << at.x << "," << at.y;
    }
}

TEST_F(TextBlocksTest, TheSettingsNoticeIsCentredInKernelBlock19)
{
    Bios_ShowNotice(BiosNotice::kUpgrade);
    EXPECT_EQ(TextBlock_GetCurrent(), 19);
    const auto rows = ScreenRows();
    // The first line fills the 20 columns. The 12 characters of the second get four blanks on each
    // side, the 16 of the third get two.
    EXPECT_EQ(rows[3], "Modify BIOS Settings");
    EXPECT_EQ(rows[4], "    Please wait.    ");
    EXPECT_EQ(rows[5], "  Don't power off.  ");
    EXPECT_TRUE(DeviceInk(0, 48)) << "a reverse block";
    Bios_HideNotice();
    EXPECT_EQ(TextBlock_GetCurrent(), 0);
    EXPECT_EQ(ScreenRows()[3], std::string(20, ' '));
}

TEST_F(TextBlocksTest, ResetAllFollowsTheStatusBarSetting)
{
    ASSERT_EQ(Define(1, 4, 1, 0, 0), 1);
    ASSERT_EQ(Kernel_SetTextBlock(1, 0), 1);
    ASSERT_EQ(Bios_SetStatusBar(0), 1);  // resets every block
    EXPECT_EQ(TextBlock_Get(1).state, kTextBlockFree);
    EXPECT_EQ(TextBlock_GetCurrent(), 0);
    // 160 pixel rows hold ten text rows without the bar and nine with it.
    EXPECT_EQ(TextBlock_GetRows(), 10);
    EXPECT_EQ(Stack(), (std::vector<int>{0}));
    ASSERT_EQ(Bios_SetStatusBar(1), 1);
    EXPECT_EQ(TextBlock_GetRows(), 9);
    EXPECT_TRUE(DeviceInk(0, 159)) << "the dark status bar is shown";
}

}  // namespace
