// The CCD scan step's own state: scan counters, first-cycle mark, auto-sense hold countdown.
#pragma once

void Ccd_ResetScanCounters();
void Ccd_MarkFirstCycle();
// Clears the auto-sense state (scan mode (7, 1) set to 1).
void Ccd_ClearAutoSense();
int Ccd_HoldCountdown();
