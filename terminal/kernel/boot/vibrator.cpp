// The vibrator: its countdown, and the device window's shaking that stands in for the motor.
#include <mutex>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/device_io.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr int kTicksPer100Ms = 10;

std::mutex vibratorMutex;
VIBRATOR_STATE vibrator;

void ResetVibratorState()
{
    std::lock_guard lock(vibratorMutex);
    vibrator = VIBRATOR_STATE{};
}


}  // namespace

void Vibrator_Reset()
{
    ResetVibratorState();
}

void Vibrator_Start()
{
    const int countdown = static_cast<int>(Bios_GetVibratorTimer()) * kTicksPer100Ms;
    {
        std::lock_guard lock(vibratorMutex);
        vibrator.running = 1;
        vibrator.countdown = countdown;
        if (countdown == 0) {
            vibrator.running = 0;
            return;
        }
    }
    // Outside the lock: a device call is where a deleted task ends.
    Dev_ShakeOn(countdown);
}

void Vibrator_Stop()
{
    {
        std::lock_guard lock(vibratorMutex);
        vibrator.countdown = 0;
        vibrator.running = 0;
    }
    Dev_ShakeOff();
}

void Vibrator_SetTime(int t)
{
    Bios_SetVibratorTimer(t);
}

int Vibrator_GetTime()
{
    return static_cast<int>(Bios_GetVibratorTimer());
}

void Vibrator_Tick()
{
    std::lock_guard lock(vibratorMutex);
    if (vibrator.countdown > 0) {
        if (vibrator.running == 0)
            vibrator.running = 1;
        else
            --vibrator.countdown;
    } else if (vibrator.running == 1) {
        // The motor goes off here on the board; the window's shaking ends on its own timer.
        vibrator.running = 0;
    }
}

VIBRATOR_STATE Vibrator_GetState()
{
    std::lock_guard lock(vibratorMutex);
    return vibrator;
}

void Vibrator_ResetGlobals()
{
    ResetVibratorState();
}
