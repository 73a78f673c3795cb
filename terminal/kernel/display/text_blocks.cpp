// The text block records, the display stack, the current block and the canvas operations.
#include "terminal/kernel/display/text_blocks.h"

#include <algorithm>
#include <span>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/display/display_lock.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/status_bar.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Keeps the text block records with their canvases, the order in which they lie on the screen, and
// which one is current. Pixel, rectangle and glyph drawing go into the canvas of the current
// block, and TextBlock_Flush passes a block's character area on to the LCD store.
// TextBlock_RedrawStack flushes from the bottom up, so higher blocks cover lower ones. Many
// functions take the display mutex and then call others that take it again, so it has to allow
// repeated locking by one task. TextBlock_ResetAll sets up the font cells and grids, which the
// plain reset of the globals does not.
constexpr int kEmpty = -1;

struct TEXT_BLOCKS {
    std::array<TEXT_BLOCK, kTextBlocks> blocks{};
    // The used entries come first without gaps, and the rest hold kEmpty. Readers rely on this and
    // stop at the first kEmpty.
    std::array<int, kTextBlocks> stack{};  // TEXT_BLOCK_STACK, bottom first
    int current = 0;
};

TEXT_BLOCKS& State()
{
    // Created on the first call and shared by all functions here.
    static TEXT_BLOCKS state;  // 20 full-screen canvases: kept off the start-up path's stack
    return state;
}

void ResetTextBlocks()
{
    TEXT_BLOCKS& state = State();
    state.blocks.fill(TEXT_BLOCK{});
    state.stack.fill(kEmpty);
    state.stack[0] = 0;
    state.current = 0;
}

bool ValidId(int id) { return id >= 0 && id < kTextBlocks; }

// The character area clipped to the screen.
struct Area {
    int left, top, right, bottom;
};
Area CharacterArea(const TEXT_BLOCK& block)
{
    // Worked out in 64 bits, so large grids cannot overflow before the clamp below.
    const long long right = static_cast<long long>(block.originX) + 1LL * block.columns * block.cellWidth;
    const long long bottom = static_cast<long long>(block.originY) + 1LL * block.rows * block.cellHeight;
    // Left and top are only raised to 0, so an area beyond the screen can come out with right at
    // or before left. Users of the result must allow for an empty area.
    return {std::max(block.originX, 0), std::max(block.originY, 0),
            static_cast<int>(std::clamp<long long>(right, 0, kLcdWidth)),
            static_cast<int>(std::clamp<long long>(bottom, 0, kLcdHeight))};
}

bool InCanvas(int x, int y) { return x >= 0 && y >= 0 && x < kLcdWidth && y < kLcdHeight; }

int UsableRows() { return Bios_GetStatusBar() == 1 ? kStatusBarTop : kLcdHeight; }

void CellFromSlot(TEXT_BLOCK& block, int slot)
{
    block.fontSlot = slot;
    block.fontKind = Font_Kind(slot);
    block.cellWidth = Font_CellWidth(slot);
    block.cellHeight = Font_Height(slot);
}

}  // namespace

// A bad id yields block 0 rather than an error, so callers that must refuse one have to check the
// id first.
TEXT_BLOCK& TextBlock_Get(int id) { return State().blocks[static_cast<size_t>(ValidId(id) ? id : 0)]; }
TEXT_BLOCK& TextBlock_Current()
{
    DisplayReadLock lock(Display_Mutex());
    return TextBlock_Get(State().current);
}
int TextBlock_GetCurrent()
{
    DisplayReadLock lock(Display_Mutex());
    return State().current;
}
void TextBlock_SetCurrentId(int id)
{
    DisplayReadLock lock(Display_Mutex());
    // Changes the id alone and leaves the font as it was; TextBlock_Select also switches the font.
    if (ValidId(id)) State().current = id;
}
std::array<int, kTextBlocks> TextBlock_GetStack() { return State().stack; }

// Makes a block current together with its font slot, so that text printed next uses the block's
// own font. An id out of range changes nothing.
void TextBlock_Select(int id)
{
    DisplayReadLock lock(Display_Mutex());
    if (!ValidId(id)) return;
    State().current = id;
    const int slot = TextBlock_Get(id).fontSlot;
    Font_SetCurrentSlot(slot);
    Font_SetInk(slot, 0xFFFFFF);
    Lcd_SelectBlockFont();
}

bool TextBlock_CheckState(int id, int lowest, int wanted)
{
    if (id < lowest || id > kTextBlocks - 1 || !ValidId(id)) return false;
    const int state = TextBlock_Get(id).state;
    // A wanted value of 0 accepts any state other than shown, so a defined block passes as well.
    // Other values must match exactly.
    return wanted == 0 ? state != kTextBlockShown : state == wanted;
}

bool TextBlock_SlotInUse(int slot)
{
    // Only shown blocks count. A block that is merely defined does not mark its font slot as used.
    return std::any_of(State().blocks.begin(), State().blocks.end(),
                       [slot](const TEXT_BLOCK& block) { return block.state == kTextBlockShown && block.fontSlot == slot; });
}

int TextBlock_GetCursorShape()
{
    DisplayReadLock lock(Display_Mutex());
    return TextBlock_Current().cursorShape;
}
int TextBlock_GetCharWidth()
{
    DisplayReadLock lock(Display_Mutex());
    return TextBlock_Current().cellWidth;
}
int TextBlock_GetCharHeight()
{
    DisplayReadLock lock(Display_Mutex());
    return TextBlock_Current().cellHeight;
}
SIZE TextBlock_GetCharSize()
{
    // Held across both reads, so width and height come from the same block even if another task
    // switches blocks.
    DisplayReadLock lock(Display_Mutex());
    return {TextBlock_Current().cellWidth, TextBlock_Current().cellHeight};
}
int TextBlock_GetColumns()
{
    DisplayReadLock lock(Display_Mutex());
    return TextBlock_Current().columns;
}
int TextBlock_GetRows()
{
    DisplayReadLock lock(Display_Mutex());
    return TextBlock_Current().rows;
}
POINT TextBlock_GetOrigin()
{
    DisplayReadLock lock(Display_Mutex());
    return {TextBlock_Current().originX, TextBlock_Current().originY};
}

void TextBlock_PutPixel(int x, int y, BYTE value)
{
    // Pixels off the screen are dropped. The canvas is stored row by row: with a width of 160, x 5
    // and y 2 is index 325.
    if (InCanvas(x, y)) TextBlock_Current().canvas[static_cast<size_t>(y * kLcdWidth + x)] = value;
}

BYTE TextBlock_GetPixel(int x, int y)
{
    // Positions off the screen read as paper, so callers need no bounds check of their own.
    return InCanvas(x, y) ? TextBlock_Current().canvas[static_cast<size_t>(y * kLcdWidth + x)] : kPaper;
}

void TextBlock_ApplyRect(int x, int y, int width, int height, CanvasOp op, BYTE value)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // The sum is taken in 64 bits and then cut to the screen. With x -4 and width 10, left is 0
    // and right is 6, so six columns remain.
    const int right = static_cast<int>(std::min<long long>(1LL * x + width, kLcdWidth));
    const int bottom = static_cast<int>(std::min<long long>(1LL * y + height, kLcdHeight));
    if (right <= left || bottom <= top) return;
    auto& canvas = TextBlock_Current().canvas;
    for (int row = top; row < bottom; ++row) {
        BYTE* at = canvas.data() + row * kLcdWidth + left;
        BYTE* const end = at + (right - left);
        switch (op) {
        case CanvasOp::Fill: std::fill(at, end, value); break;
        case CanvasOp::Invert:
            // Mirrors the value and so keeps shades apart: 0 becomes 255 and 200 becomes 55.
            for (; at != end; ++at) *at = static_cast<BYTE>(255 - *at);
            break;
        case CanvasOp::Reverse:
            // Knows two results only: 200 becomes 0 like any other value above 0, and 0 becomes
            // 255.
            for (; at != end; ++at) *at = *at != 0 ? 0 : 0xFF;
            break;
        }
    }
}

// Glyph bits are stored column by column, each column in bytes of eight rows from the top down,
// with the low bit uppermost. In a glyph 16 high, column 3 and row 9 are found in byte 3 * 2 + 1 =
// 7, bit 1.
void TextBlock_PutGlyphBits(const BYTE* bits, int width, int height, int x, int y, BYTE value)
{
    auto& canvas = TextBlock_Current().canvas;
    // Rounds up, so a glyph 12 high takes two bytes a column.
    const int bands = (height + 7) / 8;
    // Clipped once: a glyph is drawn for every character, mostly wholly on the screen.
    const int firstColumn = static_cast<int>(std::clamp(-1LL * x, 0LL, 1LL * std::max(width, 0)));
    // At x 156, a glyph 8 wide keeps its columns 0 to 3. At x -3, firstColumn is 3 and the drawing
    // starts at the screen's left edge.
    const int endColumn = static_cast<int>(std::clamp(1LL * kLcdWidth - x, 1LL * firstColumn, 1LL * std::max(width, firstColumn)));
    const int firstRow = static_cast<int>(std::clamp(-1LL * y, 0LL, 1LL * std::max(height, 0)));
    const int endRow = static_cast<int>(std::clamp(1LL * kLcdHeight - y, 1LL * firstRow, 1LL * std::max(height, firstRow)));
    const int columns = endColumn - firstColumn;
    // An empty row range needs no such test, because the loop below then does not run.
    if (columns <= 0) return;
    for (int row = firstRow; row < endRow; ++row) {
        BYTE* const line = canvas.data() + (y + row) * kLcdWidth + (x + firstColumn);
        // The byte for the first visible column in this row; the next column's byte lies bands
        // further on.
        const BYTE* const band = bits + firstColumn * bands + row / 8;
        const int bit = 1 << (row % 8);
        // Without a branch a pixel: glyph bits are as good as random to the branch predictor.
        for (int i = 0; i < columns; ++i) {
            const BYTE was = line[i];
            // Clear bits put the old pixel back, so a glyph leaves the background between its
            // strokes untouched.
            line[i] = (band[i * bands] & bit) != 0 ? value : was;
        }
    }
}

void TextBlock_ClearCanvas(int id)
{
    if (!ValidId(id)) return;
    DisplayReadLock lock(Display_Mutex());
    const TEXT_BLOCK& block = TextBlock_Get(id);
    // A block whose mode is neither of the two is left uncleared.
    if (block.mode != kBlockModeNormal && block.mode != kBlockModeReverse) return;
    const Area area = CharacterArea(block);
    // The area comes from the given id but the canvas is the current block's, so select the block
    // before clearing it.
    auto& canvas = TextBlock_Current().canvas;
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(canvas.begin() + y * kLcdWidth + area.left, std::max(area.right - area.left, 0), kPaper);
}

void TextBlock_Flush(int id)
{
    DisplayReadLock lock(Display_Mutex());
    if (!ValidId(id)) return;
    const TEXT_BLOCK& block = TextBlock_Get(id);
    const Area area = CharacterArea(block);
    const bool reverse = block.mode == kBlockModeReverse;
    // Reversal is left to the store step. The canvas keeps its normal values, so flushing twice
    // does not flip the block back.
    Lcd_StoreArea(block.canvas, area.left, area.top, area.right, area.bottom, reverse);
}

void TextBlock_RedrawStack()
{
    for (int id : State().stack) {
        if (id == kEmpty) break;
        TextBlock_Flush(id);
    }
}

// Push moves a block to the top even if it is already in the stack: with 0, 3, 5, pushing 3 gives
// 0, 5, 3, and removing 3 gives 0, 5. The result is 0 for a bad id or action.
int TextBlock_UpdateStack(int id, int action)
{
    if (!ValidId(id) || (action != kStackPush && action != kStackRemove)) return 0;
    // Block 0 cannot be taken out, so the stack does not run empty through removals.
    if (action == kStackRemove && id == 0) return 0;
    auto& stack = State().stack;
    // Take every entry of the id out and close the gaps, keeping the others' order.
    const auto end = std::remove(stack.begin(), stack.end(), id);
    std::fill(end, stack.end(), kEmpty);
    if (action == kStackPush) {
        const auto free = std::find(stack.begin(), stack.end(), kEmpty);
        // There is room: the id itself was just taken out, and the stack has as many entries as
        // there are blocks.
        if (free != stack.end()) *free = id;
    }
    return 1;
}

void TextBlock_ResetAll()
{
    DisplayReadLock lock(Display_Mutex());
    // The cell sizes read in the loop come from this slot, so it must be bound first.
    if (!Font_IsBound(kSystemFontSlot)) Font_LoadBuiltin();
    const int usable = UsableRows();
    for (TEXT_BLOCK& block : State().blocks) {
        CellFromSlot(block, kSystemFontSlot);
        block.mode = kBlockModeNormal;
        block.reserved[0] = block.reserved[1] = 0;
        block.originX = block.originY = 0;
        // With cells 8 wide this gives 20 columns. A width of 0 gives no columns instead of a
        // division by zero.
        block.columns = block.cellWidth > 0 ? kLcdWidth / block.cellWidth : 0;
        block.rows = block.cellHeight > 0 ? usable / block.cellHeight : 0;
        block.cursorColumn = block.cursorRow = 0;
        // Canvases are not cleared in this loop; block 0 is cleared below, and other blocks when
        // they are defined or shown.
        block.state = kTextBlockFree;
        block.cursorShape = 0;
    }
    State().current = 0;
    Lcd_ReloadSystemFont();
    TextBlock_Get(0).state = kTextBlockShown;
    State().stack.fill(kEmpty);
    State().stack[0] = 0;
    TextBlock_Get(0).canvas.fill(kPaper);
    // The blocks leave the status bar's rows alone, so the strip is copied to the LCD separately.
    if (Bios_GetStatusBar() == 1) StatusBar_Copy(1);
}

// Prints up to ten lines, split at newlines, each centred by itself. Lines after the tenth are
// dropped, and null prints nothing.
void TextBlock_PrintCentred(const char* text)
{
    if (text == nullptr) return;
    constexpr int kMaxPieces = 10;
    constexpr size_t kMaxPiece = 20;
    std::string_view rest(text);
    for (int piece = 0; piece < kMaxPieces && !rest.empty(); ++piece) {
        const size_t end = rest.find('\n');
        // Without a newline, end is npos and the length falls back to what is left, at most 20
        // characters.
        const std::string_view line = rest.substr(0, std::min(std::min(end, rest.size()), kMaxPiece));
        // Continues behind the newline even if the line was cut, so the characters past the
        // twentieth are lost and do not wrap.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        char centred[kLcdWidth + 1];
        // Printed as text, not as a format: menu texts may hold a per cent sign.
        if (Lcd_AlignText(centred, line, 1) > 0) Lcd_Puts(centred, 0, 1);
    }
}

void TextBlocks_ResetGlobals()
{
    ResetTextBlocks();
}
