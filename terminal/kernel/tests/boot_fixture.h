// A test fixture that boots the terminal through fnTervane and stops and resets it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/task_emulation.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/harness/waits.h"
#include "terminal/menus/boot_state.h"
#include "tervane.h"

class BootedTerminal : public ::testing::Test {
protected:
    void TearDown() override
    {
        Terminal_StopAndReset();
        EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 0);
    }

    static void Boot(const std::string& path = "/pc/prog.bas")
    {
        mimbrel::TheDevice().Construct(1, path);
        mimbrel::TheDevice().BindRuntime({fnTervane, fnScan_IsOpen, fnScan_SetBarcodeData});
        mimbrel::TheDevice().PressPower();
    }

    template <typename Pred>
    static bool WaitFor(Pred pred, int ms = 30000)
    {
        return WaitUntil(pred, std::chrono::milliseconds(ms), std::chrono::milliseconds(1));
    }

    static bool Parked(int prio)
    {
        for (const auto& slot : mimbrel::TheTasks().Table())
            if (slot.priority == prio) return slot.parked;
        return false;
    }
};

// The terminal without the user menu, for tests that count and drive the kernel's own tasks: the
// menu starts the PC link's task group behind it. The application task still loads the settings
// first, and on the empty flash of every start the factory defaults start and stop the radio
// modules, which deletes a Bluetooth poll task; WaitForApplication waits until that is done.
class BootedKernel : public BootedTerminal {
protected:
    void SetUp() override { MainUI_SetNoMenuForTests(1); }
    void TearDown() override
    {
        BootedTerminal::TearDown();
        MainUI_SetNoMenuForTests(0);
    }

    static bool WaitForApplication()
    {
        return WaitFor([] { return MainUI_AppStarted() != 0; });
    }
};
