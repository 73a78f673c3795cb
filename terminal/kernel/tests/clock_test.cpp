// The clock: text format, date validation, day of week, the PC time never set.
#include <cstring>
#include <ctime>

#include "terminal/kernel/boot/clock.h"
#include "kernel_globals_fixture.h"

namespace {

// Stands in for the real time source, so expected values can be literals. The tm fields count
// years from 1900 and months from 0: 126 and 2 give March 2026. tm_wday is set by hand to match
// the date.
std::tm FixedTime()
{
    std::tm t{};
    t.tm_year = 126;  // 2026
    t.tm_mon = 2;     // March
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    t.tm_wday = 6;  // Saturday
    return t;
}

// The source set by Clock_SetSource outlives a test, so TearDown clears it before the base class
// runs; otherwise the fixed time would carry over into later tests.
class ClockTest : public KernelGlobals {
protected:
    void TearDown() override
    {
        Clock_SetSource(nullptr);
        KernelGlobals::TearDown();
    }
};

TEST_F(ClockTest, ClockTextAndValuesOfAFixedTime)
{
    Clock_SetSource(FixedTime);
    char text[15];
    // Filling all 15 bytes first means the string comparison also proves that the terminator is
    // written after the 14 digits.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(Kernel_get_time(text), 1);
    EXPECT_STREQ(text, "20260307090503");

    // No clock value can be -9, so an out-argument that is left unwritten shows up in the
    // comparison.
    int y = -9, mo = -9, d = -9, wd = -9, h = -9, mi = -9, s = -9;
    Clock_GetDateTime(&y, &mo, &d, &wd, &h, &mi, &s);
    // The weekday here counts from Monday as 0, so Saturday is 5, whereas Kernel_DayOfWeek below
    // counts from Monday as 1 and gives 6 for the same day.
    EXPECT_EQ((std::array{y, mo, d, wd, h, mi, s}), (std::array{26, 3, 7, 5, 9, 5, 3}));
    Clock_GetDateTimeMdy(&mo, &d, &y, &h, &mi, &s);
    EXPECT_EQ((std::array{mo, d, y, h, mi, s}), (std::array{3, 7, 26, 9, 5, 3}));
    ClockGetTime(&h, nullptr, &s);  // an absent out-argument is skipped
    EXPECT_EQ(h, 9);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(ClockGetYear(), 26);
    EXPECT_EQ(Kernel_DayOfWeek(), 6);
}

TEST_F(ClockTest, DayOfWeekFromDate)
{
    struct Case {
        int y, m, d, expected;
    };
    const Case cases[] = {
        {26, 1, 1, 4},   // Thursday
        {26, 3, 7, 6},   // Saturday
        {26, 3, 8, 7},   // Sunday
        {0, 3, 1, 3},    // 1 March 2000, a Wednesday
        {24, 2, 29, 4},  // Thursday
        {99, 12, 31, 4}, // 31 December 2099, a Thursday
    };
    for (const Case& c : cases) EXPECT_EQ(DayOfWeekFromDate(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

TEST_F(ClockTest, SetTimeValidatesTheText)
{
    struct Case {
        const char* text;
        int expected;
    };
    // The cases sit on both sides of each limit: 29 February in 2024 and 2023, 13 and 15
    // characters instead of 14, 30 and 31 April, and the years 1999 and 2100 just outside the
    // accepted century.
    const Case cases[] = {
        {"20240229120000", 1}, {"20230229120000", 0}, {"2024022912000", 0},  {"202402291200000", 0},
        {"20240230120000", 0}, {"20240431000000", 0}, {"20240430235959", 1}, {"19991231000000", 0},
        {"21000101000000", 0}, {"20241301000000", 0}, {"20241200000000", 0}, {"20240101240000", 0},
        {"20240101006000", 0}, {"20240101000060", 0}, {"2024010100000a", 0}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Kernel_set_time(c.text), c.expected) << c.text;
    EXPECT_EQ(Kernel_set_time(nullptr), 0);
}

TEST_F(ClockTest, SetTimeHandsTheDatesOwnDayOfWeekAndLeavesThePcTime)
{
    Clock_SetSource(FixedTime);
    ASSERT_EQ(Kernel_set_time("20260101080910"), 1);
    const CLOCK_SET_VALUES set = Clock_GetLastSet();
    EXPECT_EQ(set.year, 26);
    EXPECT_EQ(set.month, 1);
    EXPECT_EQ(set.day, 1);
    EXPECT_EQ(set.dayOfWeek, 4);  // Thursday, not today's Saturday
    EXPECT_EQ(set.hour, 8);
    char text[15];
    Kernel_get_time(text);
    EXPECT_STREQ(text, "20260307090503");
}

}  // namespace
