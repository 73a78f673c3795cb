// Reading the screen as text: exact glyph matches, inverted cells, '?' for anything else.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "devicewindow/device/lcd_pixels.h"
#include "terminal/harness/screen_text.h"

namespace {

// A 2 x 2 font: 'A' is the top row, 'B' the left column, ' ' blank.
ScreenFont TinyFont()
{
    ScreenFont font;
    font.cellWidth = 2;
    font.cellHeight = 2;
    font.glyphs = {{' ', {false, false, false, false}}, {'A', {true, true, false, false}}, {'B', {true, false, true, false}}};
    return font;
}

struct Screen {
    std::array<COLORREF, 160 * 160> pixels;
    Screen() { pixels.fill(mimbrel::kLcdPaper); }
    void Ink(int x, int y) { pixels[y * 160 + x] = mimbrel::kLcdInk; }
    PixelReader Reader() const
    {
        return [this](int x, int y) { return pixels[y * 160 + x]; };
    }
};

TEST(ScreenTextTest, CellsMatchGlyphsPlainOrInverted)
{
    Screen screen;
    screen.Ink(0, 0);  // cell 0: 'A'
    screen.Ink(1, 0);
    screen.Ink(2, 0);  // cell 1: 'B'
    screen.Ink(2, 1);
    screen.Ink(4, 1);  // cell 2: inverted 'A' (bottom row ink)
    screen.Ink(5, 1);
    screen.Ink(6, 0);  // cell 3: a diagonal, no glyph
    screen.Ink(7, 1);
    const auto rows = RecogniseScreen(screen.Reader(), TinyFont());
    ASSERT_EQ(rows.size(), 80u);
    ASSERT_EQ(rows[0].size(), 80u);
    EXPECT_EQ(rows[0].substr(0, 5), "ABA? ");
    EXPECT_EQ(rows[1], std::string(80, ' '));
}

TEST(ScreenTextTest, AGridReadsFromItsOriginAndACellUnderTheCursorReadsAsItsCharacter)
{
    // A 4 x 6 font: 'I' is the second column, ' ' blank.
    ScreenFont font;
    font.cellWidth = 4;
    font.cellHeight = 6;
    std::vector<bool> bar(24, false);
    for (int y = 0; y < 6; ++y) bar[static_cast<size_t>(y * 4 + 1)] = true;
    font.glyphs = {{' ', std::vector<bool>(24, false)}, {'I', bar}};

    Screen screen;
    const int left = 8, top = 3;  // off the 4 x 6 grid of the whole screen
    for (int y = 0; y < 6; ++y) screen.Ink(left + 1, top + y);  // cell (0, 0): 'I'
    // Cell (1, 0): 'I' with the underline cursor (columns 1-2, rows 3-4) inverted over it.
    for (int y = 0; y < 6; ++y) screen.Ink(left + 4 + 1, top + y);
    screen.Ink(left + 4 + 2, top + 3);
    screen.Ink(left + 4 + 2, top + 4);
    screen.pixels[(top + 3) * 160 + left + 4 + 1] = mimbrel::kLcdPaper;
    screen.pixels[(top + 4) * 160 + left + 4 + 1] = mimbrel::kLcdPaper;
    // Cell (2, 0): the underline cursor alone over a blank.
    for (int y = 3; y <= 4; ++y)
        for (int x = 1; x <= 2; ++x) screen.Ink(left + 8 + x, top + y);

    EXPECT_EQ(RecogniseGrid(screen.Reader(), font, left, top, 4, 1), std::vector<std::string>{"II  "});
}

TEST(ScreenTextTest, NoFontGivesNoText)
{
    Screen screen;
    EXPECT_TRUE(RecogniseScreen(screen.Reader(), ScreenFont{}).empty());
}

}  // namespace
