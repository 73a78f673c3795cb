// Text blocks: 20 text windows with their own font, grid, cursor and full-screen canvas, and the
// display stack that puts the shown ones on the screen.
#pragma once

#include <array>
#include <span>

#include "platform/types/types.h"
#include "terminal/kernel/display/lcd_store.h"

inline constexpr int kTextBlocks = 20;
inline constexpr int kFirstSystemBlock = 16;
inline constexpr int kBlockModeNormal = 3;
inline constexpr int kBlockModeReverse = 4;
inline constexpr int kTextBlockFree = 0;
inline constexpr int kTextBlockDefined = 1;
inline constexpr int kTextBlockShown = 2;
inline constexpr int kStackPush = 1;
inline constexpr int kStackRemove = 2;

struct TEXT_BLOCK {
    int fontSlot = 0;
    int fontKind = 0;
    int mode = kBlockModeNormal;
    int reserved[2] = {0, 0};
    int originX = 0;
    int originY = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;
    int rows = 0;
    int cursorColumn = 0;
    int cursorRow = 0;
    int state = kTextBlockFree;
    int setMark = 0;
    int cursorShape = 0;  // 0 hidden, 1 underline, 2 bar, 3 block
    std::array<BYTE, kLcdWidth * kLcdHeight> canvas{};
};

// Program interface (ids 1..15; printing and cursors also on block 0).
int Kernel_DefineTextBlock(int id, int slot, int mode, unsigned int* colour, int columns, int rows, int x, int y);
int Kernel_SetTextBlock(int id, int unused);
void Kernel_ResetTextBlock(int id);
POINT Kernel_PrintTextBlock(int id, int column, int row, const char* text, unsigned int unused);
POINT Kernel_GetTextBlockCur(int id);
void Kernel_SetTextBlockCur(int id, int column, int row);
int Kernel_SwitchTextBlock(int id);
void Kernel_ShowTextBlockCursor(int id, int on, int shape);
void Kernel_Set_Cursor(int shape);
// Draws a 1-bit BMP at (x, y) of the current block, kept inside its character area.
void TextBlock_ShowImage(int x, int y, int width, int height, std::span<const BYTE> image, int refresh);

// The kernel's notice windows, ids 16..19, with the same rules.
int TextBlock_SysDefine(int id, int slot, int mode, unsigned int* colour, int columns, int rows, int x, int y);
int TextBlock_SysSet(int id, int unused);
void TextBlock_SysReset(int id);

void TextBlock_ResetAll();
// Prints each line of text (at most 10, each cut to 20 characters) centred in the current
// block's columns, at the cursor; lines wider than the block are skipped.
void TextBlock_PrintCentred(const char* text);

void TextBlock_Select(int id);
int TextBlock_GetCurrent();
void TextBlock_SetCurrentId(int id);
// lowest <= id <= 19 and the block in state wanted (1 or 2), or for wanted 0 not shown.
bool TextBlock_CheckState(int id, int lowest, int wanted);
// Whether a shown block uses the font slot.
bool TextBlock_SlotInUse(int slot);
// The record itself (ids 0..19), for the display routines and tests.
TEXT_BLOCK& TextBlock_Get(int id);
TEXT_BLOCK& TextBlock_Current();
std::array<int, kTextBlocks> TextBlock_GetStack();

int TextBlock_GetCursorShape();
int TextBlock_GetCharWidth();
int TextBlock_GetCharHeight();
SIZE TextBlock_GetCharSize();
int TextBlock_GetColumns();
int TextBlock_GetRows();
POINT TextBlock_GetOrigin();

// One byte of the current block's canvas; outside the canvas writes are dropped, reads give 0.
void TextBlock_PutPixel(int x, int y, BYTE value);
BYTE TextBlock_GetPixel(int x, int y);
// Runs of the current block's canvas at once, clipped to the canvas (the caller holds the
// display's lock): a rectangle set to value,
// or each of its bytes replaced by 255 - byte (invert) or by 0/0xFF as it was ink or not (reverse).
enum class CanvasOp { Fill, Invert, Reverse };
void TextBlock_ApplyRect(int x, int y, int width, int height, CanvasOp op, BYTE value = 0);
// The set bits of a glyph (columns of bands of 8 rows, low bit on top) as value at (x, y).
void TextBlock_PutGlyphBits(const BYTE* bits, int width, int height, int x, int y, BYTE value);
// Zeroes block id's character area in the current block's canvas (mode 3 and 4 blocks).
void TextBlock_ClearCanvas(int id);
// Copies a block's character area to the screen (inverted for mode 4).
void TextBlock_Flush(int id);
void TextBlock_RedrawStack();
int TextBlock_UpdateStack(int id, int action);

// Line-editor steps on the current block; each publishes when refresh is 1.
void TextBlock_ClearCursorCell();
void TextBlock_CursorRight(int refresh);
void TextBlock_CursorLeft(int refresh);
void TextBlock_ClearCells(int column, int row, int count, int refresh);
