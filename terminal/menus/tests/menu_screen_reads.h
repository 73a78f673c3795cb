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
bool WaitHighlighted(int row, std::chrono::milliseconds most = std::chrono::seconds(30));
// Whether the LCD shows the two-byte glyph of code at (x, y) in the font of slot 0, not inverted.
bool ShowsWideGlyph(int x, int y, int code);
// Waits until the LCD has stayed unchanged for 80 ms (the shared stable read, waits.h).
void SettleLcd();
// Pushes an unused key and waits until it has left the key ring: a screen that reads keys through
// Kernel_getchar (which passes it over) has come round to them, or a line editor has emptied the
// ring as it starts, so the next key is not lost. Not for the menu engine, which takes any key.
bool WaitUntilKeysAreRead();
// Presses each named key once the screen has read the one before it and drawn what it asked.
::testing::AssertionResult PressEachKey(HeadlessTerminal& terminal, const std::string& names);

}  // namespace menu_test
