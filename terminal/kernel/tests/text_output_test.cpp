// Text output: wrapping, line steps, two-byte characters, cursor moves, alignment, rectangles.
#include <cstring>

#include "display_fixture.h"
#include "terminal/kernel/display/builtin_fonts.h"
#include "terminal/kernel/display/text_output.h"

namespace {

// Sends text through the Lcd_ routines and checks the result, the cursor and the cells, read back
// as characters or compared as glyph pixels. The cursor is shared by these calls: output starts
// where the last call left it, so the order of calls matters and a test clears, resets or
// positions first when it needs a known start. The language chooses the font, and with it whether
// a byte such as A4 is a character of its own or leads a pair.
constexpr int kLangBig5 = 1028;
constexpr int kLangGbk = 2052;

POINT Cursor()
{
    // Preset to a position that no test expects, so a call that failed to write them would be
    // noticed.
    int column = -1;
    int row = -1;
    Lcd_GetCursor(&column, &row);
    return {column, row};
}

class TextOutputTest : public DisplayTest {
protected:
    static void UseLanguage(int language)
    {
        // A failed assertion leaves this helper, not the calling test. The reset that follows also
        // brings the cursor back to (0, 0), which the callers rely on.
        ASSERT_EQ(Bios_SetLanguage(language), 1);
        Lcd_ResetDisplay();
    }
};

TEST_F(TextOutputTest, LineStepsWrapAndTheLoneCarriageReturn)
{
    struct Case {
        const char* text;
        POINT cursor;
        const char* row0;
        const char* row1;
    };
    // CR directly before LF takes no cell, so C lands at the start of row 1. Of the 21 letters, 20
    // fill row 0 and U wraps.
    const Case cases[] = {
        {"AB\r\nC", {1, 1}, "AB", "C"},
        {"A\nB", {1, 1}, "A", "B"},
        {"A\rB", {3, 0}, "A B", ""},  // CR takes a cell and draws nothing
        {"ABCDEFGHIJKLMNOPQRSTU", {1, 1}, "ABCDEFGHIJKLMNOPQRST", "U"},
    };
    for (const Case& c : cases) {
        Lcd_ClearScreen();
        // The result counts the bytes consumed, CR and LF included: 5 for the first case.
        EXPECT_EQ(Lcd_PutString(c.text, 0, 1), static_cast<int>(std::strlen(c.text))) << c.text;
        EXPECT_EQ(Cursor(), c.cursor) << c.text;
        const auto rows = ScreenRows();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0], std::string(c.row0) + std::string(20 - std::strlen(c.row0), ' ')) << c.text;
        EXPECT_EQ(rows[1], std::string(c.row1) + std::string(20 - std::strlen(c.row1), ' ')) << c.text;
    }
    // As pixels: the glyph of C sits in cell (0, 1), the lone CR's cell is blank.
    Lcd_ClearScreen();
    // A CR that ends the text has no LF behind it and counts as lone, so it takes cell (1, 1).
    Lcd_PutString("AB\r\nC\r", 0, 1);
    EXPECT_TRUE(ShowsGlyph(0, 16, 'C', false));
    EXPECT_TRUE(Blank(8, 16, 8, 16));
}

TEST_F(TextOutputTest, OutputPastTheLastRowContinuesOnRowZeroWithoutScrolling)
{
    ASSERT_EQ(TextBlock_GetRows(), 9);  // the status bar takes the bottom 16 rows
    Lcd_PutString("top", 0, 0);
    // Eight line feeds lead from row 0 to row 8, the last one; the line feed after "bottom" is the
    // one that wraps.
    for (int i = 0; i < 8; ++i) Lcd_PutString("\n", 0, 0);
    Lcd_PutString("bottom\nX", 0, 1);
    EXPECT_EQ(Cursor(), (POINT{1, 0}));
    const auto rows = ScreenRows();
    // The X is drawn over the t that is there: glyphs mix, nothing moved up.
    EXPECT_EQ(rows[0].substr(0, 3), "?op");
    EXPECT_EQ(rows[8].substr(0, 6), "bottom");
}

TEST_F(TextOutputTest, ByteA4IsOneByteInEnglishAndLeadsATwoByteCharacterInBig5)
{
    const char text[] = "\xA4\xA4";  // Big5 for the character "middle"
    EXPECT_EQ(Lcd_PutString(text, 0, 1), 2);
    EXPECT_EQ(Cursor(), (POINT{2, 0}));
    EXPECT_TRUE(ShowsGlyph(0, 0, 0xA4, false));
    EXPECT_TRUE(ShowsGlyph(8, 0, 0xA4, false));

    UseLanguage(kLangBig5);
    ASSERT_EQ(Font_Kind(0), 2);
    EXPECT_EQ(TextBlock_GetColumns(), 20);  // half-width cells of 8 pixels
    // The literal is split because B is a hex digit and would be read as part of the escape. Four
    // bytes are consumed and four cells used: one, two and one.
    EXPECT_EQ(Lcd_PutString("A\xA4\xA4" "B", 0, 1), 4);
    EXPECT_EQ(Cursor(), (POINT{4, 0}));
    EXPECT_TRUE(ShowsGlyph(0, 0, 'A', false));
    EXPECT_TRUE(ShowsGlyph(8, 0, 0xA4A4, true));
    EXPECT_TRUE(ShowsGlyph(24, 0, 'B', false));
    EXPECT_EQ(ScreenRows()[0].substr(0, 1), "A");
}

TEST_F(TextOutputTest, TwoByteCharactersWrapWholeAndMissingCodesTakeTwoBlankCells)
{
    UseLanguage(kLangGbk);
    const char zhong[] = "\xD6\xD0";  // GBK "middle"
    // One cell is left on the row and the character needs two, so it moves to row 1 as a whole.
    Lcd_GotoXY(19, 0);
    Lcd_PutString(zhong, 0, 1);
    EXPECT_TRUE(Blank(152, 0, 8, 16)) << "nothing drawn in the last column";
    EXPECT_TRUE(ShowsGlyph(0, 16, 0xD6D0, true));
    EXPECT_EQ(Cursor(), (POINT{2, 1}));

    Lcd_GotoXY(19, 8);  // last cell of the last row
    Lcd_PutString(zhong, 0, 1);
    EXPECT_EQ(Cursor(), (POINT{2, 0}));

    Lcd_ClearScreen();
    // Split for the same reason, since A is a hex digit. The missing code still moves the cursor
    // two cells, which puts A at pixel 16.
    Lcd_PutString("\xFE\xFE" "A", 0, 1);  // not in the font's index
    EXPECT_EQ(Cursor(), (POINT{3, 0}));
    EXPECT_TRUE(Blank(0, 0, 16, 16));
    EXPECT_TRUE(ShowsGlyph(16, 0, 'A', false));

    // A lead byte that ends the text is one cell, not the start of a pair with the terminator.
    Lcd_ClearScreen();
    EXPECT_EQ(Lcd_PutString("A\xD6", 0, 1), 2);
    EXPECT_EQ(Cursor(), (POINT{2, 0}));
}

TEST_F(TextOutputTest, ReverseTextInvertsEachCellAndPutCharAdvancesOneCell)
{
    Lcd_PutStringReverse("Hi", 0, 1);
    EXPECT_TRUE(ShowsGlyph(0, 0, 'H', false, 0, true));
    EXPECT_TRUE(ShowsGlyph(8, 0, 'i', false, 0, true));
    EXPECT_EQ(ScreenRows()[0].substr(0, 3), "Hi ");
    EXPECT_EQ(Lcd_PutChar('!', 0, 1), 1);
    EXPECT_EQ(Cursor(), (POINT{3, 0}));
    EXPECT_TRUE(ShowsGlyph(16, 0, '!', false));
    // Four characters, printed from the cursor at column 3, where the '!' ended.
    EXPECT_EQ(Lcd_Printf("%d-%s", 42, "x"), 4);
    EXPECT_EQ(ScreenRows()[0].substr(0, 7), "Hi!42-x");
}

TEST_F(TextOutputTest, GotoNormalisesTheCellAndRefusesNegativePositions)
{
    // Column 20 becomes column 0 of the next row, while row 9 below wraps to row 0 and keeps its
    // column.
    EXPECT_EQ(Lcd_GotoXY(20, 3), 1);
    EXPECT_EQ(Cursor(), (POINT{0, 4}));
    EXPECT_EQ(Lcd_GotoXY(5, 9), 1);
    EXPECT_EQ(Cursor(), (POINT{5, 0}));
    EXPECT_EQ(Lcd_GotoXY(-1, 2), 0);
    EXPECT_EQ(Lcd_GotoXY(2, -1), 0);
    // Both refused moves left the cursor where the last accepted one had put it.
    EXPECT_EQ(Cursor(), (POINT{5, 0}));
    EXPECT_EQ(Lcd_CellPixelPos(3, 2), (POINT{24, 32}));
}

TEST_F(TextOutputTest, AlignTextCentresOrRightAlignsInTheBlockColumns)
{
    struct Case {
        const char* text;
        int mode;
        int length;
        const char* out;
    };
    // Centring puts (20 - 4) / 2 = 8 blanks in front of "abcd" and none behind, hence length 12.
    // Right alignment puts 17 before "abc". Mode 3 and a text of 21 characters are refused with 0.
    const Case cases[] = {
        {"abc", 0, 3, "abc"},
        {"abcd", 1, 12, "        abcd"},
        {"abc", 2, 20, "                 abc"},
        {"abc", 3, 0, "unchanged"},
        {"123456789012345678901", 1, 0, "unchanged"},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that a refusal can be seen to leave the buffer alone.
        char out[32] = "unchanged";
        EXPECT_EQ(Lcd_AlignText(out, c.text, c.mode), c.length) << c.text << " " << c.mode;
        EXPECT_STREQ(out, c.out);
    }
    char small[4] = "abc";
    EXPECT_EQ(Lcd_AlignText(small, "ab", 2), 0) << "the result would not fit the buffer";
}

TEST_F(TextOutputTest, FillRectIsClippedToTheCanvasNegativeCoordinatesIncluded)
{
    // From -4 with size 8 the fill ends before pixel 4, so 0 to 3 remain on both axes.
    Lcd_FillRect(-4, -4, 8, 8, 0xFFFFFF, 1);
    EXPECT_TRUE(DeviceInk(0, 0));
    EXPECT_TRUE(DeviceInk(3, 3));
    EXPECT_FALSE(DeviceInk(4, 4));
    // Reaches past the right and bottom edges. On the LCD the fill shows down to row 143, above
    // the bar, while the canvas holds it to row 159.
    Lcd_FillRect(150, 130, 50, 50, 0xFFFFFF, 1);
    EXPECT_TRUE(DeviceInk(159, 143));
    EXPECT_EQ(TextBlock_GetPixel(159, 159), 0xFF) << "the canvas takes the fill; the bar keeps its rows";
    Lcd_ClearScreen();
    EXPECT_TRUE(Blank(0, 0, 160, 144));
}

TEST_F(TextOutputTest, CursorShapesInvertTheScreenNotTheCanvas)
{
    Lcd_GotoXY(1, 1);
    // Shape 3 covers the whole cell (1, 1), pixels 8 to 15 across and 16 to 31 down.
    Kernel_Set_Cursor(3);
    for (int y = 16; y < 32; ++y)
        for (int x = 8; x < 16; ++x) ASSERT_TRUE(DeviceInk(x, y));
    EXPECT_EQ(TextBlock_GetPixel(8, 16), 0) << "the canvas keeps paper";
    // Rows 29 and 30 are rows 13 and 14 of the cell, and the line starts one pixel in from the
    // left. Row 28 was ink under shape 3, so its check shows that the old shape was taken away
    // first.
    Kernel_Set_Cursor(1);  // underline: two rows near the cell's foot
    EXPECT_TRUE(DeviceInk(9, 29));
    EXPECT_TRUE(DeviceInk(9, 30));
    EXPECT_FALSE(DeviceInk(8, 29));
    EXPECT_FALSE(DeviceInk(9, 28));
    Kernel_Set_Cursor(0);
    EXPECT_TRUE(Blank(0, 0, 160, 144));
}

}  // namespace
