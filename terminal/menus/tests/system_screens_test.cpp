// The system menu reached by the keys held at power-on, and each of its screens as a user meets
// them: read back as text, settings changed and seen in the settings record, ESC paths.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "devicewindow/device/device_state.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/keypad_typing.h"
#include "terminal/harness/script.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/lcd_store.h"
#include "terminal/kernel/display/status_led.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/boot_state.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/system_screens.h"
#include "terminal/menus/tests/menu_screen_reads.h"

namespace {

using namespace std::chrono_literals;

// Drives the simulated terminal through its menus by key presses and compares what the screen, the
// settings record and the kernel state then show. A fixture test boots first, into the system menu
// with keys held or into the user menu without them, and then moves from screen to screen with
// Open and Keys. The terminal runs alongside the test, so a step waits for a text or a state
// before it reads a result. Values stored by one step stay for the next within a test, which makes
// the order of table rows matter. The memory check at the end needs no terminal and works on a
// plain buffer.
class SystemScreensTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, since that only returns from the test body, so a terminal
    // left in the middle of a screen is still shut down.
    void TearDown() override { terminal.Shutdown(); }

    void BootToSystemMenu()
    {
        terminal.Boot("", '0', kComboSystemMenu);
        ASSERT_TRUE(WaitFor("  System Menu")) << Screen();
        // The title appears before the rows below it, so a test that reads rows straight after
        // booting needs the drawing to have ended.
        Settle();
    }

    bool WaitFor(const std::string& text, std::chrono::milliseconds most = 30s) const
    {
        return terminal.WaitForText(text, most);
    }

    // A failed ASSERT in here returns from this helper only; the test goes on and usually stops at
    // its next wait. The return does not promise that the screen has reacted, so callers wait for
    // a text, or for the keys to be read, before they check anything.
    void Keys(const std::string& names)
    {
        std::string error;
        ASSERT_TRUE(terminal.PressKeys(names, &error)) << names << ": " << error;
    }

    // Opens a menu item from the menu on screen: its digit highlights it, ENT runs it. Returns
    // once the screen shows the text and has stopped drawing.
    void Open(int item, const std::string& shows)
    {
        Keys(std::to_string(item) + " ENT");
        ASSERT_TRUE(WaitFor(shows)) << shows << "\n" << Screen();
        Settle();
    }

    static void Settle() { menu_test::SettleLcd(); }

    // A row of the screen once it has stopped changing: the engine may still be drawing below.
    std::string Row(int row) const { return terminal.StableScreenText().at(static_cast<size_t>(row)); }
    std::string Screen() const { return terminal.ScreenDump(); }

    // The text row whose cells are inverted (the highlighted menu line), -1 when none.
    static int HighlightedRow() { return menu_test::HighlightedRow(); }

    // Waits until the highlighted row is row.
    static bool WaitHighlighted(int row) { return menu_test::WaitHighlighted(row, 30s); }

    HeadlessTerminal terminal;
};

TEST_F(SystemScreensTest, KeysHeldAtPowerOnChooseTheSystemMenu)
{
    BootToSystemMenu();
    EXPECT_EQ(MainUI_GetBootMode(), kBootSystemMenu);
    // rfind with position 0 can match only at the start of the row, so this is a prefix test that
    // leaves the blanks padding the row out of the comparison.
    EXPECT_EQ(Row(2).rfind("2.Disk info.", 0), 0u) << Screen();
    EXPECT_EQ(Row(6).rfind("6.System Info.", 0), 0u) << Screen();
    Open(4, "  Environment");
    EXPECT_EQ(Row(6).rfind("6.Vibration", 0), 0u) << Screen();
    // The title takes row 0 and the six items rows 1 to 6, so a seventh item would show up in row
    // 7.
    EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << "six items outside the supervisor mode";
    Keys("ESC");
    EXPECT_TRUE(WaitFor("6.System Info.")) << Screen();
    // ESC at the top shows the system menu again.
    Keys("ESC");
    EXPECT_TRUE(WaitFor("  System Menu")) << Screen();
}

TEST_F(SystemScreensTest, NumberScreensStoreWhatTheirRulesAllow)
{
    BootToSystemMenu();
    Open(4, "  Environment");
    // The getter is kept as a pointer and called after the screen has returned, so each row names
    // the setting it is judged by.
    struct Case {
        int item;
        const char* title;
        const char* typed;  // keys, ending in ENT or ESC
        DWORD (*stored)();
        DWORD expected;
    };
    ASSERT_EQ(Bios_SetLcdContrast(4), 1);
    // 300 is the value the refused entry of 20 must leave in place; the contrast of 4 above
    // likewise differs from the 10 that the first row expects.
    ASSERT_EQ(Bios_SetAutoPowerOff(300), 1);
    // The rows run in order and lean on each other. Contrast 15 is stored as the maximum 10, and
    // the next three rows prove that 0, ESC and an empty entry leave that 10 alone. Too large
    // timers are clamped, 99999 to 65535 and a vibration of 300 to 255, while an auto-off of 20 is
    // dropped instead of being raised to 30. Zero is accepted for the timers although it lies
    // below that minimum.
    const Case cases[] = {
        {1, "  LCD Contrast", "1 5 ENT", Bios_GetLcdContrast, 10},
        {1, "  LCD Contrast", "0 ENT", Bios_GetLcdContrast, 10},  // 0 is ignored
        {1, "  LCD Contrast", "3 ESC", Bios_GetLcdContrast, 10},
        {1, "  LCD Contrast", "ENT", Bios_GetLcdContrast, 10},    // no number
        {2, "  Backlight timer", "9 9 9 9 9 ENT", Bios_GetLcdBacklightTimer, 65535},
        {2, "  Backlight timer", "0 ENT", Bios_GetKeypadBacklightTimer, 0},
        {3, "  Auto off timer", "2 0 ENT", Bios_GetAutoPowerOff, 300},  // below 30
        {3, "  Auto off timer", "4 5 ENT", Bios_GetAutoPowerOff, 45},
        {3, "  Auto off timer", "0 ENT", Bios_GetAutoPowerOff, 0},
        {6, "  Vibration", "3 0 0 ENT", Bios_GetVibratorTimer, 255},
        {6, "  Vibration", "1 5 ENT", Bios_GetVibratorTimer, 15},
    };
    for (const Case& c : cases) {
        Open(c.item, c.title);
        Keys(c.typed);
        ASSERT_TRUE(WaitFor("  Environment")) << c.title << " " << c.typed << "\n" << Screen();
        EXPECT_EQ(c.stored(), c.expected) << c.title << " " << c.typed;
    }
    // The stored contrast must also have reached the display, not just the settings record.
    EXPECT_EQ(Kernel_lcd_contrast_Getlv(), 10);
    // The last auto-off row stored 0, so the running countdown has to be 0 as well.
    EXPECT_EQ(PowerTimer_GetState().autoOffCountdown, 0u) << "the auto power-off countdown restarted off";

    // What the screens show next time.
    struct Shown {
        int item;
        const char* title;
        const char* current;
        const char* range;
    };
    // These texts depend on what the table above left behind: contrast 10, both timers 0, and
    // vibration 15, which is counted in tenths of a second and so reads 1.5s.
    const Shown shown[] = {
        {1, "  LCD Contrast", "Current:10", "Range:1~10"},
        {2, "  Backlight timer", "Current:Always on", "0:Always on"},
        {3, "  Auto off timer", "Current:Always on", "Range:30~65535"},
        {6, "  Vibration", "Current:1.5s", "0:Always off"},
    };
    for (const Shown& s : shown) {
        Open(s.item, s.title);
        EXPECT_EQ(Row(1).rfind(s.current, 0), 0u) << Screen();
        EXPECT_TRUE(WaitFor(s.range)) << Screen();
        EXPECT_TRUE(WaitFor(s.item == 1 ? "Input Contrast:" : "Input timer:")) << Screen();
        Keys("ESC");
        ASSERT_TRUE(WaitFor("  Environment")) << Screen();
    }
    // 20 tenths are a whole number of seconds and show as "2s"; a text such as "2.0s" would fail
    // the prefix test.
    ASSERT_EQ(Bios_SetVibratorTimer(20), 1);
    Open(6, "  Vibration");
    EXPECT_EQ(Row(1).rfind("Current:2s", 0), 0u) << Screen();
    Keys("ESC");
}

TEST_F(SystemScreensTest, ChoiceScreensOpenOnTheStoredValueAndStoreTheChoice)
{
    BootToSystemMenu();
    // Has to come before the menu is opened, as items 7 and 8 of the table do not exist in the
    // six-item menu.
    Menu_SetEnvironmentItems(1);  // the supervisor's eight items
    Open(4, "  Environment");
    struct Case {
        int item;
        const char* title;
        int (*set)(int);
        DWORD (*get)();
        const char* second;  // the second item's text
    };
    // The cast gives this getter the same signature as the others. The lambda captures nothing,
    // which is what lets it convert to the plain function pointer in the table.
    auto dcIn = [] { return static_cast<DWORD>(Bios_GetDcInAlwaysOn()); };
    const Case cases[] = {
        {4, "  Always on if DC in", Bios_SetDcInAlwaysOn, dcIn, "2.Enable"},
        {5, "  Key click", Bios_SetKeyClick, Bios_GetKeyClick, "2.Enable"},
        {7, "  Power On", Bios_SetPowerOnState, Bios_GetPowerOnState, "2.Reset"},
        {8, "  Status bar", Bios_SetStatusBar, Bios_GetStatusBar, "2.Enable"},
    };
    for (const Case& c : cases) {
        // With 1 stored the picker opens on row 2 and "1 ENT" stores 0; with 0 stored it opens on
        // row 1 and "2 ENT" stores 1. Ending on 0 leaves the setting at 1, which the ESC check
        // after the loop relies on.
        for (int stored : {1, 0}) {
            ASSERT_EQ(c.set(stored), 1);
            Open(c.item, c.title);
            EXPECT_TRUE(WaitUntil([&] { return terminal.ScreenHasRow(c.second); })) << Screen();
            EXPECT_TRUE(WaitHighlighted(stored + 1)) << c.title << " opens on the stored choice\n" << Screen();
            // The other choice: its digit highlights, ENT stores it and the picker returns.
            Keys(std::to_string(2 - stored) + " ENT");
            ASSERT_TRUE(WaitFor("  Environment")) << Screen();
            EXPECT_EQ(c.get(), static_cast<DWORD>(1 - stored)) << c.title;
        }
        // ESC stores nothing.
        Open(c.item, c.title);
        // The highlight is moved first, so that ESC is tried after a key has been pressed in the
        // picker and not just on an untouched screen.
        Keys("DOWN ESC");
        ASSERT_TRUE(WaitFor("  Environment")) << Screen();
        EXPECT_EQ(c.get(), 1u) << c.title;
    }
}

TEST_F(SystemScreensTest, DateAndTimeEntryAndTimeFormat)
{
    BootToSystemMenu();
    Open(3, "  Timer setting");
    Open(1, "Now date & time:");
    EXPECT_TRUE(WaitFor("New date & time:")) << Screen();
    // The empty template already holds its separators, with four blanks for the year and two for
    // each other field.
    EXPECT_TRUE(WaitUntil([this] { return terminal.ScreenHasRow("    /  /     :  :"); })) << Screen();
    // BS on an empty entry does nothing; digits fill the template past its separators.
    Keys("BS 2 0 2 6 0 3 1 5 1 0 2 0 3");
    ASSERT_TRUE(WaitFor("2026/03/15 10:20:3")) << Screen();
    // Thirteen digits leave the seconds one short of the fourteen the template takes, so ENT must
    // refuse the entry.
    Keys("ENT");
    ASSERT_TRUE(WaitFor("Date//time error!!")) << "13 digits\n" << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("    /  /     :  :")) << "the entry starts again\n" << Screen();
    // The fourteenth digit, 9, fills the template and the second 9 is ignored. The two BS
    // therefore remove the 9 and the 3, and "3 0" makes the seconds 30. Had the extra 9 been
    // taken, the 3 would have survived and the seconds would read 33.
    Keys("2 0 2 6 0 3 1 5 1 0 2 0 3 9 9 BS BS 3 0 ENT");
    ASSERT_TRUE(WaitFor("  Timer setting")) << Screen();
    const CLOCK_SET_VALUES set = Clock_GetLastSet();
    // The year is typed as 2026 but reaches the clock as two digits.
    EXPECT_EQ(set.year, 26);
    EXPECT_EQ(set.month, 3);
    EXPECT_EQ(set.day, 15);
    EXPECT_EQ(set.hour, 10);
    EXPECT_EQ(set.minute, 20);
    EXPECT_EQ(set.second, 30);

    // ESC leaves the entry without setting anything.
    Open(1, "Now date & time:");
    Keys("1 ESC");
    ASSERT_TRUE(WaitFor("  Timer setting")) << Screen();
    // Still the seconds of the entry before, so the abandoned one never got to the clock.
    EXPECT_EQ(Clock_GetLastSet().second, 30);

    // Fixes the starting choice, so that the highlight is known to be on row 1 and picking the
    // second item is a real change.
    ASSERT_EQ(Bios_SetTimeFormat(0), 1);
    Open(2, "  Set time format");
    EXPECT_TRUE(WaitHighlighted(1)) << Screen();
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("  Timer setting")) << Screen();
    EXPECT_EQ(Bios_GetTimeFormat(), 1u);
}

TEST_F(SystemScreensTest, DiskScreensShowTheSizesAndOnlyEscLeaves)
{
    BootToSystemMenu();
    Open(2, "  Disk info.");
    EXPECT_EQ(Row(3).rfind("3.Disk E(SD card)", 0), 0u) << Screen();
    struct Case {
        int item;
        const char* title;
    };
    for (const Case c : {Case{1, "  <C:> Property"}, Case{2, "  <D:> Property"}, Case{3, "  <E:> Property(SD)"}}) {
        Open(c.item, c.title);
        EXPECT_EQ(Row(1).rfind("Capacity:", 0), 0u) << Screen();
        EXPECT_EQ(Row(2).rfind("Used Sp.:", 0), 0u) << Screen();
        EXPECT_EQ(Row(3).rfind("Free Sp.:", 0), 0u) << Screen();
        EXPECT_EQ(Row(4).rfind("(Bytes)", 0), 0u) << Screen();
        // The label fills columns 0 to 8 and the number sits in the five after it. stoi skips
        // leading blanks and stops at the first character that is not a digit; with no number
        // there it throws and the test fails.
        const int capacity = std::stoi(Row(1).substr(9, 5));
        const int used = std::stoi(Row(2).substr(9, 5));
        const int free = std::stoi(Row(3).substr(9, 5));
        EXPECT_GT(capacity, 0);
        EXPECT_EQ(used + free, capacity) << Screen();
        Keys("ENT 1");
        // Without this wait the screen could be checked before it had read the two keys, and the
        // check would pass whatever they do.
        ASSERT_TRUE(menu_test::WaitUntilKeysAreRead()) << Screen();
        Settle();
        EXPECT_TRUE(terminal.ScreenShows(c.title)) << "only ESC leaves\n" << Screen();
        Keys("ESC");
        ASSERT_TRUE(WaitFor("  Disk info.")) << Screen();
    }
}

TEST_F(SystemScreensTest, VersionScreensOfBothMenus)
{
    BootToSystemMenu();
    Open(6, "  Version Info.");
    // Compared with its padding: a row is 20 characters wide, 8 for the label, 4 for the version
    // and 8 blanks.
    EXPECT_EQ(Row(1), "IPL    :1.00        ");
    EXPECT_EQ(Row(2), "BOOT   :1.00        ");
    EXPECT_EQ(Row(3).rfind("Kernel :A00-2.02", 0), 0u) << Screen();
    EXPECT_EQ(Row(4).rfind("SN     :", 0), 0u) << Screen();
    EXPECT_EQ(Row(5).rfind("DefLang:EN", 0), 0u) << Screen();
    EXPECT_EQ(Row(6).rfind("Scanner:", 0), 0u) << Screen();
    // Column 8 is the first one after "Scanner:", so a blank there would mean that no version was
    // shown.
    EXPECT_NE(Row(6).at(8), ' ') << "the CCD's version follows\n" << Screen();
    // A plain digit closes this page, unlike the disk screens, which wait for ESC.
    Keys("5");
    ASSERT_TRUE(WaitFor("  System Menu")) << Screen();

    // The second half needs the user menu, which comes up when no keys are held, so the terminal
    // is powered on afresh.
    terminal.Shutdown();
    terminal.Boot("");
    ASSERT_TRUE(WaitFor("  User Menu")) << Screen();
    Open(4, "  Version info.");
    EXPECT_EQ(Row(5).rfind("DefLang:EN", 0), 0u) << Screen();
    Keys("ESC");
    EXPECT_TRUE(WaitFor("  User Menu")) << Screen();
}

TEST_F(SystemScreensTest, MemoryBuzzerAndLcdLedTests)
{
    BootToSystemMenu();
    Open(5, "  Test");
    // The leading blank tells the screen's title from the menu line "1.Memory test", where a point
    // stands before the word. The waits for the numbered text use the same difference to know that
    // the menu is back.
    Open(1, " Memory test");
    EXPECT_TRUE(terminal.ScreenShows("Your data will lose")) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("1.Memory test")) << Screen();
    Open(1, " Memory test");
    // The warning screen starts the test on 1; the ESC above left it without running.
    Keys("1");
    ASSERT_TRUE(WaitFor("Test ok....")) << Screen();
    EXPECT_TRUE(terminal.ScreenShows("Test RAM now....")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("1.Memory test")) << Screen();

    Open(2, "  Buzzer test");
    ASSERT_TRUE(WaitFor("5")) << "the steps count up\n" << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("2.Buzzer test")) << Screen();
    EXPECT_TRUE(WaitUntil([] { return Kernel_beeper_status() == 0; })) << "the buzzer stops with the test";

    // Taken before the LCD test so that the end of this test can show that the contrast is the
    // same afterwards.
    const int contrast = Kernel_lcd_contrast_Getlv();
    // Open is not used because it waits for a text; here the LED colour is the sign that the test
    // has started.
    Keys("3 ENT");
    EXPECT_TRUE(WaitUntil([] { return Led_GetRun().shown == kLedRed; })) << "the LED shows red first";
    // The LCD reaches the device at its next refresh, which may come after the LED.
    EXPECT_TRUE(WaitUntil([] {
        // Two points at the same height, one towards each side: an evenly blank or evenly filled
        // screen would give the same value for both.
        return mimbrel::TheDevice().Lcd().Get(10, 10) != mimbrel::TheDevice().Lcd().Get(150, 10);
    })) << "the left half is filled";
    Keys("ENT");
    ASSERT_TRUE(WaitFor("3.LCD & LED test")) << Screen();
    EXPECT_EQ(Kernel_lcd_contrast_Getlv(), contrast);
}

TEST_F(SystemScreensTest, KeypadLinkingPortAndScannerTests)
{
    BootToSystemMenu();
    Open(5, "  Test");
    Open(4, "  Keypad test");
    struct Case {
        const char* keys;
        const char* name;
    };
    // ENT and BS are shown by name like the other keys instead of acting on the screen; ESC is the
    // way out and so is not in the list.
    for (const Case c : {Case{"P1", "<P1>"}, Case{"UP", "<UP>"}, Case{"ENT", "<ENT>"}, Case{"7", "<7>"}, Case{"BS", "<BS>"}}) {
        Keys(c.keys);
        EXPECT_TRUE(terminal.WaitForText(c.name, 30s)) << c.name << "\n" << Screen();
    }
    std::string error;
    ASSERT_TRUE(TypeText(terminal, "A", error)) << error;
    EXPECT_TRUE(terminal.WaitForText("<A>", 30s)) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("4.Keypad test")) << Screen();

    // Port 1 has no interface; port 2 on COM echoes what is typed.
    ASSERT_EQ(Kernel_LinkingPort_SetSelectIF(2, kIfCom), kPortDone);
    Open(5, "  Linking port test");
    Open(1, "  Linking port 1");
    EXPECT_EQ(Row(1).rfind("I/F : None", 0), 0u) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("1.Linking port 1")) << Screen();
    Open(2, "  Linking port 2");
    EXPECT_EQ(Row(1).rfind("I/F : COM", 0), 0u) << Screen();
    Keys("4 2");
    EXPECT_TRUE(terminal.WaitForText("42", 30s)) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("2.Linking port 2")) << Screen();
    // Closing a port that the test had left open would give another result, so this code proves
    // that ESC released it.
    EXPECT_EQ(Kernel_LinkingPort_Close(2), kPortNotOpen) << "the test closed the port";
    Keys("ESC");
    ASSERT_TRUE(WaitFor("6.Scanner test")) << Screen();

    Open(6, "  Scanner test");
    // Scan succeeds only while the reader is open, which makes it the check that the screen has
    // opened it.
    ASSERT_TRUE(terminal.Scan("ABC123")) << "the reader is open";
    ASSERT_TRUE(WaitFor("Full Code:")) << Screen();
    EXPECT_TRUE(WaitUntil([this] { return terminal.ScreenHasRow("ABC123"); })) << Screen();
    EXPECT_TRUE(WaitFor("Code Len.:6")) << Screen();
    // Longer than the screen can show: the first row takes 20 characters and the second 13 more
    // before the dots, 33 in all, while the length line still counts 40.
    const std::string forty = "0123456789ABCDEFGHIJ0123456789ABCDEFGHIJ";
    ASSERT_TRUE(terminal.Scan(forty));
    ASSERT_TRUE(WaitFor("Code Len.:40")) << Screen();
    EXPECT_TRUE(WaitUntil([this] { return terminal.ScreenHasRow("0123456789ABCDEFGHIJ"); })) << Screen();
    EXPECT_TRUE(WaitUntil([this] { return terminal.ScreenHasRow("0123456789ABC..."); })) << "33 bytes, then ...\n" << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("6.Scanner test")) << Screen();
    EXPECT_FALSE(terminal.ReaderOpen()) << "the test halts the reader";
}

TEST_F(SystemScreensTest, ScannerHidSendsWhatIsScannedOrTyped)
{
    terminal.Boot("");
    ASSERT_TRUE(WaitFor("  User Menu")) << Screen();
    Open(3, "  Scanner(HID)");
    EXPECT_TRUE(WaitFor("Send Data:")) << Screen();
    // An empty line asks again.
    Keys("ENT");
    EXPECT_TRUE(WaitFor("Send Data:")) << Screen();
    Keys("1 2 3 ENT");
    ASSERT_TRUE(WaitFor("Send complete...")) << Screen();
    // The screen empties the key ring after showing the result and waits up to 450 ms for a key;
    // then it clears the screen and its editor empties the ring again as it starts.
    ASSERT_TRUE(WaitUntil([this] { return !terminal.ScreenShows("Send complete..."); })) << Screen();
    // An ESC sent before the editor has started would be thrown away when the ring is emptied, and
    // the screen would never return to the menu.
    ASSERT_TRUE(menu_test::WaitUntilKeysAreRead()) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("  User Menu")) << Screen();
    EXPECT_FALSE(terminal.ReaderOpen()) << "the reader is halted on leaving";
}

// The script tervane-run plays: contrast and key click changed in the menu live in RAM until the
// power-off saves them; the terminal comes up with both after the power cycle.
TEST_F(SystemScreensTest, ContrastAndKeyClickAreKeptOverAPowerCycle)
{
    // Read into a string because the script is gone through twice, once for the keys held at
    // power-on and once to play it.
    std::stringstream text;
    text << std::ifstream(std::string(QV_SOURCE_DIR) + "/terminal/menus/tests/settings_power_cycle.txt").rdbuf();
    mimbrel::ScanKeyMask held = mimbrel::kNoKey;
    std::string error;
    std::istringstream leading(text.str());
    ASSERT_TRUE(ScriptPowerOnKeys(leading, held, error)) << error;
    // Without held keys the terminal would come up in the user menu, and the steps meant for the
    // system menu would go astray.
    ASSERT_NE(held, mimbrel::kNoKey);
    terminal.Boot("", '0', held);
    // A new stream, because the first one has already been read from; the run starts at the top of
    // the script again.
    std::istringstream script(text.str());
    const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + kGenerousWait);
    ASSERT_TRUE(result.ok) << result.error << "\n" << Screen();
    EXPECT_EQ(Bios_GetLcdContrast(), 7u);
    EXPECT_EQ(Bios_GetKeyClick(), 0u);
    // Read from the display and not from the record, so it also shows that start-up applied the
    // stored value.
    EXPECT_EQ(Lcd_GetAppliedContrast(), 7) << "the display starts with the stored contrast";
}

TEST(MemoryTest, EveryWordHoldsItsOwnAddress)
{
    // Filled beforehand, so that a word the run skipped would keep the filling and not hold its
    // address.
    std::vector<unsigned> words(64, 0xDEADBEEFu);
    // The size is passed in words, 64 here, not in bytes.
    EXPECT_TRUE(MemoryTest_Run(words.data(), static_cast<unsigned>(words.size())));
    // Where pointers are wider than unsigned the cast keeps the low bits, which still differ
    // between the words of so small a buffer. The run leaves the addresses behind, so what the
    // memory held before is lost.
    EXPECT_EQ(words[5], static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&words[5])));
}

}  // namespace
