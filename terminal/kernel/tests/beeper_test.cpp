// Beeper sequences stepped tick by tick, the packed pattern against an injected clock, the vibrator.
#include <string>
#include <vector>

#include "devicewindow/device/device_state.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/storage/settings.h"
#include "kernel_globals_fixture.h"

namespace {

class BeeperTest : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Bios_SetBasicDefaults();  // as device start-up leaves the settings
    }

    // Ticks until the playing flag clears (at most `limit`).
    static int TicksUntilSilent(int limit = 1000)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            Beeper_Tick();
            if (Kernel_beeper_status() == 0) return tick;
        }
        return -1;
    }
};

TEST_F(BeeperTest, SequenceLengthsInTicks)
{
    struct Case {
        std::vector<int> sequence;
        int ticks;
    };
    // A pair of length n lasts n + 2 ticks.
    const Case cases[] = {
        {{28, 8, 0, 0}, 10},
        {{28, 8, 0, 5, 28, 8, 0, 0}, 10 + 7 + 10},
        {{33, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        Kernel_on_beeper(c.sequence.data());
        EXPECT_EQ(Kernel_beeper_status(), 1);
        EXPECT_EQ(TicksUntilSilent(), c.ticks);
    }
    Beeper_PlayShort();
    EXPECT_EQ(TicksUntilSilent(), 10);
    Beeper_PlayDouble();
    EXPECT_EQ(TicksUntilSilent(), 27);
    Beeper_PlayBatteryEmpty();
    EXPECT_EQ(TicksUntilSilent(), 4 * (7 + 7));
}

TEST_F(BeeperTest, ThirtyPairsWithoutEndCopyTwentyFive)
{
    std::vector<int> sequence;
    for (int i = 0; i < 30; ++i) sequence.insert(sequence.end(), {40 + i, 1});
    Kernel_on_beeper(sequence.data());
    const BEEPER_STATE state = Beeper_GetState();
    EXPECT_EQ(state.words[48], 64u);
    EXPECT_EQ(state.words[49], 1u);
    // The player stops when the index reaches the end of the words.
    EXPECT_EQ(TicksUntilSilent(), 24 * 3 + 1);
}

TEST_F(BeeperTest, VolumeZeroStopsAtTheNextTickAndAnEmptySequenceKeepsPlaying)
{
    Kernel_SetBuzzerVol(0);
    EXPECT_EQ(Kernel_GetBuzzerVol(), 0);
    Beeper_PlayShort();
    Beeper_Tick();
    EXPECT_EQ(Kernel_beeper_status(), 0);

    Kernel_SetBuzzerVol(2);
    const int empty[] = {0, 0};
    Kernel_on_beeper(empty);
    for (int i = 0; i < 50; ++i) Beeper_Tick();
    EXPECT_EQ(Kernel_beeper_status(), 1);
    Kernel_off_beeper();
    EXPECT_EQ(Kernel_beeper_status(), 0);

    Kernel_SetBuzzerVol(7);  // outside 0..3 stores 0
    EXPECT_EQ(Kernel_GetBuzzerVol(), 0);
}

// A recorder of the pattern's output on a clock that only its waits advance.
struct PatternRecorder {
    static inline DWORD now = 0;
    static inline std::vector<std::string> events;
    static void ToneOn(DWORD hz) { events.push_back("on " + std::to_string(hz) + " @" + std::to_string(now)); }
    static void ToneOff() { events.push_back("off @" + std::to_string(now)); }
    static void Wait(DWORD ms) { now += ms; }
};

TEST_F(BeeperTest, BeepPatternTimingOnAnInjectedClock)
{
    PatternRecorder::now = 0;
    PatternRecorder::events.clear();
    Beeper_SetPatternOutput({&PatternRecorder::ToneOn, &PatternRecorder::ToneOff, &PatternRecorder::Wait});
    // One repetition, gap 300 ms, lengths 100, 100 and 0 ms: two tones.
    PlayBeepPattern(0x1C5);
    const std::vector<std::string> expected = {"on 3000 @0", "off @100", "on 3000 @400", "off @500"};
    EXPECT_EQ(PatternRecorder::events, expected);
    EXPECT_EQ(PatternRecorder::now, 100u + 300 + 100 + 300 + 300);

    PatternRecorder::now = 0;
    PatternRecorder::events.clear();
    PlayBeepPattern(0x0C5);  // repetition count 0
    EXPECT_TRUE(PatternRecorder::events.empty());
    EXPECT_EQ(PatternRecorder::now, 0u);

    PlayBeepPattern(0x3FF);  // three repetitions of three 300 ms tones with 300 ms gaps
    EXPECT_EQ(PatternRecorder::events.size(), 18u);
    EXPECT_EQ(PatternRecorder::now, 3u * 3 * 600);
    Beeper_SetPatternOutput({});
}

TEST_F(BeeperTest, VibratorRunsForItsTimeAndTimeZeroDoesNothing)
{
    ASSERT_EQ(Bios_SetVibratorTimer(0), 1);
    Vibrator_Start();
    EXPECT_EQ(Vibrator_GetState().running, 0);
    EXPECT_EQ(mimbrel::TheDevice().ShakeDurationMs(), 0);

    Vibrator_SetTime(2);
    EXPECT_EQ(Vibrator_GetTime(), 2);
    Vibrator_Start();
    EXPECT_EQ(Vibrator_GetState().running, 1);
    EXPECT_EQ(Vibrator_GetState().countdown, 20);
    EXPECT_EQ(mimbrel::TheDevice().ShakeDurationMs(), 20 * 10 + 100);
    int ticks = 0;
    while (Vibrator_GetState().running == 1 && ticks < 100) {
        Vibrator_Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 21);

    Vibrator_Start();
    Vibrator_Stop();
    EXPECT_EQ(Vibrator_GetState().running, 0);
    EXPECT_EQ(Vibrator_GetState().countdown, 0);
}

}  // namespace
