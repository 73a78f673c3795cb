// What the menu tests read off the simulated LCD and how they press keys one at a time.
#include "terminal/menus/tests/menu_screen_reads.h"

#include <sstream>
#include <vector>
#include <thread>

#include "devicewindow/device/device_state.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/display/lcd_store.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/keypad.h"

using namespace std::chrono_literals;

namespace menu_test {

// Reads the simulated LCD pixel by pixel, counting every pixel that differs from the paper colour
// as ink, and finds highlighted rows and glyphs from that. The waiting helpers poll those reads or
// the key ring until a condition holds or time runs out. PressEachKey joins them: press, wait for
// the ring to empty, let the picture settle, then take the next key.
int HighlightedRow()
{
    auto& lcd = mimbrel::TheDevice().Lcd();
    for (int row = 0; row < 9; ++row) {
        int ink = 0;
        for (int y = row * 16; y < row * 16 + 16; ++y)
            for (int x = 0; x < 48; ++x) ink += lcd.Get(x, y) != mimbrel::kLcdPaper;
        // An inverted row is mostly ink, a normal one mostly paper. The sample is 48 x 16 = 768
        // pixels, so more than 384 must be inked; the topmost such row wins.
        if (ink > 48 * 16 / 2) return row;
    }
    return -1;
}

bool ShowsWideGlyph(int x, int y, int code)
{
    GLYPH glyph;
    if (!Font_GlyphAddress(code, 0, true, glyph)) return false;
    const int bands = (glyph.height + 7) / 8;
    auto& lcd = mimbrel::TheDevice().Lcd();
    for (int column = 0; column < glyph.width; ++column)
        for (int row = 0; row < glyph.height; ++row) {
            // Glyph bits run column by column, bands bytes to a column, with the lowest bit on
            // top. For height 16, bands is 2, so column 3, row 10 is bit 2 of byte 7.
            const bool ink = (glyph.bits[column * bands + row / 8] >> (row % 8)) & 1;
            // Paper pixels must match as well as inked ones, so an inverted glyph fails.
            if ((lcd.Get(x + column, y + row) != mimbrel::kLcdPaper) != ink) return false;
        }
    return true;
}

bool WaitHighlighted(int row, std::chrono::milliseconds most)
{
    return WaitUntil([row] { return HighlightedRow() == row; }, most);
}

void SettleLcd()
{
    // The menu engine draws what a key asked for in one go: 80 ms without a change is drawn.
    ReadStable(
        [] {
            // Pending drawing is published before the copy, so the comparison does not settle on a
            // picture that is still behind.
            Lcd_PublishPending();
            std::vector<COLORREF> pixels;
            pixels.reserve(static_cast<size_t>(mimbrel::kLcdWidth * mimbrel::kLcdHeight));
            const auto& lcd = mimbrel::TheDevice().Lcd();
            for (int y = 0; y < mimbrel::kLcdHeight; ++y)
                for (int x = 0; x < mimbrel::kLcdWidth; ++x) pixels.push_back(lcd.Get(x, y));
            return pixels;
        },
        80ms);
}

bool WaitUntilKeysAreRead()
{
    Key_Push(kKeyUnused, 0);
    return WaitUntil([] { return Key_RingIsEmpty() != 0; });
}

::testing::AssertionResult PressEachKey(HeadlessTerminal& terminal, const std::string& names)
{
    std::istringstream words(names);
    for (std::string name; words >> name;) {
        std::string error;
        if (!terminal.PressKeys(name, &error)) return ::testing::AssertionFailure() << name << ": " << error;
        // The key must be read before settling; otherwise the old, still unchanged picture would
        // pass for the finished one.
        if (!WaitUntil([] { return Key_RingIsEmpty() != 0; }))
            return ::testing::AssertionFailure() << name << ": the key was never read";
        SettleLcd();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace menu_test
