// The board reads and waits of the factory programs, which tests replace, and their clock lines.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/display/status_bar.h"
#include "terminal/menus/factory_programs.h"
#include "terminal/menus/main_ui.h"

namespace {

// Gives the factory programs their waits, key mask and battery reading through a replaceable set
// of functions, with a default wherever none is set. It also runs two clock lines, one per
// program: the program switches its line on, and a tick shows the time on the status bar when it
// has changed.
constexpr DWORD kNoBoardKey = 0xFFFFFFFFu;
constexpr std::size_t kClockTextBytes = 15;

std::mutex boardMutex;
FactoryBoard board;

// Returns a copy, so the lock is released before a replacement function is called. A slow one does
// not block other tasks, and one that calls Factory_SetBoard does not deadlock.
FactoryBoard Board()
{
    std::lock_guard lock(boardMutex);
    return board;
}

// A program's clock line: its flag (set by the program's task) and the last text shown (kept by
// the housekeeping task).
struct ClockLine {
    std::atomic<int> on{0};
    // Holds 14 digits and the terminator; empty until the first tick that shows a time.
    char last[kClockTextBytes] = {};
};
ClockLine inspectLine;
ClockLine runInLine;

void Tick(ClockLine& line)
{
    if (line.on.load() != 1) return;
    char text[kClockTextBytes + 1] = {};
    Kernel_get_time(text);
    // Several ticks within one second draw only once.
    if (std::strncmp(text, line.last, kClockTextBytes) == 0) return;
    std::memcpy(line.last, text, kClockTextBytes);
    // The formatted text, such as "2024/01/31 23:59:59", is 19 characters, so 20 bytes just hold
    // it with its terminator.
    char shown[20];
    Factory_FormatClock(text, shown);
    StatusBar_ShowText(shown, 1);
}

void ResetLine(ClockLine& line)
{
    line.on = 0;
    std::memset(line.last, 0, sizeof line.last);
}

}  // namespace

void Factory_SetBoard(const FactoryBoard& replacement)
{
    std::lock_guard lock(boardMutex);
    board = replacement;
}

void Factory_Wait(unsigned ms)
{
    if (const auto wait = Board().wait) wait(ms);
    else Kernel_SysDelay(ms);
}

DWORD Factory_BoardKeyMask()
{
    const auto read = Board().keyMask;
    // Without a replacement the mask has all bits set.
    return read ? read() : kNoBoardKey;
}

int Factory_BatteryReading()
{
    const auto read = Board().battery;
    return read ? read() : BatteryReadLevelRaw();
}

void Factory_FormatClock(const char* t, char (&shown)[20])
{
    std::snprintf(shown, sizeof shown, "%.4s/%.2s/%.2s %.2s:%.2s:%.2s", t, t + 4, t + 6, t + 8, t + 10, t + 12);
}

void Inspect_SetClockLine(int on) { inspectLine.on = on; }
void RunIn_SetClockLine(int on) { runInLine.on = on; }

void inspect_clock_tick() { Tick(inspectLine); }
void runin_clock_tick() { Tick(runInLine); }

void FactoryBoard_ResetGlobals()
{
    ResetLine(inspectLine);
    ResetLine(runInLine);
    // The lock is taken only here because it guards the board functions, not the clock lines.
    std::lock_guard lock(boardMutex);
    board = FactoryBoard{};
}
