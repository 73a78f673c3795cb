// The key scan: every change of the raw key scan word into a ring that the system key task reads.
#pragma once

#include "platform/types/types.h"

// One 10 ms poll of the device's key scan word (device poll task).
void KeyScanPoll();
// The next stored mask, -1 when the ring is empty.
int KeyScanRingGet();
