// The LCD store and its device mirror, the status LED's sequences, the backlights' countdowns.
#include <array>
#include <random>
#include <span>
#include <vector>

#include "devicewindow/device/device_state.h"
#include "kernel_globals_fixture.h"
#include "simdevice.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/settings.h"

namespace {

class LcdLedBacklightTest : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Bios_SetBasicDefaults();
    }

    static int LedFrame() { return mimbrel::TheDevice().LedFrame(1); }

    // The device LED frame after each of n ticks.
    static std::vector<int> Ticks(int n)
    {
        std::vector<int> frames;
        for (int i = 0; i < n; ++i) {
            Led_Tick();
            frames.push_back(LedFrame());
        }
        return frames;
    }

    static void EmptyBattery()
    {
        Battery_Reset();
        for (int i = 0; i < 14; ++i) Battery_Sample(0);
        for (int i = 0; i < 30; ++i) Battery_Poll();
        ASSERT_EQ(Battery_GetLevel(), 0);
    }
};

TEST_F(LcdLedBacklightTest, PixelsReachTheDeviceAsBlackOrWhite)
{
    Lcd_SetPixel(3, 4, 0xFF);
    Lcd_SetPixel(5, 4, 0x01);
    EXPECT_EQ(mimbrel::TheDevice().Lcd().Get(3, 4), mimbrel::kLcdPaper) << "stored, not yet published";
    const auto refreshes = mimbrel::TheDevice().RefreshCount();
    Lcd_Refresh();
    EXPECT_EQ(mimbrel::TheDevice().RefreshCount(), refreshes + 1);
    EXPECT_EQ(mimbrel::TheDevice().Lcd().Get(3, 4), mimbrel::kLcdInk);
    EXPECT_EQ(mimbrel::TheDevice().Lcd().Get(5, 4), mimbrel::kLcdInk);
    EXPECT_EQ(Lcd_GetPixel(5, 4), 0x01) << "the stored byte, not the device colour";
    Lcd_SetPixel(3, 4, 0);
    Lcd_PublishPending();
    EXPECT_EQ(mimbrel::TheDevice().Lcd().Get(3, 4), mimbrel::kLcdPaper);
    Lcd_SetPixel(-1, 0, 0xFF);
    Lcd_SetPixel(0, 160, 0xFF);
    EXPECT_EQ(Lcd_GetPixel(-1, 0), 0);

    Lcd_SetContrast(7);
    Lcd_SetContrast(11);
    EXPECT_EQ(Lcd_GetAppliedContrast(), 7);
    Lcd_PowerOff();
    EXPECT_EQ(Lcd_IsPowered(), 0);
    Lcd_Init();
    EXPECT_EQ(Lcd_IsPowered(), 1);
    EXPECT_EQ(Lcd_GetAppliedContrast(), static_cast<int>(Bios_GetLcdContrast()));
}

TEST_F(LcdLedBacklightTest, PublishingHandsOverOnlyTheChangedStretchesOfEachRow)
{
    // Red marks put on the device behind the store's back: a publish that sent more than the
    // changed stretches of a changed row would paint them over.
    constexpr COLORREF kRed = 0x0000FF;
    const int marks[] = {0, 9, 40, 159};
    for (int y : {10, 11})
        for (int x : marks) SimDevice_LCD_SetPixelIndex(x, y, static_cast<int>(kRed));
    const auto device = [](int x, int y) { return mimbrel::TheDevice().Lcd().Get(x, y); };

    Lcd_SetPixel(10, 10, kInk);
    Lcd_SetPixel(39, 10, kInk);
    Lcd_SetPixel(20, 11, kInk);
    Lcd_SetPixel(20, 11, kPaper);  // changed and changed back before the publish
    Lcd_Refresh();
    EXPECT_EQ(device(10, 10), mimbrel::kLcdInk);
    EXPECT_EQ(device(39, 10), mimbrel::kLcdInk);
    EXPECT_EQ(device(25, 10), mimbrel::kLcdPaper);
    for (int y : {10, 11})
        for (int x : marks) EXPECT_EQ(device(x, y), kRed) << x << "," << y;

    // Nothing changed since: nothing is sent, though the device is refreshed.
    const auto refreshes = mimbrel::TheDevice().RefreshCount();
    SimDevice_LCD_SetPixelIndex(10, 10, static_cast<int>(kRed));
    Lcd_Refresh();
    EXPECT_EQ(device(10, 10), kRed);
    EXPECT_EQ(mimbrel::TheDevice().RefreshCount(), refreshes + 1);
}

TEST_F(LcdLedBacklightTest, TheDeviceShowsTheStoreAfterEveryPublish)
{
    // Random stretches of ink and paper and scattered single pixels, some changed and changed
    // back between publishes; after each publish every device pixel must match the store.
    std::mt19937 random(57);
    std::array<BYTE, kLcdWidth> row{};
    for (int round = 0; round < 40; ++round) {
        for (int strokes = 0; strokes < 12; ++strokes) {
            const int y = static_cast<int>(random() % kLcdHeight);
            const int x = static_cast<int>(random() % kLcdWidth);
            if (random() % 2 == 0) {
                const size_t length = 1 + random() % static_cast<unsigned>(kLcdWidth - x);
                for (size_t i = 0; i < length; ++i) row[i] = random() % 3 == 0 ? kInk : kPaper;
                Lcd_StoreRow(x, y, std::span(row).first(length), random() % 4 == 0);
            } else {
                // A few pixels far apart in one row, the rest of it as shown.
                for (int k = static_cast<int>(random() % 4); k >= 0; --k) {
                    const int at = static_cast<int>(random() % kLcdWidth);
                    Lcd_SetPixel(at, y, Lcd_GetPixel(at, y) != 0 ? kPaper : kInk);
                }
            }
        }
        round % 2 == 0 ? Lcd_Refresh() : Lcd_PublishPending();
        int wrong = 0;
        for (int y = 0; y < kLcdHeight; ++y)
            for (int x = 0; x < kLcdWidth; ++x) {
                const COLORREF expected = Lcd_GetPixel(x, y) != 0 ? mimbrel::kLcdInk : mimbrel::kLcdPaper;
                if (mimbrel::TheDevice().Lcd().Get(x, y) != expected) ++wrong;
            }
        ASSERT_EQ(wrong, 0) << "round " << round;
    }
}

TEST_F(LcdLedBacklightTest, LedSequencesByMode)
{
    Led_Request(kLedGreen, 1, 0);  // steady at once
    EXPECT_EQ(Ticks(3), (std::vector<int>{1, 1, 1}));

    Led_Request(kLedGreen, 2, 3);  // pulse
    EXPECT_EQ(Ticks(5), (std::vector<int>{1, 1, 1, 0, 0}));

    Led_Request(kLedOrange, 1, 2);  // steady after a delay
    EXPECT_EQ(Ticks(4), (std::vector<int>{0, 0, 4, 4}));

    Led_Request(kLedRed, 3, 10);  // blink: 11 ticks lit and 11 dark, until another request
    const std::vector<int> period = Ticks(44);
    for (int i = 0; i < 44; ++i) EXPECT_EQ(period[static_cast<size_t>(i)], (i % 22) < 11 ? 3 : 0) << "tick " << i;

    Led_Request(kLedRed, 3, 10);
    Ticks(4);
    Led_Request(kLedGreen, 0, 0);  // mode 0 stops and leaves the LED as it is
    EXPECT_EQ(Ticks(30), std::vector<int>(30, 3));

    Led_Request(kLedRed, 3, 10);
    Ticks(4);
    Led_Request(kLedRed, 2, 0);  // ends dark at the next tick
    EXPECT_EQ(Ticks(2), (std::vector<int>{0, 0}));
}

TEST_F(LcdLedBacklightTest, ShowRecordsTheColourAndRestoreShowsItAgain)
{
    Led_Show(kLedRed);
    EXPECT_EQ(LedFrame(), 3);
    Led_AllOff();
    EXPECT_EQ(LedFrame(), 0);
    EXPECT_EQ(Led_GetRun().shown, kLedRed);
    Led_Restore();
    EXPECT_EQ(LedFrame(), 3);
    Led_Show(9);
    EXPECT_EQ(LedFrame(), 3) << "above 3 nothing is sent";
}

TEST_F(LcdLedBacklightTest, TheLcdBacklightCountsDownItsTimerAndDarkens)
{
    ASSERT_EQ(Bios_SetBacklightTimer(2), 1);
    ASSERT_EQ(Bios_SetBacklightLevel(2), 1);
    Backlight_RestartLcd();
    EXPECT_EQ(Backlight_GetLcdState().countdown, 200u);
    EXPECT_EQ(Backlight_GetLcdState().brightness, 2);
    for (int i = 0; i < 200; ++i) Backlight_LcdTick();
    EXPECT_EQ(Backlight_GetLcdState().countdown, 0u);
    EXPECT_EQ(Backlight_GetLcdState().lit, 1) << "darkens on the tick after the count reaches 0";
    Backlight_LcdTick();
    EXPECT_EQ(Backlight_GetLcdState().lit, 0);
    EXPECT_EQ(Backlight_GetLcdState().brightness, 0);

    // A timer of 0 never darkens it.
    ASSERT_EQ(Bios_SetBacklightTimer(0), 1);
    Backlight_RestartLcd();
    for (int i = 0; i < 1000; ++i) Backlight_LcdTick();
    EXPECT_EQ(Backlight_GetLcdState().lit, 1);

    // A level of 0 darkens a timed backlight at the next tick.
    ASSERT_EQ(Bios_SetBacklightTimer(5), 1);
    Backlight_RestartLcd();
    ASSERT_EQ(Bios_SetBacklightLevel(0), 1);
    Backlight_LcdTick();
    EXPECT_EQ(Backlight_GetLcdState().lit, 0);
    EXPECT_EQ(Backlight_GetLcdState().countdown, 0u);

    Backlight_SetLcdLevel(5, 4);  // no such level
    EXPECT_EQ(Backlight_GetLcdState().countdown, 0u);
}

TEST_F(LcdLedBacklightTest, TheKeypadBacklightCountsDownWhileItHasALevelAndATimer)
{
    ASSERT_EQ(Bios_SetBacklightTimer(1), 1);
    ASSERT_EQ(Bios_SetBacklightLevel(3), 1);
    EXPECT_EQ(Backlight_RestartKeypad(), 3);
    EXPECT_EQ(Backlight_GetKeypadState().countdown, 100u);
    for (int i = 0; i < 100; ++i) Backlight_KeypadTick();
    EXPECT_EQ(Backlight_GetKeypadState().countdown, 0u);

    Backlight_RestartKeypad();
    ASSERT_EQ(Bios_SetBacklightLevel(0), 1);
    Backlight_KeypadTick();
    EXPECT_EQ(Backlight_GetKeypadState().countdown, 0u);
}

TEST_F(LcdLedBacklightTest, AnEmptyBatteryHoldsBothCountdownsAtZero)
{
    ASSERT_EQ(Bios_SetBacklightTimer(10), 1);
    ASSERT_EQ(Bios_SetBacklightLevel(1), 1);
    Backlight_RestartLcd();
    Backlight_RestartKeypad();
    EmptyBattery();
    Backlight_LcdTick();
    Backlight_KeypadTick();
    EXPECT_EQ(Backlight_GetLcdState().countdown, 0u);
    EXPECT_EQ(Backlight_GetKeypadState().countdown, 0u);
    Backlight_SetLcdLevel(10, 1);
    EXPECT_EQ(Backlight_GetLcdState().countdown, 0u);
}

}  // namespace
