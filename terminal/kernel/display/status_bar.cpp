// The status bar's strip, its icon memory, the icons and clock drawn into it, and its 100 ms pass.
#include "terminal/kernel/display/status_bar.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/display/bitmap_draw.h"
#include "terminal/kernel/display/builtin_fonts.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/status_icons.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Keeps an image of the status bar in memory, draws icons, clock and text into fixed columns of
// it, and copies it inverted into the screen image. StatusBar_Task compares the current states
// with those remembered in bar and redraws the parts that changed; the StatusBar_Show calls draw a
// part on demand through the same helpers, which need barMutex held. Settings and clock are read
// before the lock is taken, and the copy runs after it is released, because StatusBar_Copy takes
// the mutex again.
constexpr int kRemoteIfBluetooth = 3;
constexpr int kRemoteIfWifi = 4;
constexpr int kGlyphWidth = 8;

struct Columns {
    int left;
    int right;  // exclusive
};
constexpr Columns kAlphaColumns{0, 16};
constexpr Columns kFnColumns{16, 32};
// Filled exactly: the 8-pixel AM/PM mark at 56, then five 8-pixel characters from 64 to 103.
constexpr Columns kClockColumns{56, 104};
constexpr int kAmPmX = 56;
constexpr int kClockTextX = 64;
constexpr Columns kWifiColumns{112, 128};
constexpr Columns kBtColumns{128, 144};
constexpr Columns kBatteryColumns{144, 160};

// The strip, and the states the task compares with. Hour and minute start at -1, which no real
// time matches, and force at 1, so the first pass draws every part.
struct STATUS_BAR {
    StatusStrip strip{};  // STATUS_STRIP: 0 paper, other ink
    int initialised = 0;
    int alpha = 0;
    int fn = 0;
    int timeFormat = 0;
    int wifi = 0;
    int bt = 0;
    int battery = kBatteryUnknown;
    int hour = -1;
    int minute = -1;
    int force = 1;
};

// The housekeeping task draws the bar while the application task redraws or resets it. The
// mutex guards the record and is never held across a device call, where a task may park.
std::mutex barMutex;
STATUS_BAR bar;

void ResetStatusBar()
{
    const std::lock_guard lock(barMutex);
    bar = STATUS_BAR{};
}

// Needs barMutex held. Text drawing only adds ink, so without this the old digits would show
// through the new ones.
void Clear(Columns columns)
{
    for (int y = 0; y < kStatusBarHeight; ++y)
        for (int x = columns.left; x < columns.right; ++x) bar.strip[static_cast<size_t>(y * kLcdWidth + x)] = 0;
}

// Every pixel of the icon is written: its black pixels as ink, the rest as paper.
void DrawIcon(int x, StatusIcon icon)
{
    BMP_VIEW view;
    // An image that cannot be read or is not 1 bit per pixel draws nothing; the columns stay as
    // the caller cleared them.
    if (!Bmp_Read(StatusIcon_Image(icon), view) || view.bitsPerPixel != 1) return;
    // Clipped on both axes: a larger icon would run into the next row or past the end of the
    // strip.
    for (int row = 0; row < view.height && row < kStatusBarHeight; ++row) {
        for (int column = 0; column < view.width && x + column < kLcdWidth; ++column) {
            bar.strip[static_cast<size_t>(row * kLcdWidth + x + column)] =
                static_cast<BYTE>(Bmp_PixelColour(view, column, row));
        }
    }
}

// Called after the lock block has closed, since StatusBar_Copy locks the mutex itself. With a copy
// value other than 1 the drawing stays in the strip.
void Finish(int copy)
{
    if (copy == 1) StatusBar_Copy(1);
}

// Reads the port settings, so callers run it before they take barMutex.
bool RemoteIsMarked(int markedInterface)
{
    PORT_SETTING port{};
    Bios_GetPort(&port, 0);
    return static_cast<int>(port.interface) == markedInterface;
}

// Sets ink and never paper, so text lies over what is there. It stops at the last whole cell: x =
// 152 is the last start that fits.
void DrawTextLocked(int x, const char* text)
{
    const std::span<const BYTE> english = BuiltinFont_English();
    for (const char* p = text; *p != 0 && x + kGlyphWidth <= kLcdWidth; ++p, x += kGlyphWidth) {
        GLYPH glyph;
        // A character without a glyph still takes its cell, because continue runs the step of x.
        if (!Font_GlyphInImage(english, static_cast<unsigned char>(*p), false, glyph)) continue;
        // Glyph bits run column by column, bands bytes per column, the top pixel in the lowest
        // bit. At height 16 there are two bands: column 3, row 10 is byte 3 * 2 + 1 = 7, bit 2.
        const int bands = (glyph.height + 7) / 8;
        for (int column = 0; column < glyph.width; ++column) {
            for (int row = 0; row < glyph.height && row < kStatusBarHeight; ++row) {
                if (glyph.bits[column * bands + row / 8] & (1 << (row % 8)))
                    bar.strip[static_cast<size_t>(row * kLcdWidth + x + column)] = kInk;
            }
        }
    }
}

// The icons and the clock drawn into the strip; the callers hold barMutex.
void AlphaLocked(int state)
{
    // Indexed without a check here; the callers let only 0 to 2 through.
    static constexpr StatusIcon kIcons[3] = {StatusIcon::kNumeric, StatusIcon::kLower, StatusIcon::kUpper};
    Clear(kAlphaColumns);
    DrawIcon(kAlphaColumns.left, kIcons[state]);
}

void FnLocked(int state)
{
    Clear(kFnColumns);
    if (state == 1) DrawIcon(kFnColumns.left, StatusIcon::kFn);
}

void ClockLocked(int format, int hour, int minute)
{
    Clear(kClockColumns);
    // Stored as 24-hour time, before the change below, because the task compares it with the raw
    // clock; 1 stored for 13 would cause a redraw on every pass.
    bar.hour = hour;
    bar.minute = minute;
    if (format == 0) {
        // The mark is chosen before the hour is reduced. 13:05 becomes PM 01:05, 12:05 stays PM
        // 12:05 and 0:05 shows as AM 00:05.
        DrawIcon(kAmPmX, hour < 12 ? StatusIcon::kAm : StatusIcon::kPm);
        if (hour > 12) hour -= 12;
    }
    char text[16];
    std::snprintf(text, sizeof text, hour < 10 ? "0%d" : "%d", hour);
    const size_t length = std::strlen(text);
    std::snprintf(text + length, sizeof text - length, minute < 10 ? ":0%d" : ":%d", minute);
    DrawTextLocked(kClockTextX, text);
}

// State 0 leaves the columns blank; 1 and 2 pick the icon at state - 1 in the row chosen by
// marked.
void RadioLocked(Columns columns, int state, bool marked, const StatusIcon (&icons)[2][2])
{
    Clear(columns);
    if (state > 0) DrawIcon(columns.left, icons[marked ? 1 : 0][state - 1]);
}

constexpr StatusIcon kWifiIcons[2][2] = {{StatusIcon::kWifiOn, StatusIcon::kWifiLinked},
                                         {StatusIcon::kWifiOnMarked, StatusIcon::kWifiLinkedMarked}};
constexpr StatusIcon kBtIcons[2][2] = {{StatusIcon::kBtOn, StatusIcon::kBtLinked},
                                       {StatusIcon::kBtOnMarked, StatusIcon::kBtLinkedMarked}};

void BatteryLocked(int state)
{
    static constexpr StatusIcon kIcons[5] = {StatusIcon::kBattery0, StatusIcon::kBattery1, StatusIcon::kBattery2,
                                             StatusIcon::kBattery3, StatusIcon::kBatteryPlug};
    Clear(kBatteryColumns);
    // State 5 is accepted but has no icon, so it blanks the columns. Negative values must be kept
    // out by the caller.
    if (state < 5) DrawIcon(kBatteryColumns.left, kIcons[state]);
}

}  // namespace

// Draws into the strip only; the text reaches the screen with the next StatusBar_Copy.
void StatusBar_DrawText(int x, const char* text)
{
    if (text == nullptr) return;
    const std::lock_guard lock(barMutex);
    DrawTextLocked(x, text);
}

// Must be called without barMutex held, as a std::mutex may not be locked twice by one thread.
void StatusBar_Copy(int invert)
{
    // A snapshot: the pixels go to the device without the lock held.
    StatusStrip strip;
    {
        const std::lock_guard lock(barMutex);
        strip = bar.strip;
    }
    for (int y = 0; y < kStatusBarHeight; ++y) {
        for (int x = 0; x < kLcdWidth; ++x) {
            const BYTE value = strip[static_cast<size_t>(y * kLcdWidth + x)];
            // Inverting turns 0 into 255 and 255 into 0, so the strip's ink shows light on a dark
            // bar.
            Lcd_SetPixel(x, kStatusBarTop + y, invert != 0 ? static_cast<BYTE>(255 - value) : value);
        }
    }
    Lcd_Refresh();
}

// Does not update bar.alpha, so the task leaves this icon alone until its own reading differs from
// the remembered one or a redraw is forced.
void StatusBar_ShowAlpha(int state, int copy)
{
    if (state < 0 || state > 2) return;
    {
        const std::lock_guard lock(barMutex);
        AlphaLocked(state);
    }
    Finish(copy);
}

void StatusBar_ShowFn(int state, int copy)
{
    if (state != 0 && state != 1) return;
    {
        const std::lock_guard lock(barMutex);
        FnLocked(state);
    }
    Finish(copy);
}

void StatusBar_ShowClock(int format, int copy)
{
    if (format != 0 && format != 1) return;
    int hour = 0;
    int minute = 0;
    int second = 0;
    ClockGetTime(&hour, &minute, &second);
    {
        const std::lock_guard lock(barMutex);
        // Stores the time as well, so the task does not redraw the same minute again; the format
        // is not remembered.
        ClockLocked(format, hour, minute);
    }
    Finish(copy);
}

void StatusBar_ShowWifi(int state, int copy)
{
    if (state < 0 || state > 2) return;
    const bool marked = RemoteIsMarked(kRemoteIfWifi);
    {
        const std::lock_guard lock(barMutex);
        RadioLocked(kWifiColumns, state, marked, kWifiIcons);
    }
    Finish(copy);
}

void StatusBar_ShowBt(int state, int copy)
{
    if (state < 0 || state > 2) return;
    const bool marked = RemoteIsMarked(kRemoteIfBluetooth);
    {
        const std::lock_guard lock(barMutex);
        RadioLocked(kBtColumns, state, marked, kBtIcons);
    }
    Finish(copy);
}

void StatusBar_ShowBattery(int state, int copy)
{
    if (state < 0 || state > 5) return;
    {
        const std::lock_guard lock(barMutex);
        BatteryLocked(state);
    }
    Finish(copy);
}

void StatusBar_ShowText(const char* text, int copy)
{
    char line[kStatusTextBuffer];
    std::snprintf(line, sizeof line, "\n%s", text != nullptr ? text : "");
    // The line feed uses one cell, which leaves 19 for the text. Twenty cells of 8 pixels make up
    // the 160 of the screen.
    line[kStatusTextCells] = '\0';  // 20 cells at most
    {
        const std::lock_guard lock(barMutex);
        // Wipes the icons too; the task brings a part back when its state changes or a redraw is
        // forced.
        bar.strip.fill(0);
        // The line feed takes the first cell, blank.
        for (int cell = 0; line[cell] != 0; ++cell) {
            const char one[2] = {line[cell], 0};
            DrawTextLocked(cell * kGlyphWidth, one);
        }
    }
    Finish(copy);
}

void StatusBar_Init()
{
    const bool shown = Bios_GetStatusBar() == 1;
    const bool wifiMarked = RemoteIsMarked(kRemoteIfWifi);
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (shown) ClockGetTime(&hour, &minute, &second);
    {
        const std::lock_guard lock(barMutex);
        bar.initialised = 1;
        bar.alpha = 0;
        bar.fn = 0;
        // The first drawing uses format 0; if the setting differs, the next task pass notices and
        // redraws the clock.
        bar.timeFormat = 0;
        bar.wifi = 0;
        bar.bt = 0;
        bar.battery = kBatteryUnknown;
        bar.strip.fill(0);
        // For a hidden bar the record and strip are still reset, but nothing is drawn or copied.
        if (!shown) return;
        AlphaLocked(bar.alpha);
        FnLocked(bar.fn);
        ClockLocked(0, hour, minute);
        RadioLocked(kWifiColumns, bar.wifi, wifiMarked, kWifiIcons);
        if (bar.battery >= 0 && bar.battery <= 5) BatteryLocked(bar.battery);
    }
    StatusBar_Copy(1);
}

void StatusBar_Task()
{
    if (Bios_GetStatusBar() != 1) return;
    // Everything the bar shows is read first: those reads reach other modules and the settings
    // lock, which barMutex is never held across.
    const int alpha = Key_GetAlphaMode();
    const int fn = Key_GetFnState();
    int hour = 0;
    int minute = 0;
    int second = 0;
    ClockGetTime(&hour, &minute, &second);
    const int timeFormat = static_cast<int>(Bios_GetTimeFormat());
    const int wifi = Wifi_IconState();
    const int bt = Bt_IconState();
    const int battery = Battery_GetLevel();
    const bool wifiMarked = RemoteIsMarked(kRemoteIfWifi);
    const bool btMarked = RemoteIsMarked(kRemoteIfBluetooth);

    bool drawn = false;
    {
        const std::lock_guard lock(barMutex);
        const bool force = bar.force == 1;
        // Draws a part when its state changed; the ranges are those of the StatusBar_Show calls.
        auto update = [&](int& remembered, int now, bool valid, auto draw) {
            if (now == remembered && !force) return;
            // Remembered even when out of range: the old picture stays, and the same value is not
            // taken for a change on the next pass.
            remembered = now;
            if (valid) draw();
            drawn = true;
        };
        update(bar.alpha, alpha, alpha >= 0 && alpha <= 2, [&] { AlphaLocked(alpha); });
        update(bar.fn, fn, fn == 0 || fn == 1, [&] { FnLocked(fn); });
        if (force || hour != bar.hour || minute != bar.minute) {
            // Uses the format remembered so far. If the setting changed too, the update below
            // draws over it before anything reaches the screen.
            if (bar.timeFormat == 0 || bar.timeFormat == 1) ClockLocked(bar.timeFormat, hour, minute);
            drawn = true;
        }
        update(bar.timeFormat, timeFormat, timeFormat == 0 || timeFormat == 1,
               [&] { ClockLocked(timeFormat, hour, minute); });
        update(bar.wifi, wifi, wifi >= 0 && wifi <= 2, [&] { RadioLocked(kWifiColumns, wifi, wifiMarked, kWifiIcons); });
        update(bar.bt, bt, bt >= 0 && bt <= 2, [&] { RadioLocked(kBtColumns, bt, btMarked, kBtIcons); });
        update(bar.battery, battery, battery >= 0 && battery <= 5, [&] { BatteryLocked(battery); });
        // Cleared under the lock it was read under, so a StatusBar_ForceRedraw from another task
        // is served by this pass or kept for the next, not lost.
        bar.force = 0;
    }
    if (drawn) StatusBar_Copy(1);
}

// Returns a copy made under the lock, so the caller sees no half-drawn part.
StatusStrip StatusBar_GetStrip()
{
    const std::lock_guard lock(barMutex);
    return bar.strip;
}

// Only sets the flag. The redraw comes with the next task pass, and waits while the bar is
// switched off, as the task then returns before looking at it.
void StatusBar_ForceRedraw()
{
    const std::lock_guard lock(barMutex);
    bar.force = 1;
}

// Sets force back to 1, so the next pass with the bar switched on redraws every part; the screen
// itself is not touched here.
void StatusBar_ResetGlobals()
{
    ResetStatusBar();
}
