// The Environment menu's screens: contrast, backlight, auto off and vibration as typed numbers,
// DC-in always on, key click, status bar and power-on state as two-item choices.
#include <algorithm>
#include <array>
#include <cstdio>

#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/display/backlight.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/change_this_picker.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/system_screens.h"

namespace {

// Lets the user change contrast, timers, vibration and a few on/off settings. Number screens
// format the current value, pass their texts to AskNumber in a NumberScreen, then limit the typed
// value before storing it. Two-way choices go through RunChoice and the shared picker, whose item
// routines do the storing. Leaving a number screen without a number stores nothing.
constexpr int kSlotContrastTitle = 208;
constexpr int kSlotBacklightTitle = 212;
constexpr int kSlotAutoOffTitle = 217;
constexpr int kSlotDcInTitle = 222;
constexpr int kSlotPowerOnTitle = 223;
constexpr int kSlotResume = 224;
constexpr int kSlotReset = 225;
constexpr int kSlotKeyClickTitle = 226;
constexpr int kSlotVibrationTitle = 227;
constexpr int kSlotStatusBarTitle = 232;

constexpr int kMaxTimer = 65535;
constexpr int kMinAutoOff = 30;
constexpr int kMaxVibration = 255;
constexpr int kMaxContrast = 10;

const char* T(int slot) { return MenuText_Slot(slot); }

// One number screen's texts: title, current value (already formatted), range rows, prompt.
struct NumberScreen {
    int titleSlot;
    int currentSlot;
    // Points into the calling screen's local buffer, which is valid because AskNumber finishes
    // before that screen returns.
    const char* current;
    int rangeSlot;
    const char* range;
    int promptSlot;
    // The scan width caps the digits but not the value: "%5d" lets 99999 through, so callers still
    // need to limit the number.
    const char* format;
};

// Draws the screen and reads one number; true with the number when one was typed.
bool AskNumber(const NumberScreen& screen, int& value)
{
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, T(screen.titleSlot));
    Kernel_gotoxy(0, 1);
    Kernel_printf("%s%s", T(screen.currentSlot), screen.current);
    Kernel_gotoxy(0, 6);
    // The range text may contain a line break, in which case its second part, the meaning of 0,
    // goes below row 6.
    Kernel_printf("%s%s", T(screen.rangeSlot), screen.range);
    Screen_PrintAt(0, 2, T(screen.promptSlot));
    Screen_InputOptions(0);
    Kernel_gotoxy(0, 3);
    Kernel_Set_Cursor(kCursorBlock);
    // Cleared first so the caller does not see an old value. A typed 0 is a real answer, so the
    // result code, not the value, tells whether anything was entered.
    value = 0;
    const int result = Kernel_scanf(screen.format, &value);
    // The cursor is hidden again before the result is looked at, so ESC is covered too.
    Kernel_Set_Cursor(kCursorHidden);
    return result != kScanfEsc && result != kScanfNothing;
}

// "Always on" for 0, else the seconds.
void SecondsOrAlwaysOn(char (&text)[24], DWORD seconds, int alwaysOnSlot)
{
    // 0 gives the always-on text and 90 gives "90s". The parameter is a reference to the array, so
    // sizeof is its real 24 bytes and not that of a pointer.
    if (seconds == 0) std::snprintf(text, sizeof text, "%s", T(alwaysOnSlot));
    else std::snprintf(text, sizeof text, "%ds", static_cast<int>(seconds));
}

// The choice screens' item routines.
void StoreDcInOff() { Bios_SetDcInAlwaysOn(0); }
void StoreDcInOn() { Bios_SetDcInAlwaysOn(1); }
void StoreKeyClickOff() { Bios_SetKeyClick(0); }
void StoreKeyClickOn() { Bios_SetKeyClick(1); }
void StoreStatusBarOff() { Bios_SetStatusBar(0); }
void StoreStatusBarOn() { Bios_SetStatusBar(1); }
// The values follow the menu order, 0 for the first item and 1 for the second; SysMenu_PowerOn
// relies on this to highlight the stored state.
void StoreResume() { Bios_SetPowerOnState(0); }
void StoreReset() { Bios_SetPowerOnState(1); }

void RunChoice(int titleSlot, DWORD stored, MenuFunction disable, MenuFunction enable)
{
    // A stored 0 highlights the first item and a 1 the second. Any other value lies outside the
    // two items, and the picker then returns -2.
    ChangeThisPicker_Run(T(titleSlot), static_cast<int>(stored) + 1, disable, enable);
}

}  // namespace

void SysMenu_Contrast()
{
    char current[24];
    std::snprintf(current, sizeof current, "%d", Kernel_lcd_contrast_Getlv());
    int value = 0;
    if (!AskNumber({kSlotContrastTitle, 209, current, 211, "1~10", 210, "%2d"}, value)) return;
    // The setter ignores 0.
    Kernel_lcd_contrast_Setlv(std::clamp(value, 0, kMaxContrast));
}

void SysMenu_BacklightTimer()
{
    char current[24];
    SecondsOrAlwaysOn(current, Bios_GetLcdBacklightTimer(), 214);
    char range[40];
    std::snprintf(range, sizeof range, "1~65535\n0:%s", T(214));
    int value = 0;
    if (!AskNumber({kSlotBacklightTitle, 213, current, 215, range, 216, "%5d"}, value)) return;
    // A 0 is kept, as it means always on; 99999 is stored as 65535.
    Bios_SetBacklightTimer(std::clamp(value, 0, kMaxTimer));
    // Both restarts come after the new timer is stored, so they can work from the new value.
    Backlight_RestartLcd();
    Backlight_RestartKeypad();
}

void SysMenu_AutoOffTimer()
{
    char current[24];
    SecondsOrAlwaysOn(current, Bios_GetAutoPowerOff(), 219);
    char range[40];
    std::snprintf(range, sizeof range, "30~65535\n0:%s", T(219));
    int value = 0;
    if (!AskNumber({kSlotAutoOffTitle, 218, current, 220, range, 221, "%5d"}, value)) return;
    value = std::min(value, kMaxTimer);
    // 0 switches the timer off and is let through. Values from 1 to 29 are dropped without a
    // message and the old setting stays, while values that are too large are lowered to 65535.
    if (value != 0 && value < kMinAutoOff) return;
    Kernel_SetAutoPWOff(value);
}

void SysMenu_Vibration()
{
    const int tenths = static_cast<int>(Bios_GetVibratorTimer());
    char current[24];
    // The setting is held in tenths of a second: 15 shows as "1.5s" and 20 as "2s".
    if (tenths % 10 != 0) std::snprintf(current, sizeof current, "%d.%ds", tenths / 10, tenths % 10);
    else std::snprintf(current, sizeof current, "%ds", tenths / 10);
    char range[40];
    std::snprintf(range, sizeof range, "1~255\n0:%s", T(230));
    int value = 0;
    if (!AskNumber({kSlotVibrationTitle, 228, current, 229, range, 231, "%3d"}, value)) return;
    // The number is stored as typed, so it is in tenths as well: typing 15 gives 1.5 seconds, and
    // 999 is lowered to 255.
    Bios_SetVibratorTimer(std::clamp(value, 0, kMaxVibration));
}

void SysMenu_DcInAlwaysOn()
{
    RunChoice(kSlotDcInTitle, static_cast<DWORD>(Bios_GetDcInAlwaysOn()), &StoreDcInOff, &StoreDcInOn);
}

void SysMenu_KeyClick() { RunChoice(kSlotKeyClickTitle, Bios_GetKeyClick(), &StoreKeyClickOff, &StoreKeyClickOn); }

void SysMenu_StatusBar()
{
    RunChoice(kSlotStatusBarTitle, Bios_GetStatusBar(), &StoreStatusBarOff, &StoreStatusBarOn);
}

void SysMenu_PowerOn()
{
    // This choice builds its own menu because the shared picker has fixed Disable and Enable
    // texts.
    std::array<SMENU_SCROLL_ITEM, 2> items{
        {{T(kSlotResume), &StoreResume, nullptr}, {T(kSlotReset), &StoreReset, nullptr}}};
    SMENU_SCROLL menu{2, static_cast<int>(Bios_GetPowerOnState()) + 1, 1, T(kSlotPowerOnTitle), 0, 2, items.data()};
    Kernel_prc_menu_scroll(&menu);
}
