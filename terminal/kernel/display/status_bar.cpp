// The status bar's strip, its icon memory, the icons and clock drawn into it, and its 100 ms pass.
#include "terminal/kernel/display/status_bar.h"

#include <cstdio>
#include <cstring>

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

constexpr int kRemoteIfBluetooth = 3;
constexpr int kRemoteIfWifi = 4;
constexpr int kGlyphWidth = 8;

struct Columns {
    int left;
    int right;  // exclusive
};
constexpr Columns kAlphaColumns{0, 16};
constexpr Columns kFnColumns{16, 32};
constexpr Columns kClockColumns{56, 104};
constexpr int kAmPmX = 56;
constexpr int kClockTextX = 64;
constexpr Columns kWifiColumns{112, 128};
constexpr Columns kBtColumns{128, 144};
constexpr Columns kBatteryColumns{144, 160};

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

STATUS_BAR bar;

void ResetStatusBar() { bar = STATUS_BAR{}; }
const KernelResetRegistrar resetStatusBar{&ResetStatusBar};

void Clear(Columns columns)
{
    for (int y = 0; y < kStatusBarHeight; ++y)
        for (int x = columns.left; x < columns.right; ++x) bar.strip[static_cast<size_t>(y * kLcdWidth + x)] = 0;
}

// Every pixel of the icon is written: its black pixels as ink, the rest as paper.
void DrawIcon(int x, StatusIcon icon)
{
    BMP_VIEW view;
    if (!Bmp_Read(StatusIcon_Image(icon), view) || view.bitsPerPixel != 1) return;
    for (int row = 0; row < view.height && row < kStatusBarHeight; ++row) {
        for (int column = 0; column < view.width && x + column < kLcdWidth; ++column) {
            bar.strip[static_cast<size_t>(row * kLcdWidth + x + column)] =
                static_cast<BYTE>(Bmp_PixelColour(view, column, row));
        }
    }
}

void Finish(int copy)
{
    if (copy == 1) StatusBar_Copy(1);
}

int RemoteInterface()
{
    PORT_SETTING port{};
    Bios_GetPort(&port, 0);
    return static_cast<int>(port.interface);
}

void ShowRadio(Columns columns, int state, int copy, int markedInterface, const StatusIcon (&icons)[2][2])
{
    if (state < 0 || state > 2) return;
    Clear(columns);
    if (state > 0) DrawIcon(columns.left, icons[RemoteInterface() == markedInterface ? 1 : 0][state - 1]);
    Finish(copy);
}

}  // namespace

void StatusBar_DrawText(int x, const char* text)
{
    if (text == nullptr) return;
    const std::span<const BYTE> english = BuiltinFont_English();
    for (const char* p = text; *p != 0 && x + kGlyphWidth <= kLcdWidth; ++p, x += kGlyphWidth) {
        GLYPH glyph;
        if (!Font_GlyphInImage(english, static_cast<unsigned char>(*p), false, glyph)) continue;
        const int bands = (glyph.height + 7) / 8;
        for (int column = 0; column < glyph.width; ++column) {
            for (int row = 0; row < glyph.height && row < kStatusBarHeight; ++row) {
                if (glyph.bits[column * bands + row / 8] & (1 << (row % 8)))
                    bar.strip[static_cast<size_t>(row * kLcdWidth + x + column)] = kInk;
            }
        }
    }
}

void StatusBar_Copy(int invert)
{
    for (int y = 0; y < kStatusBarHeight; ++y) {
        for (int x = 0; x < kLcdWidth; ++x) {
            const BYTE value = bar.strip[static_cast<size_t>(y * kLcdWidth + x)];
            Lcd_SetPixel(x, kStatusBarTop + y, invert != 0 ? static_cast<BYTE>(255 - value) : value);
        }
    }
    Lcd_Refresh();
}

void StatusBar_ShowAlpha(int state, int copy)
{
    static constexpr StatusIcon kIcons[3] = {StatusIcon::kNumeric, StatusIcon::kLower, StatusIcon::kUpper};
    if (state < 0 || state > 2) return;
    Clear(kAlphaColumns);
    DrawIcon(kAlphaColumns.left, kIcons[state]);
    Finish(copy);
}

void StatusBar_ShowFn(int state, int copy)
{
    if (state != 0 && state != 1) return;
    Clear(kFnColumns);
    if (state == 1) DrawIcon(kFnColumns.left, StatusIcon::kFn);
    Finish(copy);
}

void StatusBar_ShowClock(int format, int copy)
{
    if (format != 0 && format != 1) return;
    Clear(kClockColumns);
    int hour = 0;
    int minute = 0;
    int second = 0;
    ClockGetTime(&hour, &minute, &second);
    bar.hour = hour;
    bar.minute = minute;
    if (format == 0) {
        DrawIcon(kAmPmX, hour < 12 ? StatusIcon::kAm : StatusIcon::kPm);
        if (hour > 12) hour -= 12;
    }
    char text[16];
    std::snprintf(text, sizeof text, hour < 10 ? "0%d" : "%d", hour);
    const size_t length = std::strlen(text);
    std::snprintf(text + length, sizeof text - length, minute < 10 ? ":0%d" : ":%d", minute);
    StatusBar_DrawText(kClockTextX, text);
    Finish(copy);
}

void StatusBar_ShowWifi(int state, int copy)
{
    static constexpr StatusIcon kIcons[2][2] = {{StatusIcon::kWifiOn, StatusIcon::kWifiLinked},
                                                {StatusIcon::kWifiOnMarked, StatusIcon::kWifiLinkedMarked}};
    ShowRadio(kWifiColumns, state, copy, kRemoteIfWifi, kIcons);
}

void StatusBar_ShowBt(int state, int copy)
{
    static constexpr StatusIcon kIcons[2][2] = {{StatusIcon::kBtOn, StatusIcon::kBtLinked},
                                                {StatusIcon::kBtOnMarked, StatusIcon::kBtLinkedMarked}};
    ShowRadio(kBtColumns, state, copy, kRemoteIfBluetooth, kIcons);
}

void StatusBar_ShowBattery(int state, int copy)
{
    static constexpr StatusIcon kIcons[5] = {StatusIcon::kBattery0, StatusIcon::kBattery1, StatusIcon::kBattery2,
                                             StatusIcon::kBattery3, StatusIcon::kBatteryPlug};
    if (state < 0 || state > 5) return;
    Clear(kBatteryColumns);
    if (state < 5) DrawIcon(kBatteryColumns.left, kIcons[state]);
    Finish(copy);
}

void StatusBar_ShowText(const char* text, int copy)
{
    bar.strip.fill(0);
    char line[kStatusTextBuffer];
    std::snprintf(line, sizeof line, "\n%s", text != nullptr ? text : "");
    line[kStatusTextCells] = '\0';  // 20 cells at most
    // The line feed takes the first cell, blank.
    for (int cell = 0; line[cell] != 0; ++cell) {
        const char one[2] = {line[cell], 0};
        StatusBar_DrawText(cell * kGlyphWidth, one);
    }
    Finish(copy);
}

void StatusBar_Init()
{
    bar.initialised = 1;
    bar.alpha = 0;
    bar.fn = 0;
    bar.timeFormat = 0;
    bar.wifi = 0;
    bar.bt = 0;
    bar.battery = kBatteryUnknown;
    bar.strip.fill(0);
    if (Bios_GetStatusBar() != 1) return;
    StatusBar_ShowAlpha(bar.alpha, 0);
    StatusBar_ShowFn(bar.fn, 0);
    StatusBar_ShowClock(0, 0);
    StatusBar_ShowWifi(bar.wifi, 0);
    StatusBar_ShowBattery(bar.battery, 0);
    StatusBar_Copy(1);
}

void StatusBar_Task()
{
    if (Bios_GetStatusBar() != 1) return;
    const bool force = bar.force == 1;
    bool drawn = false;
    auto update = [&](int& remembered, int now, void (*show)(int, int)) {
        if (now == remembered && !force) return;
        remembered = now;
        show(now, 0);
        drawn = true;
    };
    update(bar.alpha, Key_GetAlphaMode(), StatusBar_ShowAlpha);
    update(bar.fn, Key_GetFnState(), StatusBar_ShowFn);
    int hour = 0;
    int minute = 0;
    int second = 0;
    ClockGetTime(&hour, &minute, &second);
    if (force || hour != bar.hour || minute != bar.minute) {
        StatusBar_ShowClock(bar.timeFormat, 0);
        drawn = true;
    }
    update(bar.timeFormat, static_cast<int>(Bios_GetTimeFormat()), StatusBar_ShowClock);
    update(bar.wifi, Wifi_IconState(), StatusBar_ShowWifi);
    update(bar.bt, Bt_IconState(), StatusBar_ShowBt);
    update(bar.battery, Battery_GetLevel(), StatusBar_ShowBattery);
    if (drawn) StatusBar_Copy(1);
    bar.force = 0;
}

const StatusStrip& StatusBar_GetStrip() { return bar.strip; }
void StatusBar_ForceRedraw() { bar.force = 1; }
