// Placeholder until the scan engine lands: the engine type from the identity, no reader defaults.
#include "terminal/kernel/boot/identity.h"
#include "terminal/scan/scan_engine.h"

int Scan_DetectEngineType()
{
    switch (Ident_GetScannerEngine()) {
    case '1':
        return 1;
    case '2':
        return 2;
    default:
        return 0;
    }
}

int Imager_ResetDefaults() { return 1; }
int Ccd_SetDefaults() { return 1; }
void Ccd_SetRecordPointers(CCD_SETTING_A*, CCD_SETTING_B*, CCD_SETTING_A*, CCD_SETTING_B*) {}
void Imager_SetRecordPointers(IMAGER_SETTING*, IMAGER_SETTING*) {}
