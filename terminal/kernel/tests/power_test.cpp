// Battery level from its readings, and the auto power-off countdown with its power-off request.
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/storage/settings.h"
#include "kernel_globals_fixture.h"

namespace {

// Drives the battery polls and the power timer by hand, so that no test waits for real time.
// Battery tests reset the state, feed readings and polls, then compare the average and the level.
// Countdown tests store a time in the settings, restart the timers so that they take it up, and
// let simulated seconds pass before looking at the power-off request.
class PowerTest : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Bios_SetBasicDefaults();  // as device start-up leaves the settings
    }

    static void Seconds(int n)
    {
        // The timer is driven at 100 ticks to the second, so 29 seconds are 2900 calls.
        for (int i = 0; i < n * 100; ++i) PowerTimer_Tick();
    }
};

TEST_F(PowerTest, BatteryLevelSettlesAtThreeOnTheThirtiethPoll)
{
    Battery_Reset();
    for (int poll = 1; poll <= 29; ++poll) {
        Battery_Poll();
        // An assertion that ends the test at once, so the poll number printed is the first one
        // that went wrong.
        ASSERT_EQ(Battery_GetLevel(), kBatteryUnknown) << poll;
    }
    Battery_Poll();
    EXPECT_EQ(Battery_GetLevel(), 3);
    EXPECT_EQ(Battery_GetState().average, 760u);
    EXPECT_EQ(Battery_GetState().pollCountdown, 300);
}

TEST_F(PowerTest, BatteryThresholdsOnTheAverage)
{
    struct Case {
        DWORD reading;
        int level;
    };
    const Case cases[] = {{744, 3}, {743, 2}, {716, 2}, {715, 1}, {688, 1}, {687, 0}, {0, 0}};
    for (const Case& c : cases) {
        Battery_Reset();
        // 14 samples of this reading; the poll adds the board's 760 as the fifteenth.
        for (int i = 0; i < 14; ++i) Battery_Sample(c.reading);
        // Thirty polls are needed because the level stays unknown until the thirtieth.
        for (int i = 0; i < 30; ++i) Battery_Poll();
        // Whole-number division, as in the average it is compared with: a reading of 688 gives
        // (9632 + 760) / 15 = 692, which is level 1.
        const DWORD average = (c.reading * 14 + 760) / 15;
        EXPECT_EQ(Battery_GetState().average, average);
        const int expected = average >= 744 ? 3 : average >= 716 ? 2 : average >= 688 ? 1 : 0;
        EXPECT_EQ(Battery_GetLevel(), expected) << c.reading;
    }
}

TEST_F(PowerTest, AutoPowerOffRaisesTheRequestAfterItsTime)
{
    ASSERT_EQ(Bios_SetAutoPowerOff(30), 1);
    PowerTimer_RestartAll();
    // One second short of the limit, to show that the request does not come early.
    Seconds(29);
    EXPECT_EQ(PowerTimer_GetState().autoOffCountdown, 1u);
    EXPECT_EQ(Power_GetOffRequest(), 0);
    Seconds(1);
    EXPECT_EQ(Power_GetOffRequest(), 1);
    // Restarted for the next period.
    EXPECT_EQ(PowerTimer_GetState().autoOffCountdown, 30u);
}

TEST_F(PowerTest, AKeyRestartsTheCountdownAndHoldStopsIt)
{
    ASSERT_EQ(Bios_SetAutoPowerOff(30), 1);
    PowerTimer_RestartAll();
    Seconds(20);
    PowerTimer_RestartAutoOff();
    // Now 40 seconds have passed in all, more than the 30 allowed, but just 20 since the restart,
    // which leaves 10.
    Seconds(20);
    EXPECT_EQ(Power_GetOffRequest(), 0);
    EXPECT_EQ(PowerTimer_GetState().autoOffCountdown, 10u);
    PowerTimer_Hold(1);
    // Longer than the 10 seconds left, so a countdown still running under the hold would have
    // raised the request.
    Seconds(15);
    EXPECT_EQ(Power_GetOffRequest(), 0);
    PowerTimer_Hold(0);
    // Exactly the 10 seconds left before the hold: releasing it resumes the countdown and does not
    // restart it.
    Seconds(10);
    EXPECT_EQ(Power_GetOffRequest(), 1);
}

TEST_F(PowerTest, AutoPowerOffZeroCountsNothing)
{
    ASSERT_EQ(Bios_SetAutoPowerOff(0), 1);
    PowerTimer_RestartAll();
    EXPECT_EQ(PowerTimer_GetState().enabled, 0);
    Seconds(200);
    EXPECT_EQ(Power_GetOffRequest(), 0);
}

TEST_F(PowerTest, SetAutoPowerOffKeepsOnlyValidTimesAndRestarts)
{
    ASSERT_EQ(Bios_SetAutoPowerOff(60), 1);
    PowerTimer_RestartAll();
    Seconds(5);
    Kernel_SetAutoPWOff(10);
    // The 10 is refused and 60 stays stored. The countdown is back at 60 and not at 55, so even a
    // refused time restarts it.
    EXPECT_EQ(Bios_GetAutoPowerOff(), 60u);
    EXPECT_EQ(PowerTimer_GetState().autoOffCountdown, 60u);
    Kernel_SetAutoPWOff(45);
    EXPECT_EQ(Bios_GetAutoPowerOff(), 45u);
    EXPECT_EQ(PowerTimer_GetState().autoOffCountdown, 45u);
}

}  // namespace
