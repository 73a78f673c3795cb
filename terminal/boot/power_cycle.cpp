// A start-up after the first in one process: the last run's tasks ended and its state cleared.
#include "terminal/boot/power_cycle.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "devicewindow/device/task_emulation.h"
#include "terminal/boot/boot_resets.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/boot/power.h"

namespace {

// Tasks of a closed window normally ended already; one stuck in a long statement gets this long.
constexpr std::chrono::milliseconds kLastRunStopLimit{2000};

std::atomic<bool> startedBefore{false};

}  // namespace

bool Terminal_PrepareStart()
{
    if (!startedBefore.exchange(true)) return true;
    if (!mimbrel::TheTasks().StopAll(kLastRunStopLimit)) {
        std::fputs("start-up refused: a task of the last run does not end\n", stderr);
        return false;
    }
    Power_SaveBeforeOff();
    // The kernel heap, drives' caches and file handles start empty again: nothing may keep a
    // pointer into the heap or a handle the new run could be given too.
    Terminal_ResetForPowerCycle();
    return true;
}

void PowerCycle_ResetGlobals()
{
    startedBefore.store(false);
}
