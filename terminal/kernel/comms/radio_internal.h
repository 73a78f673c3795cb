// Helpers the radio drivers share: bounded field texts, waits, and whether their ticking tasks run.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/boot/task_set.h"

// A text field that may fill its whole width without a zero byte, read no further than it.
template <size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// Replaces a field by a text, zero-filled, at most N - 1 bytes so that the terminator stays.
template <size_t N>
void StoreFieldText(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The device poll task finishes a module's power-up and the housekeeping task runs the RF start
// sequence. Where they do not run (start-up before the tasks, a program run by a test without
// them) a waiting caller takes their step itself, so that no wait is endless.
inline bool Radio_DevicePollRuns() { return Task_GetState(kWordDevicePoll) == kTaskRunning; }
inline bool Radio_HousekeepingRuns() { return Task_GetState(kWordHousekeeping) == kTaskRunning; }

// Holds the auto power-off while a settings dialogue with a module runs.
class AutoOffHold {
public:
    AutoOffHold() { PowerTimer_Hold(1); }
    ~AutoOffHold() { PowerTimer_Hold(0); }
    AutoOffHold(const AutoOffHold&) = delete;
    AutoOffHold& operator=(const AutoOffHold&) = delete;
};
