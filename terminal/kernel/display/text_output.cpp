// Writing characters and strings into the current text block, the cursor, and publishing.
#include "terminal/kernel/display/text_output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "terminal/kernel/display/display_lock.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/text_blocks.h"

namespace {

constexpr int kCR = 0x0D;
constexpr int kLF = 0x0A;

void Invert(int x, int y, int width, int height)
{
    TextBlock_ApplyRect(x, y, width, height, CanvasOp::Invert);
}

// Set bits become ink; clear bits leave the canvas as it is.
void DrawGlyph(const GLYPH& glyph, int x, int y, bool reverse)
{
    TextBlock_PutGlyphBits(glyph.bits, glyph.width, glyph.height, x, y, kInk);
    if (reverse) Invert(x, y, glyph.width, glyph.height);
}

// There is no scrolling: below the last row the cursor returns to row 0, over the text that stands
// there.
void NextRow(TEXT_BLOCK& block)
{
    block.cursorColumn = 0;
    if (++block.cursorRow >= block.rows) block.cursorRow = 0;
}

// Wraps as soon as the last column is filled, so in a 20-column block 20 characters from column 0
// and then CR LF move the cursor down two rows.
void Advance(TEXT_BLOCK& block, int cells)
{
    block.cursorColumn += cells;
    if (block.cursorColumn >= block.columns) NextRow(block);
}

// Each character is drawn at the block's cursor, which moves along, so the next call carries on
// where this one stopped. Lcd_Publish takes the display lock again inside this one, so the lock
// has to allow nesting.
int PutString(const char* text, int refresh, bool reverse)
{
    DisplayLock lock;
    if (text == nullptr) return 0;
    TEXT_BLOCK& block = TextBlock_Current();
    const int slot = block.fontSlot;
    const bool twoByteFont = block.fontKind == 1 || block.fontKind == 2;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int i = 0;
    while (bytes[i] != 0) {
        const int c = bytes[i];
        // Looking ahead stays inside the string: after a non-zero byte comes at worst the
        // terminator. A CR without LF goes on to the glyph lookup.
        if (c == kCR && bytes[i + 1] == kLF) {
            NextRow(block);
            i += 2;
            continue;
        }
        if (c == kLF) {
            NextRow(block);
            ++i;
            continue;
        }
        // A lead byte at the very end of the text stays a one-byte character.
        const bool twoByte = c > 127 && twoByteFont && bytes[i + 1] != 0;
        int code = c;
        int cells = 1;
        if (twoByte) {
            // Wrapping cannot make room for two cells here, so the text ends and the result counts
            // only the bytes before.
            if (block.columns < 2) break;
            // A two-byte character is not split over rows: at column 19 of 20, 19 + 2 = 21 exceeds
            // 20, so it starts the next row.
            if (block.cursorColumn + 2 > block.columns) NextRow(block);
            code = (c << 8) | bytes[i + 1];
            cells = 2;
        }
        GLYPH glyph;
        // A code with no glyph draws nothing but still takes its cells, so the characters after it
        // keep their columns.
        if (Font_GlyphAddress(code, slot, twoByte, glyph)) {
            const POINT at = Lcd_CursorPixelPos();
            DrawGlyph(glyph, at.x, at.y, reverse);
        }
        Advance(block, cells);
        i += cells;
    }
    if (refresh) Lcd_Publish();
    return i;
}

}  // namespace

int Lcd_PutString(const char* text, COLORREF, int refresh) { return PutString(text, refresh, false); }
short Lcd_Puts(const char* text, COLORREF, int refresh) { return static_cast<short>(PutString(text, refresh, false)); }
int Lcd_PutStringReverse(const char* text, COLORREF, int refresh) { return PutString(text, refresh, true); }
short Lcd_PutsReverse(const char* text, COLORREF, int refresh)
{
    return static_cast<short>(PutString(text, refresh, true));
}

int Lcd_PutChar(int character, COLORREF, int refresh)
{
    DisplayLock lock;
    TEXT_BLOCK& block = TextBlock_Current();
    const POINT at = Lcd_CursorPixelPos();
    if (at.x < 0 || at.y < 0) return 0;
    GLYPH glyph;
    if (Font_GlyphAddress(character & 0xFF, block.fontSlot, false, glyph)) DrawGlyph(glyph, at.x, at.y, false);
    Advance(block, 1);
    if (refresh) Lcd_Publish();
    return 1;
}

int Lcd_Printf(const char* format, ...)
{
    char buffer[kLcdPrintfBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);  // cut to the buffer
    va_end(args);
    return Lcd_Puts(buffer, 0, 1);
}

// A column past the end becomes column 0 of the next row, and a row past the end becomes row 0: in
// a block of 20 by 8, (20, 7) turns into (0, 8) and then (0, 0).
int Lcd_GotoXY(int column, int row)
{
    DisplayReadLock lock(Display_Mutex());
    TEXT_BLOCK& block = TextBlock_Current();
    if (column >= block.columns) {
        column = 0;
        ++row;
    }
    if (row >= block.rows) row = 0;
    const POINT at = Lcd_CellPixelPos(column, row);
    if (at.x < 0 || at.y < 0) return 0;
    block.cursorColumn = column;
    block.cursorRow = row;
    return 1;
}

void Lcd_GetCursor(int* column, int* row)
{
    DisplayReadLock lock(Display_Mutex());
    const TEXT_BLOCK& block = TextBlock_Current();
    if (column != nullptr) *column = block.cursorColumn;
    if (row != nullptr) *row = block.cursorRow;
}

void Lcd_GetTextSize(int* columns, int* rows)
{
    DisplayReadLock lock(Display_Mutex());
    const TEXT_BLOCK& block = TextBlock_Current();
    if (columns != nullptr) *columns = block.columns;
    if (rows != nullptr) *rows = block.rows;
}

POINT Lcd_CellPixelPos(int column, int row)
{
    DisplayReadLock lock(Display_Mutex());
    const TEXT_BLOCK& block = TextBlock_Current();
    return {block.originX + block.cellWidth * column, block.originY + block.cellHeight * row};
}

POINT Lcd_CursorPixelPos()
{
    DisplayReadLock lock(Display_Mutex());
    const TEXT_BLOCK& block = TextBlock_Current();
    return Lcd_CellPixelPos(block.cursorColumn, block.cursorRow);
}

void Lcd_ClearScreen()
{
    {
        DisplayReadLock lock(Display_Mutex());
        TEXT_BLOCK& block = TextBlock_Current();
        TextBlock_ClearCanvas(TextBlock_GetCurrent());
        block.cursorColumn = 0;
        block.cursorRow = 0;
    }
    Lcd_Publish();
}

void Lcd_FillRect(int x, int y, int width, int height, COLORREF colour, int refresh)
{
    // The edges are worked out in 64 bits because x + width may pass the int range. With x = -5
    // and width = 10, columns 0 to 4 are filled; a negative width counts as 0 and fills nothing.
    const long long left = std::max(x, 0);
    const long long top = std::max(y, 0);
    const long long right = std::min<long long>(static_cast<long long>(x) + std::max(width, 0), kLcdWidth);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + std::max(height, 0), kLcdHeight);
    {
        DisplayReadLock lock(Display_Mutex());
        for (long long row = top; row < bottom; ++row)
            for (long long column = left; column < right; ++column)
                TextBlock_PutPixel(static_cast<int>(column), static_cast<int>(row), static_cast<BYTE>(colour));
    }
    if (refresh) Lcd_Publish();
}

int Lcd_AlignText(std::span<char> out, std::string_view text, int mode)
{
    const int columns = TextBlock_Current().columns;
    const int length = static_cast<int>(text.size());
    if (length > columns || mode < 0 || mode > 2) return 0;
    // For 5 characters in 20 columns, centring pads (20 - 5) / 2 = 7 and returns 12; right
    // alignment pads 15 and returns 20. No spaces follow the text.
    const int pad = mode == 0 ? 0 : mode == 1 ? (columns - length) / 2 : columns - length;
    if (static_cast<size_t>(pad + length) + 1 > out.size()) return 0;
    std::fill_n(out.begin(), pad, ' ');
    std::copy(text.begin(), text.end(), out.begin() + pad);
    out[static_cast<size_t>(pad + length)] = '\0';
    return pad + length;
}

// Inverts pixels on the screen and not in the canvas, so the block's text is untouched and a
// second call at the same place takes the cursor away again.
void Lcd_DrawCursor()
{
    const TEXT_BLOCK& block = TextBlock_Current();
    const POINT at = Lcd_CursorPixelPos();
    const int w = block.cellWidth;
    const int h = block.cellHeight;
    int x0 = 0;
    int x1 = -1;
    int y0 = 0;
    int y1 = -1;
    // The ends are inclusive. In a cell 8 wide and 16 high, shape 1 covers x 1..6 and y 13..14,
    // shape 2 covers x 1..2 and y 1..14, and shape 3 the whole cell.
    switch (block.cursorShape) {
    case 1: x0 = 1; x1 = w - 2; y0 = h - 3; y1 = h - 2; break;
    case 2: x0 = 1; x1 = 2; y0 = 1; y1 = h - 2; break;
    case 3: x0 = 0; x1 = w - 1; y0 = 0; y1 = h - 1; break;
    default: return;
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            Lcd_SetPixel(at.x + x, at.y + y, static_cast<BYTE>(255 - Lcd_GetPixel(at.x + x, at.y + y)));
}

// The order matters: copying the canvas first wipes the cursor drawn by the last publish, so the
// inversion marks the cell instead of undoing itself, and the device refresh comes last to show
// both.
void Lcd_Publish()
{
    DisplayLock lock;
    TextBlock_Flush(TextBlock_GetCurrent());
    Lcd_DrawCursor();
    Lcd_Refresh();
}

void Lcd_SelectBlockFont()
{
    DisplayReadLock lock(Display_Mutex());
    TEXT_BLOCK& block = TextBlock_Current();
    if (!Font_IsBound(block.fontSlot)) return;
    block.fontKind = Font_Kind(block.fontSlot);
    block.cellWidth = Font_CellWidth(block.fontSlot);
    block.cellHeight = Font_Height(block.fontSlot);
}

void Lcd_ReloadSystemFont()
{
    Font_LoadBuiltin();
    const int cellWidth = Font_CellWidth(kSystemFontSlot);
    // Stops before any block takes a zero width, which the column division below could not bear.
    if (cellWidth <= 0) return;
    // Block 0 and the current block, when it draws with slot 0, take the new cell.
    for (TEXT_BLOCK* block : {&TextBlock_Get(0), &TextBlock_Current()}) {
        if (block->fontSlot != kSystemFontSlot) continue;
        block->fontKind = Font_Kind(kSystemFontSlot);
        block->cellWidth = cellWidth;
        block->cellHeight = Font_Height(kSystemFontSlot);
    }
    TEXT_BLOCK& base = TextBlock_Get(0);
    base.columns = kLcdWidth / base.cellWidth;
    // The notice blocks copy block 0's metrics, so this has to follow the update of its cell and
    // column count.
    for (int id : {18, 19}) {
        TEXT_BLOCK& notice = TextBlock_Get(id);
        notice.fontKind = base.fontKind;
        notice.cellWidth = base.cellWidth;
        notice.cellHeight = base.cellHeight;
        notice.columns = base.columns;
    }
}
