// The imager driver's state as the simulated board lets it run: the engine's lines and serial
// channel answer nothing, so packets, waits for replies and pushed settings have no effect, while
// the driver's state words (opened, started, config mode, scan enabled) follow its life cycle.
#include <cstring>

#include "terminal/scan/scan_resets.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/imager_driver.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_state.h"
#include "terminal/scan/scan_texts.h"

namespace {

struct ImagerRecordPointers {
    IMAGER_SETTING* live = nullptr;
    IMAGER_SETTING* edit = nullptr;
};

ImagerRecordPointers records;

void ResetImagerRecords() { records = {}; }

void PowerUp() { Scan_State().imagerScanEnabled = 1; }

}  // namespace

void Imager_SetRecordPointers(IMAGER_SETTING* live, IMAGER_SETTING* edit) { records = {live, edit}; }

IMAGER_SETTING* Imager_CurrentRecord() { return Bios_IsEditMode() ? records.edit : records.live; }

void Imager_PowerDown() { Scan_State().imagerScanEnabled = 1; }

void Imager_ScanEnable() { Scan_State().imagerScanEnabled = 1; }

void Imager_ScanDisable() { Scan_State().imagerScanEnabled = 0; }

void Imager_ScanKey(int /*pressed: drives the trigger line, which reaches nothing here*/) {}

void Imager_Init()
{
    SCAN_ENGINE_STATE& state = Scan_State();
    Bios_BindImagerSetting();
    if (!(state.opened.load() && state.configMode.load())) {
        Scan_ResetState();
        PowerUp();
        state.opened = 1;
        Imager_ScanDisable();
        Imager_ScanEnable();
    }
    state.started = 1;
}

void Imager_Halt()
{
    SCAN_ENGINE_STATE& state = Scan_State();
    if (!state.opened.load()) return;
    if (!state.configMode.load()) {
        state.opened = 0;
        Imager_PowerDown();
    }
    state.started = 0;
}

void Imager_Suspend()
{
    if (Scan_State().opened.load()) Imager_PowerDown();
}

void Imager_Resume()
{
    SCAN_ENGINE_STATE& state = Scan_State();
    if (!state.opened.load()) return;
    PowerUp();
    if (state.configMode.load()) {
        Imager_ScanDisable();
    } else if (state.started.load()) {
        Imager_ScanDisable();
        Imager_ScanEnable();
    }
}

void Imager_ConfigStart()
{
    SCAN_ENGINE_STATE& state = Scan_State();
    Bios_BindImagerSetting();
    if (state.configMode.load()) return;
    if (!state.opened.load()) {
        PowerUp();
        state.opened = 1;
    }
    state.configMode = 1;
    Imager_ScanDisable();
}

void Imager_ConfigEnd()
{
    SCAN_ENGINE_STATE& state = Scan_State();
    if (!(state.opened.load() && state.configMode.load())) return;
    state.configMode = 0;
    if (state.started.load()) {
        Task_CreateScanner();
        Imager_ScanEnable();
    } else {
        state.opened = 0;
    }
}

int Imager_GetVersion(char* out)
{
    if (!out) return 0;
    // In config mode the revision is asked of the engine, which does not answer.
    if (Scan_State().configMode.load()) return 0;
    std::memcpy(out, kImagerStoredRevision, std::strlen(kImagerStoredRevision));
    return 1;
}

// The imager's parameter table and factory values are not part of this engine yet: reads and
// writes are refused and the defaults leave the record as it is.
int Imager_GetParam(int, int, char*) { return 0; }
int Imager_SetParam(int, int, const char*) { return 0; }
int Imager_ResetDefaults() { return 0; }

int Imager_TakeDecodeFlag() { return Scan_State().imagerDecodeReady.exchange(0); }

void ImagerReadDecodeData()
{
    SCAN_ENGINE_STATE& state = Scan_State();
    if (state.asleep.load()) {
        Imager_ScanDisable();
        return;
    }
    Imager_ScanEnable();
    // No packet ever arrives from the engine's serial channel.
}

void ImagerSimDriver_ResetGlobals()
{
    ResetImagerRecords();
}
