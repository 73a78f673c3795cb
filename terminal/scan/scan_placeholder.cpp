// Placeholder until the scan engine lands: the scanner is never open.
#include "terminal/scan/scan_engine.h"

#include "tervane.h"
#include "terminal/kernel/boot/task_services.h"

void Scan_BootInit() {}

int CcdScanStep()
{
    Task_DelayHMSM(0, 0, 0, 10);
    return 0;
}

void Ccd_IdleTimerTick() {}
void ImagerReadDecodeData() {}

extern "C" int fnScan_IsOpen(void) { return 0; }
extern "C" int fnScan_SetBarcodeData(int, const char*) { return 0; }
