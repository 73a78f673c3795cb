// The CCD engine's life cycle: open (with the settings check against flash), halt, resume, version.
#include "terminal/scan/ccd_engine.h"

#include <cstring>

#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/ccd_scan_step.h"
#include "terminal/scan/ccd_settings.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_notice.h"
#include "terminal/scan/scan_state.h"
#include "terminal/scan/scan_texts.h"

void Ccd_Init()
{
    SCAN_ENGINE_STATE& state = Scan_State();
    if (state.opened.load()) return;
    Scan_ResetState();
    Ccd_ResetScanCounters();
    state.opened = 1;
    // Records that differ from flash outside edit mode were changed without a save: start over
    // from the factory settings.
    if (Ccd_CheckSettings() == 0) {
        Scan_ShowResetNotice();
        Ccd_SetDefaults();
        Bios_SaveToFlash();
        Scan_HideResetNotice();
    }
    Ccd_MarkFirstCycle();
    Scan_LoadAffixes();
    Task_CreateScanner();
}

void Ccd_Halt()
{
    SCAN_ENGINE_STATE& state = Scan_State();
    if (!state.opened.load()) return;
    Task_DeleteScanner();
    state.opened = 0;
}

void Ccd_Suspend() {}

void Ccd_Resume()
{
    if (Scan_State().opened.load()) Ccd_ResetScanCounters();
}

int Ccd_GetVersion(char* out)
{
    if (!out) return 0;
    std::memcpy(out, kCcdVersion, std::strlen(kCcdVersion));
    return 1;
}
