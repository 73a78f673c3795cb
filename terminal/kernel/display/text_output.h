// Text output on the current text block: characters, strings, cursor, rectangles, publishing.
#pragma once

#include <span>
#include <string_view>

#include "platform/types/types.h"

inline constexpr int kLcdPrintfBuffer = 560;

// Writes text at the cursor with wrapping, CR LF / LF line steps and two-byte characters;
// returns the bytes consumed. colour does not change the pixels: glyphs are always ink.
int Lcd_PutString(const char* text, COLORREF colour, int refresh);
short Lcd_Puts(const char* text, COLORREF colour, int refresh);
// The same with every character cell inverted after drawing.
int Lcd_PutStringReverse(const char* text, COLORREF colour, int refresh);
short Lcd_PutsReverse(const char* text, COLORREF colour, int refresh);
// One single-byte character at the cursor: 1, or 0 when the cursor position is negative.
int Lcd_PutChar(int character, COLORREF colour, int refresh);
// Formats into a 560-byte buffer (longer output is cut) and writes it with refresh.
int Lcd_Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

int Lcd_GotoXY(int column, int row);
void Lcd_GetCursor(int* column, int* row);
void Lcd_GetTextSize(int* columns, int* rows);
POINT Lcd_CellPixelPos(int column, int row);
POINT Lcd_CursorPixelPos();

void Lcd_ClearScreen();
// Sets the canvas pixels of the rectangle (screen coordinates, clipped to the canvas) to the
// colour's low byte.
void Lcd_FillRect(int x, int y, int width, int height, COLORREF colour, int refresh);
// Mode 0 copies, 1 centres, 2 right-aligns text in the block's columns into out (zero-ended);
// the length, or 0 (out untouched) when the text is wider than the block, out is too small or
// the mode is another.
int Lcd_AlignText(std::span<char> out, std::string_view text, int mode);

// Inverts the cursor cell on the screen by the current block's cursor shape.
void Lcd_DrawCursor();
// Current block's canvas to the screen, cursor over it, device refresh.
void Lcd_Publish();
// The current block's font kind and cell from its slot.
void Lcd_SelectBlockFont();
// Slot 0 := the built-in font of the stored language; block 0 (and 18, 19) re-celled.
void Lcd_ReloadSystemFont();
