// The reader settings screens of the CCD reader and of the 2D imager: every kind of screen reached
// through its menus, its setting changed and read back through the scan parameter routines.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <thread>

#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/boot_state.h"
#include "terminal/menus/scanner_settings_screens.h"
#include "terminal/menus/tests/menu_screen_reads.h"
#include "terminal/scan/scan_engine.h"

namespace {

using namespace std::chrono_literals;

class ScannerSettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        LeaveAll();
        terminal.Shutdown();
        MainUI_SetNoMenuForTests(0);
    }

    // The terminal without its menus, so that the screens run here and read the keys themselves.
    void Boot(char engine)
    {
        MainUI_SetNoMenuForTests(1);
        terminal.Boot("", engine);
        // The settings are set from here as the application would: only once it has loaded them.
        ASSERT_TRUE(WaitUntil([] { return MainUI_AppStarted() != 0; }));
    }

    // Opens the supervisor's "5.Scanner" on a thread of its own.
    void OpenScanner()
    {
        LeaveAll();
        done = false;
        screens = std::thread([this] {
            SupMenu_Scanner();
            done = true;
        });
        ASSERT_TRUE(terminal.WaitForText("  Scanner", 30s)) << terminal.ScreenDump();
    }

    // ESC until the screens have returned.
    void LeaveAll()
    {
        if (!screens.joinable()) return;
        const auto end = std::chrono::steady_clock::now() + kGenerousWait;
        while (!done && std::chrono::steady_clock::now() < end) {
            Keys("ESC");
            WaitUntil([this] { return done.load(); }, 100ms);
        }
        if (done) screens.join();
        else screens.detach();
    }

    // Each key once the one before it was read and the screen has drawn what it asked.
    void Keys(const std::string& names) { ASSERT_TRUE(menu_test::PressEachKey(terminal, names)); }

    static int Setting(int group, int param)
    {
        char value[24] = {};
        EXPECT_EQ(Kernel_SCAN_QueryStatus(group, param, value), 1) << group << "," << param;
        return static_cast<unsigned char>(value[0]);
    }

    static void SetSetting(int group, int param, int value)
    {
        char bytes[4] = {static_cast<char>(value)};
        Scan_ConfigStart();
        EXPECT_EQ(Kernel_SCAN_SendCommand(group, param, bytes), 1) << group << "," << param << "=" << value;
        Scan_ConfigEnd();
    }

    struct Case {
        const char* path;    // keys from the root to the menu that holds the screen
        const char* menu;    // that menu's title
        const char* change;  // keys that open the screen and change the setting
        int group;
        int param;
        int before;
        int after;
    };

    void RunCases(std::span<const Case> cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.menu) + ": " + c.change);
            SetSetting(c.group, c.param, c.before);
            OpenScanner();
            Keys(c.path);
            ASSERT_TRUE(terminal.WaitForText(c.menu, 30s)) << terminal.ScreenDump();
            Keys(c.change);
            ASSERT_TRUE(terminal.WaitForText(c.menu, 30s)) << "back in the menu\n" << terminal.ScreenDump();
            LeaveAll();
            ASSERT_FALSE(screens.joinable()) << "the screens returned";
            EXPECT_EQ(Setting(c.group, c.param), c.after);
        }
    }

    HeadlessTerminal terminal;
    std::thread screens;
    std::atomic<bool> done{false};
};

TEST_F(ScannerSettingsTest, CcdSettingsChangedThroughEveryKindOfScreen)
{
    Boot('0');
    const Case cases[] = {
        {"2 ENT", "  Indication", "1 ENT 2 ENT", 5, 2, 0, 1},                       // picker
        {"2 ENT", "  Indication", "2 ENT 1 ENT", 5, 3, 1, 0},
        {"3 ENT", "  Code ID", "1 ENT 3 ENT", 6, 8, 0, 2},                          // value menu
        {"3 ENT", "  Code ID", "2 ENT 2 ENT", 6, 7, 0, 1},
        {"", "  Scanner", "4 ENT 2 ENT", 7, 8, 0, 1},
        {"7 ENT 2 ENT", "  Code-39", "1 ENT 1 ENT", 11, 1, 1, 0},
        {"7 ENT 2 ENT", "  Code-39", "2 ENT 3 ENT", 11, 2, 0, 2},
        {"7 ENT 2 ENT", "  Code-39", "3 ENT 9 9 ENT", 11, 4, 30, 64},               // number: clamped
        {"7 ENT 2 ENT", "  Code-39", "4 ENT 0 ENT", 11, 5, 1, 0},
        {"7 ENT 2 ENT", "  Code-39", "4 ENT 7 ESC", 11, 5, 3, 3},                   // ESC writes nothing
        {"7 ENT 2 ENT", "  Code-39", "5 ENT 2 0 ENT", 11, 6, 0, 15},
        {"7 ENT 2 ENT", "  Code-39", "8 ENT 2 ENT", 11, 10, 0, 1},
        {"7 ENT 2 ENT", "  Code-39", "9 ENT 2 ENT", 11, 13, 0, 1},
        {"7 ENT 6 ENT", "  EAN-13", "6 ENT 8 ENT", 16, 10, 3, 7},
        {"7 ENT 6 ENT", "  EAN-13", "7 ENT 2 ENT", 16, 12, 0, 1},
        {"7 ENT 8 ENT", "  UPCE", "7 ENT 4 ENT", 24, 11, 0, 3},
        {"7 ENT 9 DOWN DOWN DOWN ENT", "  MSI-Plessey", "2 ENT 7 ENT", 20, 2, 0, 6},
        {"7 ENT 9 RIGHT ENT", "  RSS Expanded", "2 ENT 9 9 ENT", 31, 4, 20, 64},
        {"7 ENT 9 RIGHT DOWN ENT", "  CODABAR", "8 ENT 4 ENT", 14, 10, 0, 3},
        {"7 ENT 9 RIGHT RIGHT ENT", "  Pharmacode", "7 ENT 2 ENT", 32, 10, 0, 1},
    };
    RunCases(cases);
}

TEST_F(ScannerSettingsTest, CcdPickerOpensOnTheStoredChoiceAndTextsAndCodeIdsShow)
{
    Boot('0');
    SetSetting(5, 2, 0);
    OpenScanner();
    Keys("2 ENT 1 ENT");
    ASSERT_TRUE(terminal.WaitForText("  LED", 30s)) << terminal.ScreenDump();
    EXPECT_TRUE(terminal.ScreenHasRow("1.Disable")) << terminal.ScreenDump();
    EXPECT_TRUE(terminal.ScreenHasRow("2.Enable")) << terminal.ScreenDump();
    Keys("ESC");
    ASSERT_TRUE(terminal.WaitForText("  Indication", 30s)) << terminal.ScreenDump();
    Keys("ESC");

    // The preamble: typed, then cleared by an empty line; ESC keeps it.
    Keys("5 ENT");
    ASSERT_TRUE(terminal.WaitForText("Input Preamble:", 30s)) << terminal.ScreenDump();
    Keys("1 2 ENT");
    ASSERT_TRUE(terminal.WaitForText("  Scanner", 30s)) << terminal.ScreenDump();
    char text[24] = {};
    Kernel_SCAN_QueryStatus(8, 3, text);
    EXPECT_STREQ(text, "12");
    Keys("5 ENT");
    ASSERT_TRUE(terminal.WaitForText("Input Preamble:", 30s)) << terminal.ScreenDump();
    EXPECT_TRUE(terminal.ScreenHasRow("12")) << "the stored text\n" << terminal.ScreenDump();
    Keys("3 ESC");
    std::memset(text, 0, sizeof text);
    Kernel_SCAN_QueryStatus(8, 3, text);
    EXPECT_STREQ(text, "12");
    Keys("5 ENT ENT");
    std::memset(text, 0, sizeof text);
    Kernel_SCAN_QueryStatus(8, 3, text);
    EXPECT_STREQ(text, "");

    // The code ID is shown and left alone; the Code-11 menu's empty eighth line runs nothing.
    char id[24] = {};
    Kernel_SCAN_QueryStatus(10, 8, id);
    Keys("7 ENT 1 ENT");
    ASSERT_TRUE(terminal.WaitForText("  Code-11", 30s)) << terminal.ScreenDump();
    Keys("7 ENT");
    ASSERT_TRUE(terminal.WaitForText("  Code ID", 30s)) << terminal.ScreenDump();
    EXPECT_TRUE(terminal.ScreenShows(std::string("Current:") + (id[1] ? "" : " ") + id)) << terminal.ScreenDump();
    Keys("ENT");
    ASSERT_TRUE(terminal.WaitForText("7.Code ID", 30s)) << terminal.ScreenDump();
    Keys("8 ENT");
    ASSERT_TRUE(terminal.WaitForText("  Code-11", 30s)) << terminal.ScreenDump();
    char after[24] = {};
    Kernel_SCAN_QueryStatus(10, 8, after);
    EXPECT_EQ(std::string(after, 2), std::string(id, 2));
}

TEST_F(ScannerSettingsTest, ImagerSettingsChangedThroughEveryKindOfScreenAndSaved)
{
    Boot('2');
    const Case cases[] = {
        {"2 ENT", "  Indication", "3 ENT 2 ENT", 5, 4, 0, 1},
        {"3 ENT", "  Transmission", "3 ENT 3 ENT", 6, 8, 0, 2},
        {"4 ENT", "  Scan set", "2 ENT 2 ENT", 7, 20, 0, 7},             // values that are not 0..n-1
        {"4 ENT", "  Scan set", "3 ENT 2 ENT", 7, 21, 0, 2},             // picker storing 2
        {"4 ENT", "  Scan set", "3 ENT 1 ENT", 7, 21, 2, 0},
        {"4 ENT", "  Scan set", "5 ENT 2 ENT", 7, 23, 0, 3},
        {"4 ENT", "  Scan set", "1 ENT 3 ENT", 7, 17, 20, 5},            // tenths: below 5 is 5
        {"4 ENT", "  Scan set", "6 ENT 1 5 ENT", 7, 27, 5, 10},          // clamped
        {"5 ENT 4 ENT", "  Code 128", "7 ENT 2 5 ENT", 13, 21, 10, 10},  // outside 2~20: dropped
        {"5 ENT 4 ENT", "  Code 128", "7 ENT 4 ENT", 13, 21, 10, 4},
        {"5 ENT", "  Code config", "7 ENT 1 ENT", 16, 1, 1, 0},
        // Pages of seven lines down a long menu: 9, 16, 23, 30, then on to 33 and 32.
        {"5 ENT 9 RIGHT RIGHT RIGHT DOWN DOWN DOWN ENT", "  OCR", "3 ENT 9 DOWN DOWN ENT", 58, 3, 0, 14},
        {"5 ENT 9 RIGHT RIGHT RIGHT DOWN DOWN ENT", "  Security Levels", "3 ENT 2 ENT", 68, 3, 6, 10},
    };
    RunCases(cases);
    EXPECT_EQ(std::memcmp(&Bios_LiveCopy().imager, &Bios_FlashImage().imager, sizeof(IMAGER_SETTING)), 0)
        << "the changes are saved as the CCD's are";
}

TEST_F(ScannerSettingsTest, ImagerLengthsAndWideNumbers)
{
    Boot('2');
    SetSetting(10, 4, 4);
    SetSetting(10, 5, 40);
    OpenScanner();
    Keys("5 ENT 1 ENT 4 ENT");
    ASSERT_TRUE(terminal.WaitForText("Input Len.1:", 30s)) << terminal.ScreenDump();
    EXPECT_TRUE(terminal.ScreenShows("Range:0~55")) << terminal.ScreenDump();
    // A valid first length and ESC at the second keep both.
    Keys("1 2 ENT ESC");
    ASSERT_TRUE(terminal.WaitForText("  Code 11", 30s)) << terminal.ScreenDump();
    EXPECT_EQ(Setting(10, 4), 4);
    EXPECT_EQ(Setting(10, 5), 40);
    Keys("4 ENT 1 2 ENT 3 0 ENT");
    ASSERT_TRUE(terminal.WaitForText("  Code 11", 30s)) << terminal.ScreenDump();
    EXPECT_EQ(Setting(10, 4), 12);
    EXPECT_EQ(Setting(10, 5), 30);
    Keys("ESC");

    // The programmable supplementals are 32-bit settings.
    Keys("9 RIGHT UP ENT");
    ASSERT_TRUE(terminal.WaitForText("  UPC/EAN", 30s)) << terminal.ScreenDump();
    Keys("6 ENT 1 2 3 ENT");
    ASSERT_TRUE(terminal.WaitForText("  UPC/EAN", 30s)) << terminal.ScreenDump();
    char value[24] = {};
    Kernel_SCAN_QueryStatus(35, 7, value);
    std::int32_t word = 0;
    std::memcpy(&word, value, sizeof word);
    EXPECT_EQ(word, 123);
}

}  // namespace
