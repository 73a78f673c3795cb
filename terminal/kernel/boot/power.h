// Battery monitor and power timers.
#pragma once

void PowerTimer_RestartAll();
// One 10 ms step of the auto power-off and low-battery timers.
void PowerTimer_Tick();
void Battery_Reset();
// One 100 ms step of the battery monitor.
void Battery_Poll();
// 0..3 on battery, 4 on external power, 5 until the first average.
int Battery_GetLevel();
