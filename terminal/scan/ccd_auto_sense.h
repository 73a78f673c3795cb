// Auto-sense of the CCD scan step: the hold countdown and the scene comparison between lines.
#pragma once

// The countdown in 10 ms ticks; the device poll task ticks it down.
int Ccd_HoldCountdown();
bool Ccd_SenseActive();
// One auto-sense step after a dispatch result; returns the hold in 50 ms units (h x 5) when it
// reloaded the countdown for a decode or a timeout, else 0.
int Ccd_AutoSense(int result);
// Clears the auto-sense state (scan mode (7, 1) set to 1, or the engine reset).
void Ccd_ClearAutoSense();
