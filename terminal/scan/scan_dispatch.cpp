// The engine's entry points: each hands over to the CCD code or to the imager driver by engine type.
#include <cstring>

#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/ccd_engine.h"
#include "terminal/scan/ccd_params.h"
#include "terminal/scan/imager_driver.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_notice.h"
#include "terminal/scan/scan_state.h"

namespace {

// Routes scanner requests to the CCD code or the imager driver by the engine type held in the scan
// state. The laser type lands in the default branches, which do nothing or return 0. Nothing is
// stored in these functions themselves: the CCD's asleep and config words live in Scan_State(),
// while the imager's config calls go to its driver.
constexpr unsigned kOpenSettleMs = 50;

}  // namespace

void Scan_Init()
{
    // The old result is cleared before the engine starts, so that a barcode from an earlier
    // session is not taken for a new one. The laser type returns at once and skips the settling
    // delay.
    switch (Scan_EngineType()) {
    case kEngineCcd:
        Scan_ClearResult();
        Ccd_Init();
        break;
    case kEngineImager:
        Scan_ClearResult();
        Imager_Init();
        break;
    default:
        return;
    }
    Kernel_SysDelay(kOpenSettleMs);
}

void Scan_Halt()
{
    switch (Scan_EngineType()) {
    case kEngineCcd:
        Ccd_Halt();
        break;
    case kEngineImager:
        Imager_Halt();
        break;
    default:
        break;
    }
}

void Scan_Sleep(int sleep)
{
    SCAN_ENGINE_STATE& state = Scan_State();
    switch (Scan_EngineType()) {
    case kEngineCcd:
        // No CCD driver call is needed: fnScan_IsOpen reads this word and turns barcodes away
        // while it is set.
        if (sleep == 0 || sleep == 1) state.asleep = sleep;
        break;
    case kEngineImager:
        // Stored whatever its value, but the driver is called for 0 and 1 only.
        state.asleep = sleep;
        if (sleep == 1) Imager_ScanDisable();
        else if (sleep == 0) Imager_ScanEnable();
        break;
    default:
        break;
    }
}

void Scan_Suspend()
{
    if (Scan_EngineType() == kEngineImager) Imager_Suspend();
    else if (Scan_EngineType() == kEngineCcd) Ccd_Suspend();
}

void Scan_Resume()
{
    if (Scan_EngineType() == kEngineImager) Imager_Resume();
    else if (Scan_EngineType() == kEngineCcd) Ccd_Resume();
}

int Scan_ResetDefaults()
{
    // Shown before any settings are touched and taken down on every path, also when the result is
    // 0.
    Scan_ShowResetNotice();
    int result = 0;
    switch (Scan_EngineType()) {
    case kEngineCcd:
        result = Ccd_SetDefaults();
        break;
    case kEngineImager:
        result = Imager_ResetDefaults();
        break;
    default:
        break;
    }
    // The restore changes the current records only, so this save is what makes the defaults last.
    if (result != 0) Bios_SaveToFlash();
    Scan_HideResetNotice();
    return result;
}

int Scan_GetVersion(char* out)
{
    switch (Scan_EngineType()) {
    case kEngineCcd:
        return Ccd_GetVersion(out);
    case kEngineImager:
        return Imager_GetVersion(out);
    default:
        return 0;
    }
}

void Scan_ConfigStart()
{
    switch (Scan_EngineType()) {
    case kEngineCcd:
        Scan_State().configMode = 1;
        break;
    case kEngineImager:
        Imager_ConfigStart();
        break;
    default:
        break;
    }
}

void Scan_ConfigEnd()
{
    switch (Scan_EngineType()) {
    case kEngineCcd:
        Scan_State().configMode = 0;
        break;
    case kEngineImager:
        Imager_ConfigEnd();
        break;
    default:
        break;
    }
}

// The CCD affixes in group 8 can fill kAffixSize bytes without a terminator, so a caller reading
// them needs a buffer of that size and must not treat it as a plain string.
int Kernel_SCAN_QueryStatus(int group, int param, char* value)
{
    switch (Scan_EngineType()) {
    case kEngineCcd:
        return Ccd_GetParam(group, param, value);
    case kEngineImager:
        return Imager_GetParam(group, param, value);
    default:
        return 0;
    }
}

int Kernel_SCAN_SendCommand(int group, int param, const char* value)
{
    switch (Scan_EngineType()) {
    case kEngineCcd:
        return Ccd_SetParam(group, param, value);
    case kEngineImager:
        return Imager_SetParam(group, param, value);
    default:
        return 0;
    }
}

int Scan_ScanKeyPress(int pressed)
{
    switch (Scan_EngineType()) {
    case kEngineCcd:
        return pressed;
    case kEngineImager:
        // The argument is returned as it came, so the result does not tell how the driver reacted.
        Imager_ScanKey(pressed);
        return pressed;
    default:
        return 0;
    }
}
