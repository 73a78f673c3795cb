// The line editor's cell steps on the current text block: clearing cells and moving the cursor.
#include <algorithm>

#include "terminal/kernel/display/display_lock.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"

namespace {

// cells cells of one row from column on.
void ClearCells(const TEXT_BLOCK& block, int column, int row, int cells)
{
    const int x = block.originX + column * block.cellWidth;
    const int y = block.originY + row * block.cellHeight;
    TextBlock_ApplyRect(x, y, cells * block.cellWidth, block.cellHeight, CanvasOp::Fill, kPaper);
}

void ClearCell(const TEXT_BLOCK& block, int column, int row) { ClearCells(block, column, row, 1); }

void StepRight(const TEXT_BLOCK& block, int& column, int& row)
{
    if (++column < block.columns) return;
    column = 0;
    if (++row >= block.rows) row = 0;
}

}  // namespace

void TextBlock_ClearCursorCell()
{
    DisplayReadLock lock(Display_Mutex());
    const TEXT_BLOCK& block = TextBlock_Current();
    ClearCell(block, block.cursorColumn, block.cursorRow);
}

void TextBlock_CursorRight(int refresh)
{
    TEXT_BLOCK& block = TextBlock_Current();
    StepRight(block, block.cursorColumn, block.cursorRow);
    if (refresh == 1) Lcd_Publish();
}

void TextBlock_CursorLeft(int refresh)
{
    TEXT_BLOCK& block = TextBlock_Current();
    if (--block.cursorColumn < 0) {
        block.cursorColumn = block.columns > 0 ? block.columns - 1 : 0;
        if (--block.cursorRow < 0) block.cursorRow = block.rows > 0 ? block.rows - 1 : 0;
    }
    if (refresh == 1) Lcd_Publish();
}

void TextBlock_ClearCells(int column, int row, int count, int refresh)
{
    {
        // Not held while publishing, which reaches the device.
        DisplayReadLock lock(Display_Mutex());
        TEXT_BLOCK& block = TextBlock_Current();
        int c = column;
        int r = row;
        // The cells of one row at a time: a menu clears whole rows.
        while (count > 0) {
            const int cells = c >= 0 && c < block.columns ? std::min(count, block.columns - c) : 1;
            ClearCells(block, c, r, cells);
            count -= cells;
            c += cells - 1;
            StepRight(block, c, r);
        }
        block.cursorColumn = column;
        block.cursorRow = row;
    }
    if (refresh == 1) Lcd_Publish();
}
