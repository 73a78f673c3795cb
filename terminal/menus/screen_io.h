// What the settings and test screens share: text at a row, a key to go on, line-editor set-up.
#pragma once

// Cursor to (column, row) and the text there, published.
void Screen_PrintAt(int column, int row, const char* text);
// Clears the row of the current block.
void Screen_ClearRow(int row);
// Waits for a key through Kernel_getchar and returns its character.
int Screen_WaitKey();
// Line-editor options of a typed value: no scanner, alpha key as given, numeric mode, no
// password character, keypad not locked.
void Screen_InputOptions(int alphaKey);
// Kernel_scanf results.
inline constexpr int kScanfEsc = 255;
inline constexpr int kScanfNothing = 0;
// Cursor shapes.
inline constexpr int kCursorHidden = 0;
inline constexpr int kCursorBlock = 3;
