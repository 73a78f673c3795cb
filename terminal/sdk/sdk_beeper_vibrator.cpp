// The beeper and vibrator families of the SDK.
#include "terminal/kernel/boot/beeper.h"
#include "terminal/sdk/sdk_runtime.h"

extern "C" {

// Thin C entry points that run each beeper or vibrator request as a lambda inside SdkGuard; the
// getters also hand it 0 as the fallback result.
int SDK_beeper_status(void) { return SdkGuard(0, [] { return Kernel_beeper_status(); }); }
void SDK_off_beeper(void) { SdkGuard([] { Kernel_off_beeper(); }); }

void SDK_on_beeper(int* sequence) { SdkGuard([=] { Kernel_on_beeper(sequence); }); }

void SDK_SetBuzzerVol(int level) { SdkGuard([=] { Kernel_SetBuzzerVol(level); }); }
int SDK_GetBuzzerVol(void) { return SdkGuard(0, [] { return Kernel_GetBuzzerVol(); }); }

void SDK_off_vibrator(void) { SdkGuard([] { Vibrator_Stop(); }); }
void SDK_on_vibrator(void) { SdkGuard([] { Vibrator_Start(); }); }
void SDK_set_vibrator_timer(unsigned char time) { SdkGuard([=] { Vibrator_SetTime(time); }); }

unsigned char SDK_get_vibrator_timer(void)
{
    // The fallback is cast like the result, so both are unsigned char; a value above 255 would
    // keep only its low byte, 300 becoming 44.
    return SdkGuard(static_cast<unsigned char>(0), [] { return static_cast<unsigned char>(Vibrator_GetTime()); });
}

}  // extern "C"
