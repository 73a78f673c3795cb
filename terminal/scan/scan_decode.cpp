// The CCD engine's decode call in the simulator: publishes the barcode the window handed over.
#include <algorithm>
#include <cstring>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/display/status_led.h"
#include "terminal/scan/ccd_params.h"
#include "terminal/scan/code_types.h"
#include "terminal/scan/imager_driver.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_state.h"
#include "terminal/scan/sim_input.h"

namespace {

// Hands a barcode to a caller that polls for it, with Kernel_Decode choosing the path by engine
// type. For the CCD type, Scan_DecodeSim takes the pending text from the simulator's input, which
// empties that input, and publishes it in the shared result record. For the imager only the
// driver's decode flag is collected here.
constexpr int kClearedNameBytes = 20;
constexpr DWORD kGoodReadPulseTicks = 10;

// Copies a text into a published buffer, keeping its terminator.
void CopyText(char* buffer, size_t size, std::string_view text)
{
    // One byte is kept for the terminator, so size must be at least 1; a 6144-byte buffer takes
    // 6143 characters.
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool ParamIsOn(int group, int param)
{
    char value = 0;
    return Ccd_GetParam(group, param, &value) == 1 && value == 1;
}

int Scan_DecodeSim()
{
    // Tested before the take, so a closed engine does not use up a pending barcode.
    if (!Scan_State().opened.load()) return 0;
    const std::optional<SimBarcode> taken = Scan_TakeSimData();
    if (!taken) return 0;
    const int n = static_cast<int>(taken->pending.size());

    SCAN_RESULT& r = Scan_Result();
    // Clears half of the 40-byte field; CopyText later writes the terminator for a longer name.
    std::memset(r.codeName, 0, kClearedNameBytes);
    std::memset(r.codeId, 0, sizeof r.codeId);
    r.codeType = 0;
    std::memset(r.codeBuf, 0, sizeof r.codeBuf);
    std::memset(r.fullCodeBuf, 0, sizeof r.fullCodeBuf);

    if (taken->pending.empty()) return 0;
    CopyText(r.codeBuf, sizeof r.codeBuf, taken->pending);
    if (taken->codeName.empty()) return 0;
    CopyText(r.codeName, sizeof r.codeName, taken->codeName);
    if (taken->full.empty()) return 0;
    CopyText(r.fullCodeBuf, sizeof r.fullCodeBuf, taken->full);

    Scan_MapCodeName(taken->pending);
    r.codeLen = static_cast<DWORD>(n);

    if (ParamIsOn(5, 2)) Led_Request(kLedGreen, 2, kGoodReadPulseTicks);
    if (ParamIsOn(5, 3)) Beeper_PlayShort();
    return n;
}

}  // namespace

int Kernel_Decode()
{
    switch (Scan_EngineType()) {
    case kEngineCcd:
        return Scan_DecodeSim();
    case kEngineImager:
        return Imager_TakeDecodeFlag();
    default:
        return 0;
    }
}
