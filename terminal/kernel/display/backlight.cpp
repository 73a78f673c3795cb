// The two backlights' countdowns and brightness; the board's backlight hooks do nothing here.
#include "terminal/kernel/display/backlight.h"

#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Runs both backlights as countdowns that are loaded from the stored timers in seconds and lowered
// by one on each tick. The LCD record also holds whether the light is lit and how bright, while
// the keypad's level is read from the settings when needed. A restart loads the countdown, and the
// tick functions later end it. An empty battery, seen by a tick, sets the countdown to 0. A stored
// timer of 10 gives 1000 ticks.
constexpr DWORD kTicksPerSecond = 100;

// The device poll task counts the lights down while any task restarts them; lightMutex guards
// both records (recursive: the public calls use one another).
std::recursive_mutex lightMutex;
using LightLock = std::lock_guard<std::recursive_mutex>;
LCD_BACKLIGHT lcdLight;
KEYPAD_BACKLIGHT keypadLight;

void ResetBacklights()
{
    LightLock lock(lightMutex);
    lcdLight = LCD_BACKLIGHT{};
    keypadLight = KEYPAD_BACKLIGHT{};
}

bool BatteryEmpty() { return Battery_GetLevel() == 0; }

// The caller must hold lightMutex. The countdown is left alone, because Backlight_PrepareLcd loads
// it and then darkens the light.
void LcdDark()
{
    lcdLight.lit = 0;
    lcdLight.brightness = 0;
}

}  // namespace

void Backlight_PrepareLcd()
{
    LightLock lock(lightMutex);
    BoardStubEmpty();
    lcdLight.countdown = Bios_GetLcdBacklightTimer() * kTicksPerSecond;
    LcdDark();
}

void Backlight_SetLcdLevel(int timerSeconds, int level)
{
    LightLock lock(lightMutex);
    // This test comes before the battery check, so a refused level changes nothing, not even the
    // countdown.
    if (level < 0 || level > 3) return;
    if (BatteryEmpty()) {
        lcdLight.countdown = 0;
        BoardStubEmpty();
        // The lit mark and brightness keep their values on this path. After Backlight_RestartLcd
        // they are already dark, since the preparation step ran first.
        return;
    }
    lcdLight.countdown = static_cast<DWORD>(timerSeconds) * kTicksPerSecond;
    lcdLight.lit = level > 0 ? 1 : 0;
    lcdLight.brightness = level;
    BoardStubEmpty();
}

void Backlight_RestartLcd()
{
    LightLock lock(lightMutex);
    // Both calls take lightMutex again in the same task, which works only because it is recursive.
    // Holding it here keeps a tick from seeing the dark state between them.
    Backlight_PrepareLcd();
    Backlight_SetLcdLevel(static_cast<int>(Bios_GetLcdBacklightTimer()), static_cast<int>(Bios_GetLcdBacklightLevel()));
}

void Backlight_ReloadLcdTimer()
{
    LightLock lock(lightMutex);
    // Only the time is renewed: a dark light stays dark, and a lit one keeps its brightness.
    lcdLight.countdown = Bios_GetLcdBacklightTimer() * kTicksPerSecond;
}

void Backlight_LcdOff()
{
    LightLock lock(lightMutex);
    BoardStubEmpty();
    lcdLight.countdown = 0;
    LcdDark();
}

void Backlight_KeypadOn()
{
    LightLock lock(lightMutex);
    if (BatteryEmpty()) keypadLight.countdown = 0;
    BoardStubEmpty();
}

int Backlight_RestartKeypad()
{
    LightLock lock(lightMutex);
    Backlight_KeypadOn();
    keypadLight.countdown = Bios_GetKeypadBacklightTimer() * kTicksPerSecond;
    BoardStubEmpty();
    return static_cast<int>(Bios_GetKeypadBacklightLevel());
}

void Backlight_KeypadOff()
{
    LightLock lock(lightMutex);
    keypadLight.countdown = 0;
    BoardStubEmpty();
}

void Backlight_LcdTick()
{
    LightLock lock(lightMutex);
    if (BatteryEmpty()) {
        lcdLight.countdown = 0;
        BoardStubEmpty();
        return;
    }
    const DWORD timer = Bios_GetLcdBacklightTimer();
    // Reaching 0 and going dark happen on separate ticks: a 5-second timer counts 500 ticks and
    // the light goes dark on the 501st. With a stored timer of 0 the second branch never applies,
    // so a light lit with countdown 0 stays on.
    if (lcdLight.countdown > 0 && lcdLight.lit) {
        --lcdLight.countdown;
    } else if (lcdLight.countdown == 0 && lcdLight.lit && timer != 0) {
        LcdDark();
    }
    // A level of 0 darkens a timed backlight at once.
    if (Bios_GetLcdBacklightLevel() == 0 && lcdLight.countdown > 0 && timer != 0) {
        LcdDark();
        lcdLight.countdown = 0;
    }
}

void Backlight_KeypadTick()
{
    LightLock lock(lightMutex);
    if (BatteryEmpty()) {
        keypadLight.countdown = 0;
        BoardStubEmpty();
        return;
    }
    const DWORD level = Bios_GetKeypadBacklightLevel();
    const DWORD timer = Bios_GetKeypadBacklightTimer();
    if (keypadLight.countdown > 0 && level != 0 && timer != 0) {
        // Unlike the LCD, the keypad calls its off hook on the very tick that reaches 0. Later
        // ticks find the countdown at 0 and do not call it again.
        if (--keypadLight.countdown == 0) BoardStubEmpty();  // off hook
    } else if (level == 0 && keypadLight.countdown > 0 && timer != 0) {
        keypadLight.countdown = 0;
        BoardStubEmpty();
    }
}

LCD_BACKLIGHT Backlight_GetLcdState()
{
    LightLock lock(lightMutex);
    // The copy is made under the lock, so its fields belong to one moment; it does not follow
    // later ticks.
    return lcdLight;
}
KEYPAD_BACKLIGHT Backlight_GetKeypadState()
{
    LightLock lock(lightMutex);
    return keypadLight;
}

void Backlight_ResetGlobals()
{
    LightLock lock(lightMutex);
    ResetBacklights();
}
