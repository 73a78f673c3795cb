// What the menu tests read off the simulated LCD and how they press keys one at a time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

class HeadlessTerminal;

namespace menu_test {

// The text row whose cells are inverted (the highlighted menu line), -1 when none.
int HighlightedRow();
// Waits until the highlighted row is row.
bool WaitHighlighted(int row, std::chrono::milliseconds most = std::chrono::seconds(5));
// Whether the LCD shows the two-byte glyph of code at (x, y) in the font of slot 0, not inverted.
bool ShowsWideGlyph(int x, int y, int code);
// Waits until the LCD has not been refreshed for 80 ms (at most 2 s).
void SettleLcd();
// Presses each named key once the terminal has read the one before it, then lets the screen react
// for the pause.
::testing::AssertionResult PressEachKey(HeadlessTerminal& terminal, const std::string& names,
                                        std::chrono::milliseconds pause);

}  // namespace menu_test
