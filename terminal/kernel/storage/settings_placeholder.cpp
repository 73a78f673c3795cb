// Placeholder until the settings record lands: the few settings start-up and the boot services read.
#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// The starting values here are repeated in ResetSettings, so a changed default must be changed in
// both places.
std::atomic<DWORD> buzzerVolume{2};
std::atomic<DWORD> vibratorTimer{1};
std::atomic<DWORD> autoPowerOff{180};

// Puts the start-up values back, so settings made before a reset do not outlive it.
void ResetSettings()
{
    buzzerVolume = 2;
    vibratorTimer = 1;
    autoPowerOff = 180;
}

const KernelResetRegistrar resetSettings{&ResetSettings};

}  // namespace

void Bios_LoadAtBoot() {}
void Bios_LoadForApp() {}
int Bios_GetDcInAlwaysOn() { return 0; }

int Bios_SetBuzzerVolume(int value)
{
    // A value outside 0..3 answers 0 and leaves the stored volume as it was.
    if (value < 0 || value > 3) return 0;
    buzzerVolume = static_cast<DWORD>(value);
    return 1;
}
DWORD Bios_GetBuzzerVolume() { return buzzerVolume; }

int Bios_SetVibratorTimer(int value)
{
    if (value < 0 || value > 255) return 0;
    vibratorTimer = static_cast<DWORD>(value);
    return 1;
}
DWORD Bios_GetVibratorTimer() { return vibratorTimer; }

int Bios_SetAutoPowerOff(int value)
{
    // 0 is accepted apart from the range 30..65535, so 29 is refused while 0 and 30 are stored.
    if (value != 0 && (value < 30 || value > 65535)) return 0;
    autoPowerOff = static_cast<DWORD>(value);
    return 1;
}
DWORD Bios_GetAutoPowerOff() { return autoPowerOff; }
