// The scan engine: start-up and the steps the scanner and device poll tasks run.
#pragma once

void Scan_BootInit();
// One CCD scanner task cycle (waits inside); the last decoder result or 0.
int CcdScanStep();
void Ccd_IdleTimerTick();
// One imager scanner task cycle.
void ImagerReadDecodeData();
