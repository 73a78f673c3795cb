// A headless terminal for the factory programs: a virtual clock behind their waits, scripted
// board keys and battery, and a PC-side pipe on the COM port.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "terminal/harness/headless_terminal.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/tests/link_test_host.h"
#include "terminal/menus/factory_programs.h"

// The board as the factory programs see it in a test. Plain functions read these, as the
// programs' board takes function pointers.
struct FakeBoard {
    static inline std::atomic<unsigned long long> now{0};     // virtual milliseconds waited
    static inline std::atomic<unsigned long long> escAt{0};   // ESC pushed once the clock reaches it (0: never)
    static inline std::atomic<DWORD> keys{0xFFFFFFFFu};       // the board's key mask
    static inline std::atomic<int> keyReads{-1};              // reads before keys turn to none (-1: always)
    static inline std::atomic<int> battery{760};
    static inline std::atomic<int> batteryAfter{760};         // from the second reading on
    static inline std::atomic<int> batteryReads{0};

    static void Reset()
    {
        now = 0;
        escAt = 0;
        keys = 0xFFFFFFFFu;
        keyReads = -1;
        battery = 760;
        batteryAfter = 760;
        batteryReads = 0;
    }
    static void Wait(unsigned ms)
    {
        now += ms;
        const unsigned long long at = escAt.load();
        if (at != 0 && now >= at) {
            escAt = 0;
            Key_Push(kKeyEsc, 27);
        }
        // Real time stands still but the other tasks get their turn.
        Kernel_SysDelay(1);
    }
    static DWORD Keys()
    {
        int left = keyReads.load();
        if (left == 0) return 0xFFFFFFFFu;
        if (left > 0) keyReads = left - 1;
        return keys.load();
    }
    static int Battery() { return batteryReads++ == 0 ? battery.load() : batteryAfter.load(); }
    static void Install()
    {
        Reset();
        Factory_SetBoard({&Wait, &Keys, &Battery});
    }
};

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override { FakeBoard::Install(); }
    void TearDown() override { terminal.Shutdown(); }

    bool WaitFor(const std::string& text, std::chrono::milliseconds most = std::chrono::seconds(30)) const
    {
        return terminal.WaitForText(text, most);
    }
    bool WaitGone(const std::string& text, std::chrono::milliseconds most = std::chrono::seconds(30)) const
    {
        const auto end = std::chrono::steady_clock::now() + most;
        while (terminal.ScreenShows(text)) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    void Keys(const std::string& names)
    {
        std::string error;
        ASSERT_TRUE(terminal.PressKeys(names, &error)) << names << ": " << error;
    }
    // Block 1's rows, which both programs draw in.
    std::string Block(int id = 1) const
    {
        std::string text;
        for (const std::string& row : terminal.BlockText(id)) text += row + "\n";
        return text;
    }

    HeadlessTerminal terminal;
};
