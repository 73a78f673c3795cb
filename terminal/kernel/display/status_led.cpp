// The status LED's request, its sequences and its colours on the device window.
#include "terminal/kernel/display/status_led.h"

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/device_io.h"
#include "terminal/kernel/display/lcd.h"

namespace {

constexpr int kStatusLed = 1;
// Frames of the LED strip for off, green, red and orange.
constexpr int kFrames[4] = {0, 1, 3, 4};

LED_REQUEST request;
LED_RUN run;

void ResetLed()
{
    request = LED_REQUEST{};
    run = LED_RUN{};
}
const KernelResetRegistrar resetLed{&ResetLed};

void Finish(int colour)
{
    Led_Show(colour);
    request.active = 0;
}

void BlinkStep()
{
    if (request.duration == 0) {
        Finish(run.offColour);
        return;
    }
    if (run.remaining > 0) {
        --run.remaining;
        Led_Show(run.blinkPhase == 0 ? run.colour : run.offColour);
        return;
    }
    // The switching tick changes nothing on the LED.
    run.blinkPhase = run.blinkPhase == 0 ? 1 : 0;
    run.remaining = request.duration;
}

}  // namespace

int Led_Request(int colour, int mode, DWORD duration)
{
    request.duration = duration;
    request.colour = static_cast<BYTE>(colour);
    request.pending = 1;
    request.active = mode != 0 ? 1 : 0;
    request.mode = static_cast<BYTE>(mode);
    return static_cast<BYTE>(mode);
}

void Led_Show(int colour)
{
    run.shown = static_cast<BYTE>(colour);
    if (colour >= 0 && colour <= 3) Dev_Led(kStatusLed, kFrames[colour]);
}

void Led_AllOff() { Dev_Led(kStatusLed, 0); }

void Led_Restore()
{
    Dev_Led(kStatusLed, 0);
    Led_Show(run.shown);
}

void Led_Tick()
{
    if (request.pending == 1) {
        request.pending = 0;
        run.remaining = request.duration;
        run.colour = request.colour;
        run.blinkPhase = 0;
    }
    if (request.active != 1) return;
    switch (request.mode) {
    case 1:
        if (run.remaining > 0) {
            --run.remaining;
            Led_Show(run.offColour);
        } else {
            Finish(run.colour);
        }
        break;
    case 2:
        if (run.remaining > 0) {
            --run.remaining;
            Led_Show(run.colour);
        } else {
            Finish(run.offColour);
        }
        break;
    case 3:
        BlinkStep();
        break;
    default:
        Led_Show(run.offColour);
        break;
    }
}

LED_REQUEST Led_GetRequest() { return request; }
LED_RUN Led_GetRun() { return run; }
