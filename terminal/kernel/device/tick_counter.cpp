// The tick counter over the OS millisecond count, and the busy delay.
#include "terminal/kernel/device/tick_counter.h"

#include <atomic>

#include "platform/os/clock.h"
#include "terminal/kernel/boot/kernel_reset.h"

namespace {

constexpr int kBusyLoopSteps = 120;

std::atomic<DWORD> resetTickMs{0};
// Native programs read these through pointers; the kernel uses atomic access.
alignas(4) DWORD secondsWord = 0;
alignas(4) DWORD ticksWord = 0;

void ResetTicks()
{
    resetTickMs.store(0);
    Kernel_ClearTimeWords();
}


}  // namespace

void TickCounterReset()
{
    resetTickMs.store(os::TickCountMs());
}

void TickCounterRead(DWORD* seconds, DWORD* ticks)
{
    const DWORD elapsed = os::TickCountMs() - resetTickMs.load();
    if (seconds) *seconds = elapsed / 1000;
    if (ticks) *ticks = elapsed / 20;
}

DWORD* Kernel_SecondsWord() { return &secondsWord; }
DWORD* Kernel_TicksWord() { return &ticksWord; }

void Kernel_StoreTimeWords(DWORD seconds, DWORD ticks)
{
    std::atomic_ref<DWORD>(secondsWord).store(seconds);
    std::atomic_ref<DWORD>(ticksWord).store(ticks);
}

DWORD Kernel_Seconds() { return std::atomic_ref<DWORD>(secondsWord).load(); }
DWORD Kernel_Ticks() { return std::atomic_ref<DWORD>(ticksWord).load(); }

void Kernel_ClearTimeWords()
{
    Kernel_StoreTimeWords(0, 0);
}

int BusyWaitDelay(int n)
{
    if (n < 1) return n;
    for (int i = 0; i < n; ++i) {
        for (int step = 0; step < kBusyLoopSteps; ++step) {
            asm volatile("" ::: "memory");  // keeps the empty loop from being removed
        }
    }
    return 0;
}

void TickCounter_ResetGlobals()
{
    ResetTicks();
}
