// The scan engine calls that line input makes, until the scan engine's own headers declare them.
#pragma once

#include "platform/types/types.h"

int Scan_IsOpened();
void Scan_Init();
// 1 puts the engine to sleep, 0 wakes it.
void Scan_Sleep(int sleep);
void Scan_Halt();
// 0 CCD, 1 laser engine, 2 imager.
int Scan_EngineType();
// Publishes a pending barcode: its length (CCD) or 1 (imager); 0 when none.
int Kernel_Decode();
int Kernel_SCAN_QueryStatus(int group, int param, char* value);
// The published decode result: the text (SDK_CodeBuf) and its code type (SDK_CodeType).
const char* Scan_CodeText();
DWORD Scan_CodeType();
