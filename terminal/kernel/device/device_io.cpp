// Device interface wrappers and the LED operations of the status and radio LEDs.
#include "terminal/kernel/device/device_io.h"

#include "simdevice.h"
#include "terminal/kernel/boot/task_services.h"

namespace {

// Forwards LED, screen, key and shake requests to the simulated device. Apart from
// Dev_PowerOnKeys, the wrappers call Task_EndIfDeleted after the device call, so that call has
// finished before the task can end there. The Led_ functions get the same check through Dev_Led.
constexpr int kStatusLed = 1;
constexpr int kRadioLed = 2;

}  // namespace

void Dev_Led(int which, int frame)
{
    SimDevice_LED(which, frame);
    Task_EndIfDeleted();
}

void Dev_SetPixel(int x, int y, COLORREF colour)
{
    // The colour value is passed on as a pixel index, without conversion.
    SimDevice_LCD_SetPixelIndex(x, y, static_cast<int>(colour));
    Task_EndIfDeleted();
}

void Dev_SetPixelRun(int x, int y, std::span<const COLORREF> colours)
{
    SimDevice_LCD_SetPixelRun(x, y, colours.data(), static_cast<int>(colours.size()));
    Task_EndIfDeleted();
}

void Dev_Refresh()
{
    SimDevice_LCD_Reflash();
    Task_EndIfDeleted();
}

DWORD Dev_PowerOnKeys() { return SimDevice_Keypad_GetPowerOnKeys(); }

DWORD Dev_RawKeyScan()
{
    // Kept in a local because the task check must run between the scan and the return.
    const DWORD mask = SimDevice_Keypad_GetScanKey();
    Task_EndIfDeleted();
    return mask;
}

void Dev_ShakeOn(int t)
{
    SimDevice_Shake(t);
    Task_EndIfDeleted();
}

void Dev_ShakeOff()
{
    SimDevice_ShakeStop();
    Task_EndIfDeleted();
}

void Led_StatusOff() { Dev_Led(kStatusLed, 0); }
void Led_StatusGreen() { Dev_Led(kStatusLed, 1); }
void Led_StatusRed() { Dev_Led(kStatusLed, 3); }
void Led_StatusOrange() { Dev_Led(kStatusLed, 4); }
void Led_RadioOn() { Dev_Led(kRadioLed, 2); }
void Led_RadioOff() { Dev_Led(kRadioLed, 0); }
