// The Run In Test as the factory meets it: powered on with its key combination, its charge cycle
// run on a virtual clock for each radio option, ESC inside a step, and the discharge cycle with the
// battery above and below its threshold.
#include <cstdio>
#include <set>
#include <vector>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/status_bar.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/boot_state.h"
#include "terminal/menus/factory_texts.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/tests/factory_fixture.h"

namespace {

using namespace std::chrono_literals;

const std::set<std::string> kTitles = {"LED TEST", "   [ LCD  TEST ]", "LCDBL+Buzzer+Vibrate", " [ MEMORY  TEST ]",
                                       " [  Scanner Test  ]", "[ Bluetooth search ]", "  [ WIFI search ]",
                                       "  [ RF On ]", kTextRunInTitle};

std::string Trimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class RunInTest : public FactoryTest {
protected:
    void BootToMenu()
    {
        terminal.Boot("", '0', kComboRunInTest);
        ASSERT_TRUE(WaitFor(kTextRunInTitle)) << Block();
    }

    // Row 0 of the program's block each time it shows another step's title, until the menu shows
    // again or `stopAfter` titles were seen; `onTitle` may press keys.
    std::vector<std::string> WatchTitles(std::size_t stopAfter, const std::function<void(const std::string&, std::size_t)>& onTitle = {})
    {
        std::vector<std::string> titles;
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end && titles.size() < stopAfter) {
            const std::vector<std::string> rows = terminal.BlockText(1);
            const std::string title = rows.empty() ? "" : Trimmed(rows[0]);
            // The menu on screen before the first step has drawn is not a step.
            const bool menuFirst = titles.empty() && title == kTextRunInTitle;
            if (kTitles.count(title) && !menuFirst && (titles.empty() || titles.back() != title)) {
                titles.push_back(title);
                if (onTitle) onTitle(title, titles.size());
                if (title == kTextRunInTitle) break;
            }
            std::this_thread::sleep_for(2ms);
        }
        return titles;
    }

    // Waits until the discharge cycle shows a pass count of at least `pass`. Its passes run on the
    // virtual clock, so on a loaded machine one count may be up too briefly to be seen; and each
    // pass clears the screen and draws it again at once, so it never rests long enough for a
    // stable picture: what every pass shows is waited for text by text.
    bool WaitForPass(int pass)
    {
        const auto end = std::chrono::steady_clock::now() + 60s;
        do {
            for (const std::string& row : terminal.ScreenText()) {
                int shown = 0;
                if (std::sscanf(row.c_str(), "Test %d times..", &shown) == 1 && shown >= pass) return true;
            }
            std::this_thread::sleep_for(5ms);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
};

TEST_F(RunInTest, PowersOnIntoItsMenuWithTheClockLineOn)
{
    BootToMenu();
    EXPECT_EQ(MainUI_GetBootMode(), kBootRunInTest);
    EXPECT_TRUE(WaitFor("1.Charge")) << Block();
    EXPECT_TRUE(WaitFor("2.Discharge")) << Block();
    EXPECT_EQ(Bios_GetStatusBar(), 0u);
    EXPECT_EQ(Bios_GetAutoPowerOff(), 0u);
    EXPECT_EQ(Bios_GetLcdBacklightTimer(), 0u);
    const auto end = std::chrono::steady_clock::now() + 30s;
    bool drawn = false;
    while (!drawn && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(10ms);
        drawn = StatusBar_GetStrip() != StatusStrip{};
    }
    EXPECT_TRUE(drawn) << "the clock line draws into the status-bar strip";
}

TEST_F(RunInTest, ChargeCycleRunsTheStepsOfTheRadioOption)
{
    struct Case {
        const char* hwVersion;
        std::vector<std::string> radioSteps;
    };
    const Case cases[] = {
        {"10000000020", {"[ Bluetooth search ]", "  [ WIFI search ]"}},
        {"10000000000", {}},
        {"10000000040", {"[ Bluetooth search ]", "  [ RF On ]"}},
    };
    for (const Case& c : cases) {
        FakeBoard::Install();
        BootToMenu();
        Ident_SetHwVersion(c.hwVersion, 11);
        Keys("1 ENT");
        std::vector<std::string> expected = {"LED TEST", "   [ LCD  TEST ]", "LCDBL+Buzzer+Vibrate", " [ MEMORY  TEST ]",
                                             " [  Scanner Test  ]"};
        expected.insert(expected.end(), c.radioSteps.begin(), c.radioSteps.end());
        expected.push_back("LED TEST");
        expected.push_back(kTextRunInTitle);
        // The second LED step is ended with ESC, which ends the cycle.
        const std::vector<std::string> titles = WatchTitles(expected.size(), [&](const std::string& title, std::size_t n) {
            if (title == "LED TEST" && n > 1) Keys("ESC");
        });
        EXPECT_EQ(titles, expected) << c.hwVersion;
        EXPECT_TRUE(WaitFor("1.Charge")) << Block();
        terminal.Shutdown();
    }
}

TEST_F(RunInTest, EscInsideAStepReturnsToTheMenuAtTheNextStep)
{
    BootToMenu();
    // The LED step takes four seconds; ESC comes in the LCD step, on the filled screen.
    constexpr unsigned long long kEscAt = 5550;
    FakeBoard::escAt = kEscAt;
    Keys("1 ENT");
    const std::vector<std::string> titles = WatchTitles(3);
    EXPECT_EQ(titles, (std::vector<std::string>{"LED TEST", "   [ LCD  TEST ]", kTextRunInTitle}));
    ASSERT_TRUE(WaitFor("2.Discharge")) << Block();
    EXPECT_LE(FakeBoard::now.load(), kEscAt + 100) << "the step ended at its next 100 ms wait";
    EXPECT_EQ(Kernel_lcd_contrast_Getlv(), 5);
}

TEST_F(RunInTest, DischargeCycleRunsWhileTheBatteryHolds)
{
    BootToMenu();
    Keys("2 ENT");
    ASSERT_TRUE(WaitForPass(3)) << Block();
    EXPECT_TRUE(WaitFor("Vibrator,KeyBL test.")) << Block();
    EXPECT_TRUE(WaitFor("Test for 16MB...")) << "the simulated C: has 16 MB\n" << Block();
    EXPECT_EQ(Power_GetOffRequest(), 0) << "the simulator's battery reading of 760 never asks to power off";
    EXPECT_EQ(Vibrator_GetTime(), 15);
    EXPECT_EQ(Kernel_lcd_backlit_Getlv(), 3);
}

TEST_F(RunInTest, DischargeCycleStopsForALowBattery)
{
    FakeBoard::battery = 700;
    BootToMenu();
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("Change a new Battery", 60s)) << Block();
    EXPECT_TRUE(terminal.ScreenShows("Battery need to")) << Block();
    EXPECT_FALSE(terminal.ScreenShows("Test 1 times..")) << Block();
}

TEST_F(RunInTest, DischargeCycleAsksToPowerOffWhenTheBatteryRunsDown)
{
    FakeBoard::batteryAfter = 700;
    BootToMenu();
    Keys("2 ENT");
    ASSERT_TRUE(WaitForPass(2)) << Block();
    EXPECT_EQ(Power_GetOffRequest(), 1);
}

}  // namespace
