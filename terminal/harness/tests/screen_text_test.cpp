// Reading the screen as text: exact glyph matches, inverted cells, '?' for anything else.
#include <gtest/gtest.h>

#include <array>
#include <string>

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

TEST(ScreenTextTest, NoFontGivesNoText)
{
    Screen screen;
    EXPECT_TRUE(RecogniseScreen(screen.Reader(), ScreenFont{}).empty());
}

}  // namespace
