// The key task on an injected clock: scan words to key events, multi-tap letters and their commit
// timing, FN combinations, P keys, key click and the ring's bound.
#include <atomic>
#include <vector>

#include "devicewindow/device/device_state.h"
#include "display_fixture.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/device/key_scan.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/menus/boot_state.h"

namespace {

using mimbrel::DeviceKey;

std::atomic<DWORD> clockMs{0};
void AdvanceClock(DWORD ms) { clockMs += ms; }

class KeypadTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Key_InitRing();
        Key_SetWait(&AdvanceClock);
        clockMs = 0;
    }

    // The device poll sees the key and then its release; the key task takes one pass.
    static void Press(DeviceKey key)
    {
        ASSERT_TRUE(mimbrel::TheDevice().PressKey(key));
        KeyScanPoll();
        KeyScanPoll();
        SysKey_Pass();
    }
    static void PressRaw(DWORD mask)
    {
        ASSERT_TRUE(mimbrel::TheDevice().Keys().BufferIn(mask));
        KeyScanPoll();
        KeyScanPoll();
        SysKey_Pass();
    }
    static void IdlePasses(int n)
    {
        for (int i = 0; i < n; ++i) SysKey_Pass();
    }
    static std::vector<KEY_EVENT> Drain()
    {
        std::vector<KEY_EVENT> events;
        while (!Key_RingIsEmpty()) events.push_back(Key_Pop());
        return events;
    }
};

using Events = std::vector<KEY_EVENT>;

TEST_F(KeypadTest, EachKeyOfTheScanWordGivesItsEventInNumericMode)
{
    struct Case {
        DeviceKey key;
        KEY_EVENT event;
    };
    const Case cases[] = {
        {DeviceKey::Digit0, {0, '0'}},  {DeviceKey::Digit7, {7, '7'}},       {DeviceKey::Point, {kKeyPoint, '.'}},
        {DeviceKey::Ent, {kKeyEnt, 0}}, {DeviceKey::Esc, {kKeyEsc, 0}},     {DeviceKey::Bs, {kKeyBs, 8}},
        {DeviceKey::Up, {kKeyUp, 0}},   {DeviceKey::Down, {kKeyDown, 0}},   {DeviceKey::Left, {kKeyLeft, 0}},
        {DeviceKey::Right, {kKeyRight, 0}}, {DeviceKey::P1, {kKeyP1, 21}},  {DeviceKey::P3, {kKeyP3, 23}},
    };
    for (const Case& c : cases) {
        Press(c.key);
        EXPECT_EQ(Drain(), (Events{c.event})) << static_cast<int>(c.key);
    }
    // FN enters the ring and toggles the FN state; FN + point still gives the point.
    Press(DeviceKey::Fn);
    EXPECT_EQ(Key_GetFnState(), 1);
    Press(DeviceKey::Point);
    EXPECT_EQ(Drain(), (Events{{kKeyFn, 0}, {kKeyPoint, '.'}}));
    EXPECT_EQ(Key_GetFnState(), 0);
    // Two keys at once are not a key: nothing enters, FN stays as it was.
    Press(DeviceKey::Fn);
    PressRaw(mimbrel::MaskOfKey(DeviceKey::Digit1) & mimbrel::MaskOfKey(DeviceKey::Digit2));
    EXPECT_EQ(Drain(), (Events{{kKeyFn, 0}}));
    EXPECT_EQ(Key_GetFnState(), 1);
}

TEST_F(KeypadTest, LowerCaseTapsStepThroughTheRowAndCommitAfterTheIdleTime)
{
    Kernel_set_alpha_mode_state(kAlphaLower);
    for (int i = 0; i < 3; ++i) Press(DeviceKey::Digit2);
    EXPECT_EQ(Key_HasPending(), 1);
    const DWORD lastTapAt = clockMs;
    // ENT goes in at once, ahead of the letter still pending.
    Press(DeviceKey::Ent);
    EXPECT_EQ(Drain(), (Events{{kKeyEnt, 0}}));
    // The last tap's pass and the ENT pass counted already.
    IdlePasses(kMultiTapIdlePasses - 3);
    EXPECT_TRUE(Drain().empty());
    IdlePasses(1);
    EXPECT_EQ(Drain(), (Events{{2, 'c'}}));
    // 17 passes of 50 ms counted from the last tap (the ENT pass counts), then the 200 ms commit wait.
    EXPECT_EQ(clockMs - lastTapAt, (kMultiTapIdlePasses - 1) * 50u + 200u);
    EXPECT_EQ(Key_HasPending(), 0);

    for (int i = 0; i < 4; ++i) Press(DeviceKey::Digit2);  // a fourth tap wraps to the first letter
    IdlePasses(kMultiTapIdlePasses);
    EXPECT_EQ(Drain(), (Events{{2, 'a'}}));
}

TEST_F(KeypadTest, UpperCaseAnotherKeyCommitsThePendingLetter)
{
    Kernel_set_alpha_mode_state(kAlphaUpper);
    Press(DeviceKey::Digit7);
    EXPECT_TRUE(Drain().empty());
    const DWORD before = clockMs;
    Press(DeviceKey::Digit8);
    EXPECT_EQ(Drain(), (Events{{7, 'P'}}));
    EXPECT_EQ(clockMs - before, 50u + 200u);  // the pass, then the wait after the commit
    IdlePasses(kMultiTapIdlePasses);
    EXPECT_EQ(Drain(), (Events{{8, 'T'}}));
    // Point and 0 hold the symbols in the alpha modes; the P keys keep their codes.
    Press(DeviceKey::Point);
    Press(DeviceKey::Point);
    Press(DeviceKey::Digit0);
    Press(DeviceKey::P2);
    IdlePasses(kMultiTapIdlePasses);
    EXPECT_EQ(Drain(), (Events{{kKeyPoint, '%'}, {kKeyP2, 22}, {0, ' '}}));
}

TEST_F(KeypadTest, AlphaKeyArrowsAndModeChangesEndThePendingLetter)
{
    Press(DeviceKey::Alpha);
    EXPECT_EQ(Key_GetAlphaMode(), kAlphaLower);
    Press(DeviceKey::Digit9);
    Press(DeviceKey::Alpha);  // to upper case: w is committed
    EXPECT_EQ(Drain(), (Events{{9, 'w'}}));
    EXPECT_EQ(Key_GetAlphaMode(), kAlphaUpper);
    Press(DeviceKey::Digit9);
    Press(DeviceKey::Left);  // an arrow only ends the letter
    EXPECT_EQ(Drain(), (Events{{9, 'W'}}));
    Press(DeviceKey::Left);
    EXPECT_EQ(Drain(), (Events{{kKeyLeft, 0}}));
    Press(DeviceKey::Digit4);
    Kernel_dis_alpha();  // the program's switch commits it too, and forces numeric mode
    EXPECT_EQ(Drain(), (Events{{4, 'G'}}));
    EXPECT_EQ(Key_GetAlphaMode(), kAlphaNumeric);
    Press(DeviceKey::Alpha);
    EXPECT_EQ(Key_GetAlphaMode(), kAlphaNumeric);
    Kernel_en_alpha();
    EXPECT_EQ(Key_GetAlphaMode(), kAlphaUpper);
}

TEST_F(KeypadTest, ThePendingLetterIsPreviewedAtTheCursorAndErasedWhenCommitted)
{
    Lcd_GotoXY(3, 1);
    Kernel_set_alpha_mode_state(kAlphaUpper);
    Press(DeviceKey::Digit5);
    Press(DeviceKey::Digit5);
    EXPECT_EQ(ScreenRows()[1].substr(3, 1), "K");
    int column = 0;
    int row = 0;
    Lcd_GetCursor(&column, &row);
    EXPECT_EQ(column, 3);
    IdlePasses(kMultiTapIdlePasses);
    EXPECT_EQ(Drain(), (Events{{5, 'K'}}));
    EXPECT_EQ(ScreenRows()[1].substr(3, 1), " ");
}

TEST_F(KeypadTest, FnCombinationsStepBacklightAndVolumeAndRunUserFunctions)
{
    ASSERT_EQ(Bios_SetBacklightLevel(3), 1);
    Press(DeviceKey::Fn);
    Press(DeviceKey::Down);
    EXPECT_EQ(Kernel_lcd_backlit_Getlv(), 0);
    EXPECT_EQ(Key_GetFnState(), 0);
    Press(DeviceKey::Fn);
    Press(DeviceKey::Down);
    EXPECT_EQ(Kernel_lcd_backlit_Getlv(), 1);

    ASSERT_EQ(Bios_SetBuzzerVolume(0), 1);
    Press(DeviceKey::Fn);
    Press(DeviceKey::Left);
    EXPECT_EQ(Bios_GetBuzzerVolume(), 0u);
    for (int i = 0; i < 5; ++i) {
        Press(DeviceKey::Fn);
        Press(DeviceKey::Right);
    }
    EXPECT_EQ(Bios_GetBuzzerVolume(), 3u);
    Drain();

    // FN + 5 with nothing registered only empties the ring and hands the digit to the FN task.
    Key_Push(1, '1');
    Press(DeviceKey::Fn);
    Press(DeviceKey::Digit5);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Key_GetFnTaskSlot(), 5);
    // While the FN task is busy a second combination is dropped.
    Press(DeviceKey::Fn);
    Press(DeviceKey::Digit6);
    EXPECT_EQ(Key_GetFnTaskSlot(), 5);
}

TEST_F(KeypadTest, FnUpOpensTheViewerOnlyOutsideTheTestBootModes)
{
    MainUI_SetBootMode(kBootInspection);
    Press(DeviceKey::Fn);
    Press(DeviceKey::Up);
    EXPECT_EQ(Drain(), (Events{{kKeyFn, 0}}));  // nothing else: the up key was the FN combination
    EXPECT_EQ(Key_GetFnState(), 0);
    // In the inspection mode FN reads as character 4.
    Key_Push(kKeyFn, 0);
    EXPECT_EQ(Kernel_getchar(), 4);
    MainUI_SetBootMode(kBootUserMenu);
    Key_Push(kKeyFn, 0);
    EXPECT_EQ(Kernel_getchar(), 0);
}

TEST_F(KeypadTest, ProgrammableKeysSendCharactersAndTexts)
{
    Kernel_Def_PKey_MultiInput(21, "AB1", 3);
    Press(DeviceKey::P1);
    EXPECT_EQ(Drain(), (Events{{2, 'A'}, {2, 'B'}, {1, '1'}}));

    Kernel_Def_PKey(22, '`');  // in no table
    Press(DeviceKey::P2);
    EXPECT_EQ(Drain(), (Events{{kKeyPChar, '`'}}));
    Kernel_Def_PKey(23, 13);
    Press(DeviceKey::P3);
    EXPECT_EQ(Drain(), (Events{{kKeyEnt, 0}}));
    Kernel_Def_PKey(20, 'x');  // not a P key: nothing changes
    Kernel_Def_PKey(23, static_cast<char>(0xB0));
    Press(DeviceKey::P3);
    EXPECT_EQ(Drain(), (Events{{kKeyPChar, 0xB0}}));

    Kernel_Def_PKey_MultiInput(21, "ABCDEFGHIJKLM", 13);  // too long: P1 keeps AB1
    Press(DeviceKey::P1);
    EXPECT_EQ(Drain().size(), 3u);
    Kernel_Def_PKey_MultiInput(21, "GHIJKL%&#$.5", 12);
    Press(DeviceKey::P1);
    const Events twelve = Drain();
    ASSERT_EQ(twelve.size(), 12u);
    EXPECT_EQ(twelve[5], (KEY_EVENT{5, 'L'}));
    EXPECT_EQ(twelve[10], (KEY_EVENT{kKeyPoint, '.'}));
    Kernel_Def_PKey_MultiInput(21, nullptr, 0);  // back to its default
    Press(DeviceKey::P1);
    EXPECT_EQ(Drain(), (Events{{kKeyP1, 21}}));
}

TEST_F(KeypadTest, EveryScanWordRestartsAutoOffAndClicksOnlyWhenKeyClickIsOn)
{
    ASSERT_EQ(Bios_SetAutoPowerOff(60), 1);
    PowerTimer_SetAutoOff(1);
    PowerTimer_RestartAutoOff();
    for (int i = 0; i < 500; ++i) PowerTimer_Tick();
    ASSERT_EQ(PowerTimer_GetState().autoOffCountdown, 55u);
    PressRaw(mimbrel::MaskOfKey(DeviceKey::Digit1) & mimbrel::MaskOfKey(DeviceKey::Esc));
    EXPECT_EQ(PowerTimer_GetState().autoOffCountdown, 60u);

    Kernel_SetKeyClick(0);
    Kernel_off_beeper();
    Press(DeviceKey::Digit3);
    EXPECT_EQ(Beeper_GetState().playing, 0);
    Kernel_SetKeyClick(1);
    Press(DeviceKey::Digit3);
    EXPECT_EQ(Beeper_GetState().playing, 1);
}

TEST_F(KeypadTest, AFullRingKeepsItsEventsAndDropsTheNewest)
{
    for (int i = 0; i < 150; ++i) Key_Push(static_cast<WORD>(i % 10), static_cast<WORD>('0' + i % 10));
    const Events held = Drain();
    ASSERT_EQ(held.size(), static_cast<size_t>(kKeyRingSize - 1));
    EXPECT_EQ(held.front(), (KEY_EVENT{0, '0'}));
    EXPECT_EQ(held.back(), (KEY_EVENT{8, '8'}));
    EXPECT_EQ(Key_Pop(), KEY_EVENT{});
}

TEST_F(KeypadTest, GetcharMapsTheKeyCodesToCharacters)
{
    const std::vector<std::pair<KEY_EVENT, int>> cases = {
        {{kKeyEsc, 0}, 27}, {{kKeyEnt, 0}, 13}, {{kKeyUp, 0}, 5},     {{kKeyDown, 0}, 6},
        {{kKeyLeft, 0}, 7}, {{kKeyRight, 0}, 11}, {{kKeyBs, 8}, 8},   {{3, 'e'}, 'e'},
        {{kKeyPoint, '#'}, '#'}, {{kKeyP2, 22}, 22}, {{kKeyPChar, '`'}, '`'}, {{kKeyUnused, 0}, 0},
    };
    for (const auto& [event, character] : cases) {
        Key_Push(event.code, event.character);
        EXPECT_EQ(Kernel_kbhit(), 1);
        EXPECT_EQ(Kernel_getchar(), character) << event.code;
    }
    EXPECT_EQ(Kernel_kbhit(), 0);
    EXPECT_EQ(Kernel_getchar(), 0);
}

}  // namespace
