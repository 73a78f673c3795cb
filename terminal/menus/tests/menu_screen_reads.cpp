// What the menu tests read off the simulated LCD and how they press keys one at a time.
#include "terminal/menus/tests/menu_screen_reads.h"

#include <sstream>
#include <thread>

#include "devicewindow/device/device_state.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/keypad.h"

using namespace std::chrono_literals;

namespace menu_test {

int HighlightedRow()
{
    auto& lcd = mimbrel::TheDevice().Lcd();
    for (int row = 0; row < 9; ++row) {
        int ink = 0;
        for (int y = row * 16; y < row * 16 + 16; ++y)
            for (int x = 0; x < 48; ++x) ink += lcd.Get(x, y) != mimbrel::kLcdPaper;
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
            const bool ink = (glyph.bits[column * bands + row / 8] >> (row % 8)) & 1;
            if ((lcd.Get(x + column, y + row) != mimbrel::kLcdPaper) != ink) return false;
        }
    return true;
}

bool WaitHighlighted(int row, std::chrono::milliseconds most)
{
    const auto deadline = std::chrono::steady_clock::now() + most;
    do {
        if (HighlightedRow() == row) return true;
        std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

void SettleLcd()
{
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    auto last = mimbrel::TheDevice().RefreshCount();
    auto quietSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        const auto now = mimbrel::TheDevice().RefreshCount();
        if (now != last) {
            last = now;
            quietSince = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - quietSince >= 80ms) {
            return;
        }
    }
}

::testing::AssertionResult PressEachKey(HeadlessTerminal& terminal, const std::string& names,
                                        std::chrono::milliseconds pause)
{
    std::istringstream words(names);
    for (std::string name; words >> name;) {
        std::string error;
        if (!terminal.PressKeys(name, &error)) return ::testing::AssertionFailure() << name << ": " << error;
        for (int i = 0; i < 200 && !Key_RingIsEmpty(); ++i) std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(pause);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace menu_test
