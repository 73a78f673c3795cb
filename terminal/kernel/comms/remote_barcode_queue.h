// Barcodes the host sent to the terminal, waiting for the program to read them.
#pragma once

#include "platform/types/types.h"

struct REMOTE_BARCODE {
    char data[2048];
    char label[16];
    char station[16];
    char time[16];
    DWORD length;  // as the host announced it; data holds at most 2048 bytes of it
};

// The newest 20 are kept: a record arriving when 20 are held overwrites the oldest.
void RemoteBarcode_Push(const REMOTE_BARCODE& record);
// The oldest record; false when none waits.
bool RemoteBarcode_Pop(REMOTE_BARCODE& record);
int RemoteBarcode_Count();
void RemoteBarcode_Clear();
