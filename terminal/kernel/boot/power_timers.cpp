// The power timers: auto power-off and the low-battery warning and shut-down, counted once a second.
#include <atomic>
#include <mutex>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Turns the 10 ms calls of PowerTimer_Tick into one-second steps that count down to an automatic
// power-off and, on low battery readings, to beeps and a shut-down request. One mutex guards the
// timer record: settings and battery values are read before it is taken, and beeps and waits
// follow its release. A power-off is just a flag that stays set until it is cleared.
constexpr int kTicksPerSecond = 100;
constexpr int kShutdownSeconds = 30;
constexpr int kWarningSeconds = 10;
constexpr DWORD kShutdownBelow = 672;
constexpr DWORD kWarningBelow = 683;
constexpr DWORD kReadingsFrom = 400;
constexpr unsigned kSuspendWaitMs = 100;

std::mutex timersMutex;
POWER_TIMERS timers;
std::atomic<int> offRequest{0};

void ResetTimers()
{
    std::lock_guard lock(timersMutex);
    timers = POWER_TIMERS{};
    offRequest.store(0);
}


// The caller holds timersMutex. A setting of 0 disables the timer.
void RestartAutoOffLocked(DWORD autoOff)
{
    timers.autoOffCountdown = autoOff;
    timers.enabled = autoOff != 0 ? 1 : 0;
}

void RestartAllLocked(DWORD autoOff)
{
    RestartAutoOffLocked(autoOff);
    timers.shutdownCountdown = kShutdownSeconds;
    timers.warningCountdown = kWarningSeconds;
}

bool ExternalPowerPresent()
{
    return BoardStubZero() != 0;
}

// What one second of the timers asks for, in this order, done after the timers' lock is released.
struct SecondActions {
    bool autoOffRequest = false;
    bool lowBatteryBeep = false;
    bool emptyBeep = false;
    bool shutdownRequest = false;
};

SecondActions CountOneSecond(DWORD autoOff, DWORD average, bool external)
{
    SecondActions actions;
    // The decrement comes last, so the count moves only while the setting, the enable flag and the
    // count are all nonzero. From 60, the 60th step reaches 0 and restarts the battery counts too.
    if (autoOff != 0 && timers.enabled && timers.autoOffCountdown > 0 && --timers.autoOffCountdown == 0) {
        RestartAllLocked(autoOff);
        actions.autoOffRequest = true;
    }
    if (average >= kShutdownBelow) {
        // Readings of 672 to 682 without external power beep on every 10th such second. Other
        // readings leave the count where it stood, so it later continues from there.
        if (average < kWarningBelow && !external && --timers.warningCountdown <= 0) {
            actions.lowBatteryBeep = true;
            timers.warningCountdown = kWarningSeconds;
        }
        return actions;
    }
    // Readings under 400 are ignored, including the 0 average of a fresh battery record.
    if (external || average < kReadingsFrom) return actions;
    // Tested before the decrement: counting from 30, beeps fall at 25, 15 and 5, which are the
    // 6th, 16th and 26th seconds, and the 30th requests the shut-down.
    actions.emptyBeep = timers.shutdownCountdown % 10 == 5;
    if (--timers.shutdownCountdown <= 0) {
        RestartAllLocked(autoOff);
        actions.shutdownRequest = true;
    }
    return actions;
}

}  // namespace

void PowerTimer_RestartAll()
{
    const DWORD autoOff = Bios_GetAutoPowerOff();
    std::lock_guard lock(timersMutex);
    RestartAllLocked(autoOff);
}

void PowerTimer_RestartAutoOff()
{
    const DWORD autoOff = Bios_GetAutoPowerOff();
    std::lock_guard lock(timersMutex);
    RestartAutoOffLocked(autoOff);
}

// Reloads the full count even when switching off. With a setting of 0 the enable flag has no
// effect, since CountOneSecond also tests the setting.
void PowerTimer_SetAutoOff(int on)
{
    const DWORD autoOff = Bios_GetAutoPowerOff();
    std::lock_guard lock(timersMutex);
    timers.autoOffCountdown = autoOff;
    timers.enabled = on == 1 ? 1 : 0;
}

// Unlike PowerTimer_SetAutoOff, keeps the remaining count, so a released hold continues where it
// paused.
void PowerTimer_Hold(int on)
{
    std::lock_guard lock(timersMutex);
    timers.enabled = on != 1 ? 1 : 0;
}

void PowerTimer_Tick()
{
    const DWORD autoOff = Bios_GetAutoPowerOff();
    const DWORD average = Battery_GetState().average;
    const bool external = ExternalPowerPresent();
    SecondActions actions;
    {
        std::lock_guard lock(timersMutex);
        if (++timers.divider < kTicksPerSecond) return;
        timers.divider = 0;
        actions = CountOneSecond(autoOff, average, external);
    }
    // Sounds and the request's wait run outside the lock: they reach the device and may park the task.
    if (actions.autoOffRequest) Kernel_SysSuspend();
    if (actions.lowBatteryBeep) Beeper_PlayLowBattery();
    if (actions.emptyBeep) Beeper_PlayBatteryEmpty();
    if (actions.shutdownRequest) Kernel_SysSuspend();
}

POWER_TIMERS PowerTimer_GetState()
{
    std::lock_guard lock(timersMutex);
    return timers;
}

void Kernel_SetAutoPWOff(int seconds)
{
    // Stored first, because the restart reads the setting back.
    Bios_SetAutoPowerOff(seconds);
    PowerTimer_RestartAutoOff();
}

void Kernel_SysSuspend()
{
    offRequest.store(1);
    Kernel_SysDelay(kSuspendWaitMs);
}

int Power_GetOffRequest()
{
    return offRequest.load();
}

void Power_ClearOffRequest()
{
    offRequest.store(0);
}

void PowerTimers_ResetGlobals()
{
    ResetTimers();
}
