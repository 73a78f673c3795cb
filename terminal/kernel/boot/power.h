// Battery monitor and power timers.
#pragma once

#include <array>

#include "platform/types/types.h"

inline constexpr int kBatteryRingSize = 15;
inline constexpr int kBatteryCharging = 4;
inline constexpr int kBatteryUnknown = 5;

struct BATTERY_STATE {
    std::array<DWORD, kBatteryRingSize> readings{};
    int index = 0;
    int count = 0;
    DWORD average = 0;
    int pollCountdown = 0;
    int externalPower = 0;  // as seen at the last poll
    int level = kBatteryUnknown;
};

struct POWER_TIMERS {
    DWORD autoOffCountdown = 0;  // seconds
    int enabled = 0;
    int shutdownCountdown = 30;  // seconds
    int warningCountdown = 10;   // seconds
    int divider = 0;             // 10 ms calls within the current second
};

// The board's battery reading.
int BatteryReadLevelRaw();
// 0..3 on battery, 4 on external power, 5 until the first average.
int Battery_GetLevel();
void Battery_Reset();
void Battery_Sample(DWORD reading);
// One 100 ms step of the battery monitor.
void Battery_Poll();
BATTERY_STATE Battery_GetState();

void PowerTimer_RestartAll();
void PowerTimer_RestartAutoOff();
void PowerTimer_SetAutoOff(int on);
void PowerTimer_Hold(int on);
// One 10 ms step of the auto power-off and low-battery timers.
void PowerTimer_Tick();
POWER_TIMERS PowerTimer_GetState();
// Stores the time through the settings record (which keeps only 0 or 30..65535) and restarts.
void Kernel_SetAutoPWOff(int seconds);

// Raises the power-off request and waits 100 ms. The request is only recorded: the simulated
// terminal never powers off.
void Kernel_SysSuspend();
int Power_GetOffRequest();
void Power_ClearOffRequest();
// The power-off's saving, for a power cycle: D:'s pending writes reach flash and the settings
// record is saved when it differs from its flash copy. Only while no task runs.
void Power_SaveBeforeOff();
