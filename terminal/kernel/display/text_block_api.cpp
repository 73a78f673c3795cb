// Defining, showing, hiding, printing into and moving the cursor of text blocks (programs and kernel).
#include <algorithm>

#include "terminal/kernel/display/bitmap_draw.h"
#include "terminal/kernel/display/display_lock.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/status_bar.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Takes text blocks through their life: defined with a font and a place, shown on top of the
// display stack, printed into, and hidden again. The program and system entry points share Define,
// Show and Hide and differ in the range of ids they pass. Showing a block makes it current;
// printing or setting a cursor raises the block and makes it current before the screen is redrawn
// from the stack. Define, Show, Hide, printing and cursor setting hold the display lock
// throughout, so other tasks do not see a half-changed block. A block that is not shown yields the
// cursor -1, -1.
constexpr POINT kNoCursor{-1, -1};

struct IdRange {
    int first;
    int last;
    bool Has(int id) const { return id >= first && id <= last; }
};
// Starts at 1, so a program can neither redefine nor hide block 0.
constexpr IdRange kProgramBlocks{1, kFirstSystemBlock - 1};
constexpr IdRange kSystemBlocks{kFirstSystemBlock, kTextBlocks - 1};
// Printing and cursor moves also reach block 0, the full screen.
constexpr IdRange kPrintableBlocks{0, kFirstSystemBlock - 1};

// With the status bar on, blocks must end above its strip and have 144 rows to use.
int UsableRows() { return Bios_GetStatusBar() == 1 ? kStatusBarTop : kLcdHeight; }

int Define(IdRange ids, int id, int slot, int mode, int columns, int rows, int x, int y)
{
    // Blocks change under the display's lock: other tasks draw and the screen is read meanwhile.
    DisplayLock lock;
    // A shown block has to be hidden before it can be redefined. The range test comes first
    // because TextBlock_Get answers a bad id with block 0.
    if (!ids.Has(id) || TextBlock_Get(id).state == kTextBlockShown) return 0;
    if (slot < 0 || slot >= kFontSlots || !Font_IsBound(slot)) return 0;
    if (mode != kBlockModeNormal && mode != kBlockModeReverse) return 0;
    if (columns < 0 || rows < 0) return 0;
    const int usable = UsableRows();
    if (x < 0 || x >= kLcdWidth || y < 0 || y >= usable) return 0;
    // 64-bit sizes keep the products below from overflowing when a caller passes a huge column or
    // row count.
    const long long cellWidth = Font_CellWidth(slot);
    const long long cellHeight = Font_Height(slot);
    // The grid may touch the edge but not cross it. With 8-pixel cells at x 0, 20 columns end at
    // 160 and fit, while 21 end at 168 and are refused.
    if (x + columns * cellWidth > kLcdWidth || y + rows * cellHeight > usable) return 0;
    TEXT_BLOCK& block = TextBlock_Get(id);
    block.fontSlot = slot;
    block.fontKind = Font_Kind(slot);
    block.cellWidth = static_cast<int>(cellWidth);
    block.cellHeight = static_cast<int>(cellHeight);
    block.mode = mode;
    block.reserved[0] = block.reserved[1] = 0;
    block.originX = x;
    block.originY = y;
    block.columns = columns;
    block.rows = rows;
    // The cursor keeps its old values here; Show sets it to 0, 0.
    block.state = kTextBlockDefined;
    block.canvas.fill(kPaper);
    return 1;
}

int Show(IdRange ids, int id)
{
    DisplayLock lock;
    // Refuses a block that is free or already shown, so a second call without a hide in between
    // returns 0.
    if (!ids.Has(id) || TextBlock_Get(id).state != kTextBlockDefined || id == TextBlock_GetCurrent()) return 0;
    TextBlock_UpdateStack(id, kStackPush);
    // The block that was current is written out before the switch, so its latest content stays
    // visible around the new one.
    TextBlock_Flush(TextBlock_GetCurrent());
    TextBlock_Select(id);
    TEXT_BLOCK& block = TextBlock_Get(id);
    // Must follow the select: TextBlock_ClearCanvas takes the area from the id but clears the
    // canvas of the current block.
    TextBlock_ClearCanvas(id);
    block.cursorColumn = 0;
    block.cursorRow = 0;
    block.state = kTextBlockShown;
    block.setMark = 1;
    Lcd_Publish();
    return 1;
}

void TopBecomesCurrent()
{
    // The stack runs from the bottom up and ends at the first negative entry, so the last id
    // before it is the top. An empty stack gives block 0.
    const auto stack = TextBlock_GetStack();
    int top = 0;
    for (int id : stack) {
        if (id < 0) break;
        top = id;
    }
    TextBlock_Select(top);
}

void RedrawAll()
{
    TextBlock_RedrawStack();
    Lcd_DrawCursor();
    Lcd_Refresh();
}

void Hide(IdRange ids, int id)
{
    DisplayLock lock;
    if (!ids.Has(id) || TextBlock_Get(id).state != kTextBlockShown) return;
    TextBlock_Get(id).state = kTextBlockDefined;
    TextBlock_UpdateStack(id, kStackRemove);
    // Comes after the removal, or the block being hidden could be picked as the top again.
    TopBecomesCurrent();
    // Repaints the whole stack, which brings back what the hidden block covered.
    RedrawAll();
}

bool Shown(int id) { return kPrintableBlocks.Has(id) && TextBlock_Get(id).state == kTextBlockShown; }

void Raise(int id)
{
    // Removing block 0 is refused with 0, so it is not pushed either and keeps its place in the
    // stack.
    if (TextBlock_UpdateStack(id, kStackRemove)) TextBlock_UpdateStack(id, kStackPush);
}

// A column past the grid is column 0 of the next row; a row past it is row 0.
void SetNormalisedCursor(TEXT_BLOCK& block, int column, int row)
{
    // In a block of 20 columns and 9 rows, column 20 of row 8 becomes column 0 of row 9 and then
    // row 0. Negative values end up as 0.
    if (column >= block.columns) {
        column = 0;
        ++row;
    }
    if (row >= block.rows) row = 0;
    block.cursorColumn = std::max(column, 0);
    block.cursorRow = std::max(row, 0);
}

}  // namespace

int Kernel_DefineTextBlock(int id, int slot, int mode, unsigned int*, int columns, int rows, int x, int y)
{
    return Define(kProgramBlocks, id, slot, mode, columns, rows, x, y);
}

int TextBlock_SysDefine(int id, int slot, int mode, unsigned int*, int columns, int rows, int x, int y)
{
    return Define(kSystemBlocks, id, slot, mode, columns, rows, x, y);
}

int Kernel_SetTextBlock(int id, int) { return Show(kProgramBlocks, id); }
int TextBlock_SysSet(int id, int) { return Show(kSystemBlocks, id); }
void Kernel_ResetTextBlock(int id) { Hide(kProgramBlocks, id); }
void TextBlock_SysReset(int id) { Hide(kSystemBlocks, id); }

POINT Kernel_PrintTextBlock(int id, int column, int row, const char* text, unsigned int)
{
    DisplayLock lock;
    if (!Shown(id)) return kNoCursor;
    Raise(id);
    TEXT_BLOCK& block = TextBlock_Get(id);
    SetNormalisedCursor(block, column, row);
    // Lcd_Puts has no block argument, so the target must be made current first.
    TextBlock_Select(id);
    Lcd_Puts(text, 0, 1);
    RedrawAll();
    // block is a reference, so the cursor is read after printing and not as it was passed in.
    return {block.cursorColumn, block.cursorRow};
}

POINT Kernel_GetTextBlockCur(int id)
{
    if (!Shown(id)) return kNoCursor;
    const TEXT_BLOCK& block = TextBlock_Get(id);
    return {block.cursorColumn, block.cursorRow};
}

void Kernel_SetTextBlockCur(int id, int column, int row)
{
    DisplayLock lock;
    if (!Shown(id)) return;
    Raise(id);
    SetNormalisedCursor(TextBlock_Get(id), column, row);
    TextBlock_Select(id);
    RedrawAll();
}

int Kernel_SwitchTextBlock(int id)
{
    // The current block counts as switched already, and nothing is redrawn.
    if (id == TextBlock_GetCurrent()) return 1;
    if (!Shown(id)) return 0;
    const TEXT_BLOCK& block = TextBlock_Get(id);
    // Sets the cursor to where it already is, for the sake of the raise, select and redraw that
    // come with it.
    Kernel_SetTextBlockCur(id, block.cursorColumn, block.cursorRow);
    return 1;
}

void Kernel_ShowTextBlockCursor(int id, int on, int shape)
{
    DisplayLock lock;
    // System blocks are accepted here too, unlike in printing and cursor moves.
    if (id < 0 || id >= kTextBlocks) return;
    TEXT_BLOCK& block = TextBlock_Get(id);
    if (on == 0) {
        block.cursorShape = 0;
        Lcd_Publish();
        return;
    }
    if (shape < 1 || shape > 3 || shape == block.cursorShape) return;
    block.cursorShape = shape;
    // For a block that is not shown the shape is only recorded.
    if (block.state == kTextBlockShown) Lcd_Publish();
}

void Kernel_Set_Cursor(int shape)
{
    if (shape < 0 || shape > 3) return;
    Kernel_ShowTextBlockCursor(TextBlock_GetCurrent(), shape != 0 ? 1 : 0, shape);
}

void TextBlock_ShowImage(int x, int y, int width, int height, std::span<const BYTE> image, int refresh)
{
    const TEXT_BLOCK& block = TextBlock_Current();
    const int areaWidth = block.columns * block.cellWidth;
    const int areaHeight = block.rows * block.cellHeight;
    // x and y count from the block's origin. An image whose corner lies outside the character area
    // is dropped whole, not clipped.
    if (x < 0 || y < 0 || x >= areaWidth || y >= areaHeight) return;
    // The window keeps the image inside the character area and inside width x height.
    const int right = std::min(width, areaWidth - x);
    // In an area 144 pixels high, an image 100 high at y 100 is cut to 44 rows.
    const int bottom = std::min(height, areaHeight - y);
    Lcd_DrawBitmapPart(block.originX + x, block.originY + y, 0, 0, right, bottom, image, 0, refresh);
}
