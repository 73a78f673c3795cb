// The engine state words and the engine type, shared by the engine's files.
#pragma once

#include <atomic>

// Read across threads (the window asks whether the engine is open), hence atomic words.
struct SCAN_ENGINE_STATE {
    std::atomic<int> opened{0};
    std::atomic<int> started{0};  // imager: Imager_Init ran and no halt since
    std::atomic<int> asleep{0};
    std::atomic<int> ccdScanLoop{1};
    std::atomic<int> ccdFirstRead{0};
    std::atomic<int> configMode{0};
    std::atomic<int> imagerScanEnabled{1};  // not touched by Scan_ResetState
    std::atomic<int> imagerDecodeReady{0};
};

SCAN_ENGINE_STATE& Scan_State();
void Scan_SetEngineType(int type);
// Clears the simulator input and every state word but the imager's scan-enabled word.
void Scan_ResetState();
