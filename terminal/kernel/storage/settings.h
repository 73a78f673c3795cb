// The settings record: the loads at device start-up and at application start, and its accessors.
#pragma once

#include "platform/types/types.h"

void Bios_LoadAtBoot();
void Bios_LoadForApp();
int Bios_GetDcInAlwaysOn();

// Setters store into the current record and return 1, or return 0 and change nothing when the
// value is outside the accepted range.
int Bios_SetBuzzerVolume(int value);  // 0..3
DWORD Bios_GetBuzzerVolume();
int Bios_SetVibratorTimer(int value);  // 0..255, in 100 ms
DWORD Bios_GetVibratorTimer();
int Bios_SetAutoPowerOff(int value);  // 0, or 30..65535 seconds
DWORD Bios_GetAutoPowerOff();
