// Placeholder until the scan engine lands: the engine never opens and nothing is decoded.
#include "terminal/kernel/display/scan_calls.h"

int Scan_IsOpened() { return 0; }
void Scan_Init() {}
void Scan_Sleep(int) {}
void Scan_Halt() {}
int Scan_EngineType() { return 0; }
int Kernel_Decode() { return 0; }
int Kernel_SCAN_QueryStatus(int, int, char*) { return 0; }
const char* Scan_CodeText() { return ""; }
DWORD Scan_CodeType() { return 0; }
