// The 20 ms tick counter, the kernel's seconds and ticks words, and the calibrated busy delay.
#pragma once

#include "platform/types/types.h"

void TickCounterReset();
// Whole seconds and whole 20 ms ticks since the last reset.
void TickCounterRead(DWORD* seconds, DWORD* ticks);

// The kernel's words that the tick task keeps up to date; the pointers are what native programs
// read, the functions read and write them atomically for the kernel's own tasks.
DWORD* Kernel_SecondsWord();
DWORD* Kernel_TicksWord();
void Kernel_StoreTimeWords(DWORD seconds, DWORD ticks);
DWORD Kernel_Seconds();
DWORD Kernel_Ticks();
void Kernel_ClearTimeWords();

// n times an empty loop of 120 steps; 0, or n itself when n is below 1.
int BusyWaitDelay(int n);
