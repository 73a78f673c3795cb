// Start-up of the scan engine: engine state, engine type and the settings records it works on.
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/imager_driver.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_state.h"

int Scan_DetectEngineType()
{
    switch (Ident_GetScannerEngine()) {
    case '1':
        return kEngineLaser;
    case '2':
        return kEngineImager;
    default:
        return kEngineCcd;
    }
}

void Scan_BootInit()
{
    Scan_ResetState();
    const int type = Scan_DetectEngineType();
    Scan_SetEngineType(type);
    if (type == kEngineCcd) {
        Ccd_SetRecordPointers(Bios_CcdSettingA(), Bios_CcdSettingB(), Bios_CcdSettingAImage(), Bios_CcdSettingBImage());
    } else if (type == kEngineImager) {
        Bios_BindImagerSetting();
        Imager_PowerDown();
    }
}
