// The status bar: clock with AM/PM, icons by state, the forced first pass, text lines.
#include <ctime>
#include <string>

#include "display_fixture.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/display/bitmap_draw.h"
#include "terminal/kernel/display/builtin_fonts.h"
#include "terminal/kernel/display/status_icons.h"

namespace {

// Reads the status bar back from its pixel strip, matching text cells against the English font and
// icons against their bitmaps. The fixture installs a clock source that returns the two values
// below, so a test sets a time, calls a drawing routine or StatusBar_Task, and then looks at the
// strip. Where the LCD matters too, the test also reads screen row 9, which shows the strip
// inverted. Both values are shared by the whole file, and SetUp puts them back to 00:00.
int clockHour = 0;
int clockMinute = 0;

std::tm FixedTime()
{
    std::tm t{};
    // tm counts years from 1900 and months from 0, so 124, 4 and 2 give 2 May 2024. Fields not set
    // here stay zero.
    t.tm_year = 124;
    t.tm_mon = 4;
    t.tm_mday = 2;
    t.tm_hour = clockHour;
    t.tm_min = clockMinute;
    return t;
}

class StatusBarTest : public DisplayTest {
protected:
    void SetUp() override
    {
        // Source and time are set before the base SetUp, so a clock read during it already gets
        // 00:00 and not the host's time.
        Clock_SetSource(FixedTime);
        SetTime(0, 0);
        DisplayTest::SetUp();
    }
    void TearDown() override
    {
        Clock_SetSource(nullptr);
        DisplayTest::TearDown();
    }

    static void SetTime(int hour, int minute)
    {
        clockHour = hour;
        clockMinute = minute;
    }

    // The strip holds one value per pixel, row after row, kLcdWidth to a row; any value but zero
    // is ink.
    static bool StripInk(int x, int y) { return StatusBar_GetStrip()[static_cast<size_t>(y * kLcdWidth + x)] != 0; }

    // The strip's cells of 8 pixels from x, read back against the English glyphs.
    static std::string StripText(int x, int cells)
    {
        std::string text;
        for (int cell = 0; cell < cells; ++cell) {
            // A cell that matches no glyph reads as '?', and so does a real question mark. The
            // search stops at the first match, so of two codes with equal glyphs the lower one is
            // reported.
            char found = '?';
            for (int code = 0x20; code < 0x7F && found == '?'; ++code) {
                GLYPH glyph;
                if (!Font_GlyphInImage(BuiltinFont_English(), code, false, glyph)) continue;
                bool same = true;
                // A glyph is stored by columns, two bytes to a column with the top pixel in bit 0.
                // Column 3, row 10 is therefore bit 2 of bits[7].
                for (int column = 0; column < 8 && same; ++column)
                    for (int row = 0; row < 16 && same; ++row)
                        same = StripInk(x + cell * 8 + column, row) == (((glyph.bits[column * 2 + row / 8] >> (row % 8)) & 1) != 0);
                if (same) found = static_cast<char>(code);
            }
            text.push_back(found);
        }
        return text;
    }

    // Paper has to match as well as ink, so remains of an earlier icon inside the box fail the
    // comparison. An image that cannot be read counts as not shown.
    static bool StripShowsIcon(int x, StatusIcon icon)
    {
        BMP_VIEW view;
        if (!Bmp_Read(StatusIcon_Image(icon), view)) return false;
        for (int row = 0; row < view.height; ++row)
            for (int column = 0; column < view.width; ++column)
                if (StripInk(x + column, row) != (Bmp_PixelColour(view, column, row) != 0)) return false;
        return true;
    }

    // The right edge is exclusive: 56 to 64 tests columns 56 to 63, one 8-pixel icon.
    static bool StripBlank(int left, int right)
    {
        for (int y = 0; y < kStatusBarHeight; ++y)
            for (int x = left; x < right; ++x)
                if (StripInk(x, y)) return false;
        return true;
    }
};

TEST_F(StatusBarTest, TheClockShowsHoursAndMinutesWithAmOrPmInTwelveHourFormat)
{
    struct Case {
        int hour, minute, format;
        const char* text;
        int icon;  // 0 none, 1 AM, 2 PM
    };
    // Hour 0 stays 00 with AM and hour 12 is PM, while 13 becomes 01. The 24-hour rows come last,
    // so their blank check at 56 also proves that the AM icon of 11:59 was erased.
    const Case cases[] = {
        {0, 5, 0, "00:05", 1}, {13, 7, 0, "01:07", 2}, {12, 30, 0, "12:30", 2},
        {11, 59, 0, "11:59", 1}, {13, 7, 1, "13:07", 0}, {9, 0, 1, "09:00", 0},
    };
    for (const Case& c : cases) {
        SetTime(c.hour, c.minute);
        StatusBar_ShowClock(c.format, 1);
        EXPECT_EQ(StripText(64, 5), c.text) << c.hour << ":" << c.minute;
        if (c.icon == 0) EXPECT_TRUE(StripBlank(56, 64));
        else EXPECT_TRUE(StripShowsIcon(56, c.icon == 1 ? StatusIcon::kAm : StatusIcon::kPm)) << c.text;
    }
    // A copy, not a reference, or the strip would be compared with itself.
    const StatusStrip before = StatusBar_GetStrip();
    StatusBar_ShowClock(2, 1);
    EXPECT_EQ(StatusBar_GetStrip(), before) << "formats other than 0 and 1 change nothing";
    // On the LCD the strip is inverted: the clock's ink is light on the dark bar.
    EXPECT_TRUE(DeviceInk(0, 144));
    // The clock starts at pixel 64, which is text column 8, and the bar starts at pixel row 144,
    // which is text row 9. The time is the one left by the last case.
    EXPECT_EQ(ScreenRows()[9].substr(8, 5), "09:00");
}

TEST_F(StatusBarTest, IconsFollowTheirStateAndOutOfRangeStatesChangeNothing)
{
    StatusBar_ShowBattery(2, 0);
    EXPECT_TRUE(StripShowsIcon(144, StatusIcon::kBattery2));
    StatusBar_ShowBattery(7, 0);
    EXPECT_TRUE(StripShowsIcon(144, StatusIcon::kBattery2));
    // Unlike 7, which leaves the old icon, 5 is a valid state that clears the icon's place.
    StatusBar_ShowBattery(5, 0);
    EXPECT_TRUE(StripBlank(144, 160));
    StatusBar_ShowAlpha(2, 0);
    EXPECT_TRUE(StripShowsIcon(0, StatusIcon::kUpper));
    StatusBar_ShowFn(1, 0);
    EXPECT_TRUE(StripShowsIcon(16, StatusIcon::kFn));
    StatusBar_ShowFn(0, 0);
    EXPECT_TRUE(StripBlank(16, 32));

    // The marked radio icon names the remote port's interface.
    StatusBar_ShowWifi(2, 0);
    EXPECT_TRUE(StripShowsIcon(112, StatusIcon::kWifiLinked));
    PORT_SETTING port{};
    // The whole setting is read first, so that the interface is the one field that differs when it
    // is written back.
    Bios_GetPort(&port, 0);
    port.interface = 3;
    ASSERT_EQ(Bios_SetPort(&port, 0), 1);
    StatusBar_ShowBt(1, 0);
    EXPECT_TRUE(StripShowsIcon(128, StatusIcon::kBtOnMarked));
    StatusBar_ShowWifi(1, 0);
    EXPECT_TRUE(StripShowsIcon(112, StatusIcon::kWifiOn));
}

TEST_F(StatusBarTest, TheFirstPassDrawsEverythingAndLaterPassesOnlyChanges)
{
    SetTime(14, 20);
    Battery_Reset();
    for (int i = 0; i < 30; ++i) Battery_Poll();  // settles at 3
    StatusBar_Task();
    EXPECT_EQ(StripText(64, 5), "02:20");
    EXPECT_TRUE(StripShowsIcon(56, StatusIcon::kPm));
    EXPECT_TRUE(StripShowsIcon(0, StatusIcon::kNumeric));
    EXPECT_TRUE(StripShowsIcon(144, StatusIcon::kBattery3));
    EXPECT_EQ(ScreenRows()[9].substr(8, 5), "02:20");

    // Minute and format change together, so one pass must redraw the digits and also remove the PM
    // icon.
    SetTime(14, 21);
    ASSERT_EQ(Bios_SetTimeFormat(1), 1);
    StatusBar_Task();
    EXPECT_EQ(StripText(64, 5), "14:21");
    EXPECT_TRUE(StripBlank(56, 64));
    EXPECT_EQ(ScreenRows()[9].substr(8, 5), "14:21");

    ASSERT_EQ(Bios_SetStatusBar(0), 1);
    // The time moves on so that a pass which still drew would show 15:00.
    SetTime(15, 0);
    StatusBar_Task();
    EXPECT_EQ(StripText(64, 5), "14:21") << "nothing while the status bar is off";
}

TEST_F(StatusBarTest, TextLinesStartWithABlankCellAndAreCutToTwentyCells)
{
    // These 19 characters and the leading blank fill the 20 cells exactly; of the 36 below, the
    // first 19 remain, up to I.
    StatusBar_ShowText("2024/05/02 10:11:12", 1);
    EXPECT_EQ(StripText(0, 20), " 2024/05/02 10:11:12");
    StatusBar_ShowText("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1);
    EXPECT_EQ(StripText(0, 20), " 0123456789ABCDEFGHI");
    EXPECT_EQ(ScreenRows()[9], " 0123456789ABCDEFGHI");
}

}  // namespace
