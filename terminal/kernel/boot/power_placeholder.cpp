// Placeholder until the battery monitor and power timers land.
#include "terminal/kernel/boot/power.h"

void PowerTimer_RestartAll() {}
void PowerTimer_Tick() {}
void Battery_Reset() {}
void Battery_Poll() {}
int Battery_GetLevel() { return 5; }
