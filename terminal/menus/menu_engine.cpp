// The menu runners: drawing, key handling and running items of cell and scrolling menus.
#include "terminal/menus/menu_engine.h"

#include <atomic>
#include <cstring>

#include "terminal/menus/menu_resets.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"

namespace {

// Draws cell and scrolling menus, waits for keys and runs the chosen item. Each runner is a
// blocking loop that draws, takes one key, then moves the highlight, runs an item or leaves. An
// item can call a function, open a sub-menu, or do both; sub-menus run by recursion, so ESC goes
// back one level. The runners hide the cursor while they wait and restore the caller's shape for
// items and on return. All nested menus share one digit-key flag and one last-selection value.
constexpr unsigned kKeyPollMs = 50;

// With 1, a digit key runs its item at once; with 0 it only moves the highlight and ENT is still
// needed.
std::atomic<int> selectWithEnt{0};
std::atomic<int> lastSelection{-1};

void ResetMenuEngine()
{
    selectWithEnt = 0;
    lastSelection = -1;
}


WORD WaitKey() { return Menu_WaitKey(); }

void ClearBlockHome()
{
    TextBlock_ClearCanvas(TextBlock_GetCurrent());
    Lcd_GotoXY(0, 0);
}

int TextLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

void PrintAt(int column, int row, const char* text)
{
    Lcd_GotoXY(column, row);
    if (text) Lcd_PutString(text, 0, 0);
}

// Inverts the cells a text covers; this also publishes the canvas.
void Highlight(int column, int row, const char* text)
{
    // The inverted bar is cut at the right edge, so a 25-character text at column 0 of a 20-column
    // block inverts 20 cells.
    const POINT at = Lcd_CellPixelPos(column, row);
    const int columns = TextBlock_GetColumns() - column;
    const int length = TextLength(text) < columns ? TextLength(text) : columns;
    if (length > 0) {
        Kernel_reverse_rect(at.x, at.y, length * TextBlock_GetCharWidth(), TextBlock_GetCharHeight());
    } else {
        // With nothing to invert, the canvas must be published here, or the menu just drawn would
        // not be shown by this step.
        Lcd_Publish();
    }
}

// Clears, runs the item's function and/or sub-menu, and leaves the cursor hidden again.
template <typename Item, typename Runner>
void RunItem(const Item& item, int index, int cursorShape, Runner runSubMenu)
{
    // Set before the item runs, so its function can ask which item started it. A nested menu
    // overwrites the value, and leaving that menu with ESC sets it to -1.
    lastSelection = index + 1;
    ClearBlockHome();
    if (item.function) {
        Kernel_Set_Cursor(cursorShape);
        item.function();
        ClearBlockHome();
        Kernel_Set_Cursor(0);
    }
    if (item.subMenu) {
        Kernel_Set_Cursor(cursorShape);
        runSubMenu(item.subMenu);
        Kernel_Set_Cursor(0);
    }
    // Drops keys still queued from the item, so they don't act on the menu that is shown next.
    Key_Flush();
}

void LeaveOnEsc(int cursorShape)
{
    ClearBlockHome();
    Kernel_Set_Cursor(cursorShape);
    lastSelection = -1;
}

// The scroll marks in the last cell of the title row: an up arrow in the upper half when items
// lie above the window, a down arrow in the lower half when items lie below it.
void DrawScrollMarks(int titleRow, bool above, bool below)
{
    const POINT at = Lcd_CellPixelPos(TextBlock_GetColumns() - 1, titleRow);
    const int width = TextBlock_GetCharWidth();
    const int half = TextBlock_GetCharHeight() / 2;
    // The height is limited to half the cell so the two marks stay apart. A cell 7 wide and 16
    // high gets rows of 1, 3, 5 and 7 pixels: the up mark fills y 1 to 4, the down mark y 14 back
    // to 11.
    const int rows = half - 1 < (width + 1) / 2 ? half - 1 : (width + 1) / 2;
    for (int r = 0; r < rows; ++r) {
        const int from = width / 2 - r;
        const int to = width / 2 + r - ((width % 2) ? 0 : 1);
        for (int x = from < 0 ? 0 : from; x <= to && x < width; ++x) {
            if (above) TextBlock_PutPixel(at.x + x, at.y + 1 + r, 0xFF);
            if (below) TextBlock_PutPixel(at.x + x, at.y + 2 * half - 2 - r, 0xFF);
        }
    }
}

// The highlighted item is top + cursor, both 0-based: top is the first visible item, cursor the
// line within the window. Moves keep top + lines within count.
struct ScrollWindow {
    int top = 0;
    int cursor = 0;
};

// The highlight moves first and the window scrolls only once it is on the first line. At the first
// item nothing happens; there is no wrap as in cell menus.
void StepUp(ScrollWindow& w)
{
    if (w.cursor > 0) {
        --w.cursor;
    } else if (w.top > 0) {
        --w.top;
    }
}

void StepDown(ScrollWindow& w, int count, int lines)
{
    if (w.cursor < lines - 1) {
        ++w.cursor;
    } else if (w.top + lines < count) {
        // With 5 items on 3 lines, top stops at 2, because 2 + 3 is no longer below 5.
        ++w.top;
    }
}

bool ScrollDescriptorOk(const SMENU_SCROLL* menu)
{
    if (!menu || !menu->items || !menu->title) return false;
    if (menu->count < 1 || menu->lines < 1 || menu->titleRow < 0) return false;
    // The title takes a row of its own: on an 8-row block with the title in row 0, at most 7 lines
    // fit.
    if (menu->titleRow + menu->lines >= TextBlock_GetRows()) return false;
    // Having at least as many items as lines means no line is left blank. A start past the last
    // item is refused, while one below 1 is accepted and corrected later.
    return menu->count >= menu->lines && menu->start <= menu->count;
}

void DrawScroll(const SMENU_SCROLL& menu, const ScrollWindow& w)
{
    const int columns = TextBlock_GetColumns();
    // Clears just the title row and the item lines, so text elsewhere on the block stays while the
    // menu scrolls.
    for (int row = menu.titleRow; row <= menu.titleRow + menu.lines; ++row) TextBlock_ClearCells(0, row, columns, 0);
    PrintAt(0, menu.titleRow, menu.title);
    if (menu.count > menu.lines) DrawScrollMarks(menu.titleRow, w.top > 0, w.top + menu.lines < menu.count);
    for (int k = 0; k < menu.lines; ++k) PrintAt(0, menu.titleRow + 1 + k, menu.items[(w.top + k) % menu.count].text);
    const int selected = (w.top + w.cursor) % menu.count;
    // The highlight comes last because it publishes the canvas with everything drawn before it.
    Highlight(0, menu.titleRow + 1 + w.cursor, menu.items[selected].text);
}

}  // namespace

unsigned short Menu_WaitKey()
{
    for (;;) {
        const KEY_EVENT event = Key_Pop();
        // The ring is checked before sleeping, so a key already queued is returned without delay.
        // There is no timeout.
        if (event.code != kKeyNone) return event.code;
        Kernel_SysDelay(kKeyPollMs);
    }
}

int Kernel_prc_menu_Set_SelectWithEnt(int on)
{
    // Any value other than 1, such as 2 or -1, turns the flag off; the stored value is returned.
    selectWithEnt = on == 1 ? 1 : 0;
    return selectWithEnt;
}

int Kernel_prc_menu_Get_SelectWithEnt() { return selectWithEnt; }

int Kernel_prc_menu_GetMenuSelect() { return lastSelection; }

void Kernel_prc_menu(SMENU* menu)
{
    if (!menu || !menu->items || menu->count < 1) return;
    const int cursorShape = TextBlock_GetCursorShape();
    Kernel_Set_Cursor(0);
    // Start 3 selects index 2; zero, negative or too large a start falls back to the first item.
    int selected = menu->start > 0 && menu->start <= menu->count ? menu->start - 1 : 0;
    Kernel_clr_scr();
    for (;;) {
        ClearBlockHome();
        PrintAt(0, 0, menu->title);
        for (int i = 0; i < menu->count; ++i) PrintAt(menu->items[i].column, menu->items[i].row, menu->items[i].text);
        const SMENU_ITEM& current = menu->items[selected];
        Highlight(current.column, current.row, current.text);

        const WORD key = WaitKey();
        bool run = false;
        // Key codes 0 to 9 are the digits. 0 and digits above the count are ignored, and items
        // past the ninth are reached with the arrows.
        if (key <= 9) {
            const int d = key;
            if (d >= 1 && d <= menu->count) {
                selected = d - 1;
                run = selectWithEnt == 1;
            }
        } else if (key == kKeyEnt) {
            run = true;
        } else if (key == kKeyEsc) {
            LeaveOnEsc(cursorShape);
            return;
        } else if (key == kKeyUp || key == kKeyLeft) {
            // The highlight wraps: up from the first item goes to the last, and down from the last
            // to the first.
            selected = selected == 0 ? menu->count - 1 : selected - 1;
        } else if (key == kKeyDown || key == kKeyRight) {
            selected = selected == menu->count - 1 ? 0 : selected + 1;
        }
        if (!run) continue;
        RunItem(menu->items[selected], selected, cursorShape, [](SMENU* sub) { Kernel_prc_menu(sub); });
        if (menu->returnAfterRun) {
            Kernel_Set_Cursor(cursorShape);
            return;
        }
    }
}

int Kernel_prc_menu_scroll(SMENU_SCROLL* menu)
{
    if (!ScrollDescriptorOk(menu)) return kMenuBadDescriptor;
    const int cursorShape = TextBlock_GetCursorShape();
    Kernel_Set_Cursor(0);
    const int count = menu->count;
    const int lines = menu->lines;
    // A start below 1 is taken as the first item.
    const int start = menu->start < 1 ? 1 : menu->start;
    ScrollWindow w;
    // A start beyond the window puts that item on the last line: start 5 with 3 lines gives top 2,
    // cursor 2, showing items 3 to 5.
    if (start <= lines) {
        w.cursor = start - 1;
    } else {
        w.cursor = lines - 1;
        w.top = start - lines;
    }
    for (;;) {
        DrawScroll(*menu, w);
        const WORD key = WaitKey();
        bool run = false;
        switch (key) {
        case kKeyUp: StepUp(w); break;
        case kKeyDown: StepDown(w, count, lines); break;
        case kKeyLeft:
            // Left and right move by lines - 1 single steps, so a full page turn keeps one item in
            // view. With one line they do nothing.
            for (int i = 0; i < lines - 1; ++i) StepUp(w);
            break;
        case kKeyRight:
            for (int i = 0; i < lines - 1; ++i) StepDown(w, count, lines);
            break;
        case kKeyEnt: run = true; break;
        case kKeyEsc: LeaveOnEsc(cursorShape); return kMenuEsc;
        default:
            if (key >= 1 && key <= 9 && key <= count) {
                const int wanted = key - 1;
                if (count == lines) {
                    w.top = 0;
                    w.cursor = wanted;
                } else if (wanted >= w.top && wanted < w.top + lines) {
                    w.cursor = wanted - w.top;
                } else if (wanted > w.top + w.cursor) {
                    // Stepping down until it is highlighted leaves it on the last line.
                    w.top = wanted - lines + 1;
                    w.cursor = lines - 1;
                } else {
                    // Here the item lies above the window, so it becomes the first line: with top
                    // 4, digit 2 gives top 1.
                    w.top = wanted;
                    w.cursor = 0;
                }
                run = selectWithEnt == 1;
            }
            break;
        }
        if (!run) continue;
        // Kept in a local, so the returned index still names this menu's item even if a nested
        // menu changes the shared last selection.
        const int index = (w.top + w.cursor) % count;
        RunItem(menu->items[index], index, cursorShape, [](SMENU_SCROLL* sub) { Kernel_prc_menu_scroll(sub); });
        if (menu->returnAfterRun) {
            Kernel_Set_Cursor(cursorShape);
            return index;
        }
    }
}

void MenuEngine_ResetGlobals()
{
    ResetMenuEngine();
}
