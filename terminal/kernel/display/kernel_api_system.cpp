// The system family: power-on state, auto power-off, status bar, serial number, defaults, version.
#include <cstdio>
#include <cstring>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/display/backlight.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr int kForceDefaults = 1;
constexpr size_t kKernelVersionBytes = 10;

}  // namespace

void Kernel_SetPowerOnState(int on) { Bios_SetPowerOnState(on); }
int Kernel_GetPowerOnState() { return static_cast<int>(Bios_GetPowerOnState()); }
int Kernel_GetAutoPWOff() { return static_cast<int>(Bios_GetAutoPowerOff()); }

void Kernel_SetStatusBAR(int on)
{
    // Changing it resets every text block, so an unchanged value is left alone.
    if (static_cast<DWORD>(on) != Bios_GetStatusBar()) Bios_SetStatusBar(on);
}

int Kernel_GetStatusBAR() { return static_cast<int>(Bios_GetStatusBar()); }

void Kernel_SN_Get(char* buffer)
{
    if (buffer) std::strcpy(buffer, Ident_GetSerialNumber());
}

void Kernel_BIOS_SetDefault()
{
    Bios_Load(kForceDefaults);
    Lcd_ResetDisplay();
    Backlight_RestartLcd();
    Backlight_RestartKeypad();
    Lcd_SetContrast(static_cast<int>(Bios_GetLcdContrast()));
}

void Kernel_GetKernelVer(char* buffer)
{
    if (buffer) std::snprintf(buffer, kKernelVersionBytes, "%c%c%c-%c.%c%c%c", 'A', '0', '0', '2', '0', '2', ' ');
}
