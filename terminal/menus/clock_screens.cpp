// The Timer setting screens: the date and time entry and the 12/24-hour choice.
#include <array>
#include <cstring>

#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/system_screens.h"

namespace {

// Shows the running clock above a typed date and time entry, and offers the 12/24-hour choice as a
// menu. SysMenu_DateTime is one loop that reads the clock, polls a key, applies the key to a
// DateEntry and redraws; DrawClock and DrawEntry only draw what they are given. Nothing is stored
// until Enter finds all 14 digits and the kernel accepts them.
constexpr int kSlotNow = 260;
constexpr int kSlotNew = 261;
constexpr int kSlotError = 262;
constexpr int kSlotFormatTitle = 263;
constexpr int kSlot12Hour = 264;
constexpr int kSlot24Hour = 265;

constexpr int kDigits = 14;
constexpr int kEntryRow = 4;
constexpr const char* kEntryTemplate = "    /  /     :  :  ";
// The entry's columns for the 14 digits YYYYMMDDhhmmss, past the separators.
constexpr std::array<int, kDigits> kDigitColumn{0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};

// Count stays within 0 to 14 and the digits from count on are zero, so digits is a terminated
// string at each step.
struct DateEntry {
    char digits[kDigits + 1] = {};
    int count = 0;

    // The cursor column for the next digit: after 4 digits it is 5, past the first slash. With all
    // 14 typed it is 19, just behind the last digit.
    int Column() const { return count < kDigits ? kDigitColumn[count] : kDigitColumn[kDigits - 1] + 1; }
};

void DrawClock(const char* now)
{
    Screen_ClearRow(1);
    Screen_PrintAt(0, 0, MenuText_Slot(kSlotNow));
    Kernel_gotoxy(0, 1);
    // The precisions cut fields out of the undivided digits: "20240131235959" shows as 2024/01/31
    // and 23:59:59.
    Kernel_printf("%.4s/%.2s/%.2s", now, now + 4, now + 6);
    Kernel_gotoxy(11, 1);
    Kernel_printf("%.2s:%.2s:%.2s", now + 8, now + 10, now + 12);
}

void DrawEntry(const DateEntry& entry)
{
    Screen_PrintAt(0, 3, MenuText_Slot(kSlotNew));
    // Glyphs draw over what is there: the row is cleared before the template goes over it.
    Screen_ClearRow(kEntryRow);
    Screen_PrintAt(0, kEntryRow, kEntryTemplate);
    for (int i = 0; i < entry.count; ++i) {
        Kernel_gotoxy(kDigitColumn[i], kEntryRow);
        Kernel_putchar(entry.digits[i]);
    }
    // Placed after the digits, since drawing them moves the cursor.
    Kernel_gotoxy(entry.Column(), kEntryRow);
    Lcd_Publish();
}

void StoreTimeFormat12() { Bios_SetTimeFormat(0); }
void StoreTimeFormat24() { Bios_SetTimeFormat(1); }

}  // namespace

void SysMenu_DateTime()
{
    Kernel_clr_scr();
    DateEntry entry;
    char shown[kDigits + 2] = {};
    Kernel_Set_Cursor(kCursorBlock);
    for (;;) {
        char now[kDigits + 2] = {};
        Kernel_get_time(now);
        const int key = Kernel_getchar();
        // Redraws only on a key or when the second changes. The shown text starts empty, so the
        // first turn draws the screen.
        if (key == 0 && std::strcmp(now, shown) == 0) continue;
        std::memcpy(shown, now, sizeof shown);
        DrawClock(now);
        if (key >= '0' && key <= '9') {
            // A fifteenth digit is ignored; it would overwrite the terminator.
            if (entry.count < kDigits) entry.digits[entry.count++] = static_cast<char>(key);
        } else if (key == 8) {
            if (entry.count > 0) entry.digits[--entry.count] = 0;
        } else if (key == 27) {
            break;
        } else if (key == 13) {
            // A short entry never reaches the kernel. Only a result of 1 leaves the screen;
            // anything else shows the error.
            if (entry.count == kDigits && Kernel_set_time(entry.digits) == 1) break;
            Screen_PrintAt(0, 6, MenuText_Slot(kSlotError));
            Screen_WaitKey();
            Screen_ClearRow(6);
            // The whole entry is dropped after an error, so typing starts over at the year.
            entry = DateEntry{};
        }
        DrawEntry(entry);
    }
    // Both ways out, ESC and a stored time, pass here, so the block cursor does not stay on.
    Kernel_Set_Cursor(kCursorHidden);
    Lcd_Publish();
}

void SysMenu_TimeFormat()
{
    std::array<SMENU_SCROLL_ITEM, 2> items{{{MenuText_Slot(kSlot12Hour), &StoreTimeFormat12, nullptr},
                                            {MenuText_Slot(kSlot24Hour), &StoreTimeFormat24, nullptr}}};
    // The stored format is 0 or 1 and menu items count from 1, hence the added 1: a stored 1
    // highlights the 24-hour item.
    SMENU_SCROLL menu{2, static_cast<int>(Bios_GetTimeFormat()) + 1, 1, MenuText_Slot(kSlotFormatTitle), 0, 2,
                      items.data()};
    Kernel_prc_menu_scroll(&menu);
}
