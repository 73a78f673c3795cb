// The status LED's request, its sequences and its colours on the device window.
#include "terminal/kernel/display/status_led.h"

#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/device_io.h"
#include "terminal/kernel/display/lcd.h"

namespace {

constexpr int kStatusLed = 1;
// Frames of the LED strip for off, green, red and orange.
constexpr int kFrames[4] = {0, 1, 3, 4};
// A tick that leaves the LED as it is.
constexpr int kNoChange = -1;

// Any task may request a sequence while the device poll task runs it. The mutex guards both
// records and is never held across the device call, where a task may park.
std::mutex ledMutex;
LED_REQUEST request;
LED_RUN run;

void ResetLed()
{
    const std::lock_guard lock(ledMutex);
    request = LED_REQUEST{};
    run = LED_RUN{};
}

void ShowOnDevice(int colour)
{
    if (colour >= 0 && colour <= 3) Dev_Led(kStatusLed, kFrames[colour]);
}

int Finish(int colour)
{
    request.active = 0;
    return colour;
}

int BlinkStep()
{
    if (request.duration == 0) return Finish(run.offColour);
    if (run.remaining > 0) {
        --run.remaining;
        return run.blinkPhase == 0 ? run.colour : run.offColour;
    }
    // The switching tick changes nothing on the LED.
    run.blinkPhase = run.blinkPhase == 0 ? 1 : 0;
    run.remaining = request.duration;
    return kNoChange;
}

// One tick of the sequence; returns the colour to show.
int StepLocked()
{
    if (request.pending == 1) {
        request.pending = 0;
        run.remaining = request.duration;
        run.colour = request.colour;
        run.blinkPhase = 0;
    }
    if (request.active != 1) return kNoChange;
    switch (request.mode) {
    case 1:
        if (run.remaining > 0) {
            --run.remaining;
            return run.offColour;
        }
        return Finish(run.colour);
    case 2:
        if (run.remaining > 0) {
            --run.remaining;
            return run.colour;
        }
        return Finish(run.offColour);
    case 3:
        return BlinkStep();
    default:
        return run.offColour;
    }
}

}  // namespace

int Led_Request(int colour, int mode, DWORD duration)
{
    const std::lock_guard lock(ledMutex);
    request.duration = duration;
    request.colour = static_cast<BYTE>(colour);
    request.pending = 1;
    request.active = mode != 0 ? 1 : 0;
    request.mode = static_cast<BYTE>(mode);
    return static_cast<BYTE>(mode);
}

void Led_Show(int colour)
{
    {
        const std::lock_guard lock(ledMutex);
        run.shown = static_cast<BYTE>(colour);
    }
    ShowOnDevice(colour);
}

void Led_AllOff() { Dev_Led(kStatusLed, 0); }

void Led_Restore()
{
    Dev_Led(kStatusLed, 0);
    BYTE shown = 0;
    {
        const std::lock_guard lock(ledMutex);
        shown = run.shown;
    }
    Led_Show(shown);
}

void Led_Tick()
{
    int colour = kNoChange;
    {
        const std::lock_guard lock(ledMutex);
        colour = StepLocked();
        if (colour != kNoChange) run.shown = static_cast<BYTE>(colour);
    }
    if (colour != kNoChange) ShowOnDevice(colour);
}

LED_REQUEST Led_GetRequest()
{
    const std::lock_guard lock(ledMutex);
    return request;
}

LED_RUN Led_GetRun()
{
    const std::lock_guard lock(ledMutex);
    return run;
}

void StatusLed_ResetGlobals()
{
    ResetLed();
}
