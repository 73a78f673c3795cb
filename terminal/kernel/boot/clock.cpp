// The clock over the PC's local time, the clock text and its validation.
#include "terminal/kernel/boot/clock.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"

namespace {

constexpr size_t kClockTextLength = 14;

std::atomic<ClockSource> clockSource{nullptr};
std::mutex lastSetMutex;
CLOCK_SET_VALUES lastSet;

void ResetClock()
{
    std::lock_guard lock(lastSetMutex);
    lastSet = CLOCK_SET_VALUES{};
}


std::tm Now()
{
    // The pointer is loaded once, so a source removed by another thread between the test and the
    // call can't lead to a null call.
    if (ClockSource source = clockSource.load()) return source();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Lets callers pass nullptr for values they don't need, as Clock_GetDateTimeMdy does for the
// weekday.
void Put(int* out, int value)
{
    if (out) *out = value;
}

// tm_year counts from 1900, so 2024 is 124 there and 24 here.
int YearSince2000(const std::tm& t) { return t.tm_year - 100; }

int TwoDigits(const char* text)
{
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

void Clock_SetSource(ClockSource source)
{
    clockSource.store(source);
}

// All three values come from one reading of the clock. Separate calls of ClockGetHour and
// ClockGetMinute can straddle a change: 10 read at 10:59:59 and then 0 a second later would look
// like 10:00.
void ClockGetTime(int* hour, int* minute, int* second)
{
    const std::tm t = Now();
    Put(hour, t.tm_hour);
    Put(minute, t.tm_min);
    Put(second, t.tm_sec);
}

void ClockGetDate(int* year, int* month, int* day, int* weekday)
{
    const std::tm t = Now();
    Put(year, YearSince2000(t));
    Put(month, t.tm_mon + 1);
    Put(day, t.tm_mday);
    Put(weekday, t.tm_wday - 1);
}

void Clock_GetDateTime(int* year, int* month, int* day, int* weekday, int* hour, int* minute, int* second)
{
    const std::tm t = Now();
    Put(year, YearSince2000(t));
    Put(month, t.tm_mon + 1);
    Put(day, t.tm_mday);
    Put(weekday, t.tm_wday - 1);
    Put(hour, t.tm_hour);
    Put(minute, t.tm_min);
    Put(second, t.tm_sec);
}

void Clock_GetDateTimeMdy(int* month, int* day, int* year, int* hour, int* minute, int* second)
{
    Clock_GetDateTime(year, month, day, nullptr, hour, minute, second);
}

int ClockGetYear() { return YearSince2000(Now()); }
int ClockGetMonth() { return Now().tm_mon + 1; }
int ClockGetDay() { return Now().tm_mday; }
int ClockGetHour() { return Now().tm_hour; }
int ClockGetMinute() { return Now().tm_min; }
int ClockGetSecond() { return Now().tm_sec; }

// Only records the values; the getters go on reading Now(), so they don't show the time set here.
void Clock_Set(int year, int month, int day, int dayOfWeek, int hour, int minute, int second)
{
    std::lock_guard lock(lastSetMutex);
    lastSet = {year, month, day, dayOfWeek, hour, minute, second};
}

CLOCK_SET_VALUES Clock_GetLastSet()
{
    std::lock_guard lock(lastSetMutex);
    return lastSet;
}

int DayOfWeekFromDate(int year, int month, int day)
{
    int m = month;
    int y = year;
    // Counts months from March, so January and February become months 11 and 12 of the year before
    // and a leap day falls at the end of its year.
    if (m < 3) {
        m += 10;
        y -= 1;
    } else {
        m -= 2;
    }
    // y / 4 is taken to the next lower integer (y is -1 in January and February 2000).
    const int quarter = y >= 0 ? y / 4 : -((-y + 3) / 4);
    // For 29 February 2024, m is 12 and y is 23: 29 + 31 + 23 + 5 = 88, and 88 % 7 = 4, Thursday.
    // For 1 January 2000, y and quarter are both -1: 1 + 28 - 1 - 1 = 27 gives 6, Saturday; a
    // quarter of 0 would give Sunday. The second % 7 keeps a negative sum within 0 to 6.
    const int w = ((day + (26 * m - 2) / 10 + y + quarter + y / 400 - y / 100) % 7 + 7) % 7;
    return w == 0 ? 7 : w;
}

int Kernel_DayOfWeek()
{
    const std::tm t = Now();
    return DayOfWeekFromDate(YearSince2000(t), t.tm_mon + 1, t.tm_mday);
}

int Kernel_get_time(char* text)
{
    if (!text) return 0;
    const std::tm t = Now();
    char digits[64] = {};
    std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", YearSince2000(t) + 2000, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    // Copies exactly 14 characters whatever the formatted length, so at most 15 bytes of the
    // caller's buffer are written.
    std::memcpy(text, digits, kClockTextLength);
    text[kClockTextLength] = 0;
    return 1;
}

int Kernel_set_time(const char* text)
{
    if (!text) return 0;
    // Looks at no more than 15 characters: a longer text counts as 15 and is refused without a
    // search for its end.
    const size_t length = strnlen(text, kClockTextLength + 1);
    if (length != kClockTextLength) return 0;
    // TwoDigits does no checking, so every character must be known to be a digit first. That also
    // rules out negative values, which is why the hour, minute and second need only upper limits
    // below.
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
    }
    const int year = TwoDigits(text) * 100 + TwoDigits(text + 2);
    const int month = TwoDigits(text + 4);
    const int day = TwoDigits(text + 6);
    const int hour = TwoDigits(text + 8);
    const int minute = TwoDigits(text + 10);
    const int second = TwoDigits(text + 12);
    if (year < 2000 || year > 2099 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
        minute > 59 || second > 59)
        return 0;
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30) return 0;
    // Division by 4 is enough within 2000 to 2099, as 2000 is a leap year: 29 February passes for
    // 2024 and is refused for 2023.
    if (month == 2 && day > (year % 4 == 0 ? 29 : 28)) return 0;
    // The day of week of the date being set, not of today.
    const int dayOfWeek = DayOfWeekFromDate(year - 2000, month, day);
    Clock_Set(year - 2000, month, day, dayOfWeek, hour, minute, second);
    return 1;
}

// Clears only the recorded values; a source given to Clock_SetSource stays in place.
void Clock_ResetGlobals()
{
    ResetClock();
}
