// The simulator's barcode hand-over: the window's thread fills SCAN_SIM_INPUT, a decode call on
// the application task takes it. A mutex makes the hand-over whole: a decode sees either the
// previous barcode or the new one, never a text being written.
#include "terminal/scan/sim_input.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "terminal/scan/scan_resets.h"
#include "terminal/scan/scan_result.h"
#include "terminal/scan/scan_state.h"
#include "tervane.h"

namespace {

struct SCAN_SIM_INPUT {
    char fullText[kCodeBufSize] = {};
    char pendingText[kCodeBufSize] = {};
    char codeName[kCodeNameSize] = {};  // " " for the window's text, the symbology's name for a decoded line
    int fullLength = 0;
    int pendingLength = 0;  // 0 once taken
};

std::mutex simMutex;
SCAN_SIM_INPUT simInput;


}  // namespace

void Scan_ClearSimInput()
{
    std::lock_guard lock(simMutex);
    simInput = {};
}

std::optional<SimBarcode> Scan_TakeSimData()
{
    std::lock_guard lock(simMutex);
    if (simInput.pendingLength == 0) return std::nullopt;
    simInput.pendingLength = 0;
    return SimBarcode{
        std::string(simInput.pendingText, strnlen(simInput.pendingText, sizeof simInput.pendingText)),
        std::string(simInput.fullText, static_cast<size_t>(simInput.fullLength)),
        std::string(simInput.codeName, strnlen(simInput.codeName, sizeof simInput.codeName)),
    };
}

void Scan_HandOverDecoded(std::string_view text, std::string_view codeName)
{
    const size_t n = std::min(text.size(), static_cast<size_t>(kCodeBufSize - 1));
    std::lock_guard lock(simMutex);
    std::memcpy(simInput.fullText, text.data(), n);
    simInput.fullText[n] = '\0';
    std::memcpy(simInput.pendingText, text.data(), n);
    simInput.pendingText[n] = '\0';
    std::memset(simInput.codeName, 0, sizeof simInput.codeName);
    std::memcpy(simInput.codeName, codeName.data(), std::min(codeName.size(), sizeof simInput.codeName - 1));
    simInput.fullLength = static_cast<int>(n);
    simInput.pendingLength = static_cast<int>(n);
}

extern "C" int fnScan_IsOpen(void)
{
    const SCAN_ENGINE_STATE& state = Scan_State();
    return state.opened.load() && !state.asleep.load() ? 1 : 0;
}

// Runs on the window's thread. Refused (0) while the engine does not report itself open; a text
// longer than the buffers keep is cut to 6143 characters.
extern "C" int fnScan_SetBarcodeData(int /*symbology: every simulated code is published as " "*/, const char* text)
{
    if (!text || fnScan_IsOpen() == 0) return 0;
    const size_t n = strnlen(text, kCodeBufSize - 1);
    try {
        std::lock_guard lock(simMutex);
        std::memcpy(simInput.fullText, text, n);
        simInput.fullText[n] = '\0';
        std::memcpy(simInput.pendingText, text, n);
        simInput.pendingText[n] = '\0';
        std::memset(simInput.codeName, 0, sizeof simInput.codeName);
        std::memcpy(simInput.codeName, kSimCodeName, sizeof kSimCodeName);
        simInput.fullLength = static_cast<int>(n);
        simInput.pendingLength = static_cast<int>(n);
    } catch (...) {
        // Locking failed: nothing handed over; no exception may leave a C entry.
        return 0;
    }
    return static_cast<int>(n);
}

void SimInput_ResetGlobals()
{
    Scan_ClearSimInput();
}
