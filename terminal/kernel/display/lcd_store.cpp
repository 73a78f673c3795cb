// LCD_STORE, its device mirror, the LCD power mark and the contrast hook; the display's start-up.
#include "terminal/kernel/display/lcd_store.h"

#include <array>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/device/device_io.h"
#include "terminal/kernel/display/backlight.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr COLORREF kDeviceInk = 0x000000;
constexpr COLORREF kDevicePaper = 0xFFFFFF;

struct LCD_STATE {
    std::array<BYTE, kLcdWidth * kLcdHeight> store{};  // LCD_STORE, row-major
    BYTE powered = 0;
    int appliedContrast = -1;
};

LCD_STATE lcd;

void ResetLcd() { lcd = LCD_STATE{}; }

bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < kLcdWidth && y < kLcdHeight; }

}  // namespace

void Lcd_SetPixel(int x, int y, BYTE value)
{
    if (!OnScreen(x, y)) return;
    lcd.store[static_cast<size_t>(y * kLcdWidth + x)] = value;
    Dev_SetPixel(x, y, value != 0 ? kDeviceInk : kDevicePaper);
}

BYTE Lcd_GetPixel(int x, int y)
{
    return OnScreen(x, y) ? lcd.store[static_cast<size_t>(y * kLcdWidth + x)] : kPaper;
}

void Lcd_Refresh() { Dev_Refresh(); }

void Lcd_PowerOn()
{
    if (lcd.powered == 0) BoardStubEmpty();  // display-on hook
    lcd.powered = 1;
}

void Lcd_PowerOff()
{
    BoardStubEmpty();  // display-off hook
    lcd.powered = 0;
}

int Lcd_IsPowered() { return lcd.powered; }

void Lcd_Init()
{
    Lcd_PowerOn();
    Lcd_SetContrast(static_cast<int>(Bios_GetLcdContrast()));
    BoardStubEmpty();  // the board's frame-buffer hook takes LCD_STORE
}

void Lcd_SetContrast(int value)
{
    if (value < 0 || value > 10) return;
    BoardStubEmpty();  // contrast hook
    lcd.appliedContrast = value;
}

int Lcd_GetAppliedContrast() { return lcd.appliedContrast; }

void Lcd_BootInit()
{
    Lcd_PowerOn();
    Backlight_PrepareLcd();
    Lcd_SetContrast(static_cast<int>(Bios_GetLcdContrast()));
}

void LcdStore_ResetGlobals()
{
    ResetLcd();
}
