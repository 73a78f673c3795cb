// The CCD scan step's own state: scan counters and the first-cycle mark.
#pragma once

void Ccd_ResetScanCounters();
// Marks the first cycle after the engine opened (and arms the one clearing of the capture ring).
void Ccd_MarkFirstCycle();

// What the scan step counted since its counters were reset.
struct CCD_SCAN_COUNTERS {
    int decodedLines = 0;
    int processedLines = 0;
    int capturedLines = 0;
    int misses = 0;
};
CCD_SCAN_COUNTERS Ccd_ScanCounters();

// Whether a line captured now stays for the scan step: the reader is past its first cycle after
// opening and, in the modes that start reading by clearing the capture ring, past that clearing.
bool Ccd_ReadyForLines();
