// The CCD scanner task cycle as the simulated board runs it: no scan line is ever captured, so a
// cycle waits and ends without decoding. The capture ring and the decoders belong here once built.
#include "terminal/scan/ccd_scan_step.h"

#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_state.h"

namespace {

constexpr unsigned kCycleWaitMs = 10;
constexpr unsigned kFirstCycleWaitMs = 50;
constexpr int kNoSampleSeen = 65535;

struct CcdScanCounters {
    int lastSample = kNoSampleSeen;
    int decodedLines = 0;
    int processedLines = 0;
    int capturedLines = 0;
};

CcdScanCounters counters;
std::atomic<int> firstCycle{0};
// Ticked down by the device poll task, reloaded by the scan step.
std::atomic<int> holdCountdown{0};

void ResetScanStep()
{
    counters = {};
    firstCycle = 0;
    holdCountdown = 0;
}
const KernelResetRegistrar resetScanStep{&ResetScanStep};

}  // namespace

void Ccd_ResetScanCounters()
{
    counters = {};
    Scan_State().ccdFirstRead = 0;
}

void Ccd_MarkFirstCycle() { firstCycle = 1; }

void Ccd_ClearAutoSense() { holdCountdown = 0; }

int Ccd_HoldCountdown() { return holdCountdown.load(); }

void Ccd_IdleTimerTick()
{
    int value = holdCountdown.load();
    while (value > 0 && !holdCountdown.compare_exchange_weak(value, value - 1)) {
    }
}

int CcdScanStep()
{
    if (Scan_State().asleep.load()) {
        Kernel_SysDelay(kCycleWaitMs);
        return 0;
    }
    // The simulated board never reports the reader ready.
    if (firstCycle.exchange(0)) {
        Kernel_SysDelay(kFirstCycleWaitMs);
        return 0;
    }
    Kernel_SysDelay(kCycleWaitMs);
    return 0;
}
