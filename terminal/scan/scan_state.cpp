// The engine state words and the engine type.
#include "terminal/scan/scan_state.h"

#include "terminal/scan/scan_resets.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/sim_input.h"

namespace {

// Keeps the engine's state words and type as atomics, readable from several threads without a
// lock. Each word is atomic by itself only: a reader may meet Scan_ResetState half done.
SCAN_ENGINE_STATE state;
std::atomic<int> engineType{kEngineCcd};

void ResetScanState()
{
    Scan_ResetState();
    // Scan_ResetState leaves this word alone, so the start-up reset has to set it.
    state.imagerScanEnabled = 1;
    engineType = kEngineCcd;
}

}  // namespace

SCAN_ENGINE_STATE& Scan_State() { return state; }

void Scan_SetEngineType(int type) { engineType = type; }
int Scan_EngineType() { return engineType.load(); }
int Scan_IsOpened() { return state.opened.load(); }
int Scan_IsConfigMode() { return state.configMode.load(); }

void Scan_ResetState()
{
    Scan_ClearSimInput();
    state.opened = 0;
    state.started = 0;
    state.asleep = 0;
    state.ccdScanLoop = 1;
    state.ccdFirstRead = 0;
    state.configMode = 0;
    state.imagerDecodeReady = 0;
}

void ScanState_ResetGlobals()
{
    ResetScanState();
}
