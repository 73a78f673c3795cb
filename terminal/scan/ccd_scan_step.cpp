// The CCD scanner task cycle: takes captured lines, extracts widths, runs the decoders and hands
// a decoded text to the next decode call.
#include "terminal/scan/ccd_scan_step.h"

#include <array>
#include <atomic>
#include <initializer_list>

#include "terminal/scan/scan_resets.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/scan/ccd_auto_sense.h"
#include "terminal/scan/ccd_capture.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/ccd_decoder_list.h"
#include "terminal/scan/code_types.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_state.h"
#include "terminal/scan/sim_input.h"

namespace {

constexpr unsigned kCycleWaitMs = 10;
constexpr unsigned kFirstCycleWaitMs = 50;
constexpr unsigned kBurstPauseMs = 80;
constexpr int kAttempts = 3;
constexpr int kBurstLines = 100;
constexpr std::initializer_list<int> kPasses = {3, 1, 6, 7, 8};

// Written by the scanner task, read by the reader test screens.
struct ScanCounters {
    std::atomic<int> decodedLines{0};
    std::atomic<int> processedLines{0};
    std::atomic<int> capturedLines{0};
    std::atomic<int> misses{0};
    void Reset()
    {
        decodedLines = 0;
        processedLines = 0;
        capturedLines = 0;
        misses = 0;
    }
};

ScanCounters counters;
std::atomic<int> firstCycle{0};

void ResetScanStep()
{
    counters.Reset();
    firstCycle = 0;
}

bool Decoded(int result) { return result == kCcdDispatchDecoded || result == kCcdDispatchHeld; }

// The reader starts reading: the ring is cleared once after the engine opened.
void StartReading()
{
    Ccd_ClearCapture();
    Scan_State().ccdScanLoop = 1;
}

// Up to kAttempts lines: each through the extraction passes until one decodes.
int DecodeWaitingLines(int mode)
{
    std::array<BYTE, kCcdMaxWidths + 1> widths{};
    int result = 0;
    for (int attempt = 0; attempt < kAttempts && Ccd_TakeLine(); ++attempt) {
        ++counters.processedLines;
        result = kCcdNotFound;
        for (int pass : kPasses) {
            const int n = Ccd_ExtractWidths(widths.data(), 0, kCcdLineSamples, pass);
            if (n == 0) continue;
            result = CcdDecodeDispatch(widths.data(), n);
            if (Decoded(result)) break;
        }
        if (Decoded(result)) {
            ++counters.decodedLines;
            counters.misses = 0;
        } else {
            ++counters.misses;
        }
        if (mode != 0 && mode != 1 && mode != 5 && mode != 7 && mode != 8) Ccd_AutoSense(result);
        if ((mode == 5 || mode == 7) && Ccd_CaptureCount() == kBurstLines) Kernel_SysDelay(kBurstPauseMs);
        if (result == kCcdDispatchDecoded) {
            const CCD_DECODE_OUTPUT& out = Ccd_Output();
            Scan_HandOverDecoded(Ccd_OutputText(), Scan_CodeNameOfGroup(out.group));
        }
        if (Decoded(result)) break;
    }
    return result;
}

}  // namespace

void Ccd_ResetScanCounters()
{
    counters.Reset();
    Scan_State().ccdFirstRead = 0;
}

void Ccd_MarkFirstCycle()
{
    firstCycle = 1;
    Ccd_ArmClearCapture();
}

CCD_SCAN_COUNTERS Ccd_ScanCounters()
{
    CCD_SCAN_COUNTERS out;
    out.decodedLines = counters.decodedLines;
    out.processedLines = counters.processedLines;
    out.capturedLines = counters.capturedLines;
    out.misses = counters.misses;
    return out;
}

bool Ccd_ReadyForLines()
{
    const int mode = Ccd_ScanMode();
    const bool startsByClearing = mode == 1 || (mode >= 4 && mode <= 7);
    return firstCycle.load() == 0 && !(startsByClearing && Ccd_ClearArmed());
}

int CcdScanStep()
{
    decoder_list_build();
    SCAN_ENGINE_STATE& state = Scan_State();
    if (state.asleep.load()) {
        Kernel_SysDelay(kCycleWaitMs);
        return 0;
    }
    // The simulated board never reports the reader ready at the first cycle.
    if (firstCycle.exchange(0)) {
        Kernel_SysDelay(kFirstCycleWaitMs);
        return 0;
    }
    const int mode = Ccd_ScanMode();
    if (mode == 1) {
        // One read per trigger pull: after a read the reader waits for the next pull.
        if (state.ccdFirstRead.load() != 0) {
            Kernel_SysDelay(kCycleWaitMs);
            return 0;
        }
        StartReading();
    } else if (mode >= 4 && mode <= 7) {
        StartReading();  // the simulated board always senses an object
    }
    Kernel_SysDelay(kCycleWaitMs);
    if (mode == 5 || mode == 7) {
        const int captured = Ccd_CaptureCount();
        if (captured != 0 && captured % kBurstLines == 0) return 0;
        if (captured == 0) Ccd_ResetCapture();
    }
    if (!Ccd_LineWaiting()) return 0;
    counters.capturedLines = Ccd_CaptureCount();
    const int result = DecodeWaitingLines(mode);
    if (mode == 1 && result == kCcdDispatchDecoded) {
        state.ccdFirstRead = 1;
        Ccd_ResetCapture();
    }
    return result;
}

void CcdScanStep_ResetGlobals()
{
    ResetScanStep();
}
