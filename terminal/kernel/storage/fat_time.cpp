// FAT time stamps: the clock's local time packed as the FAT module's entries store it.
#include "terminal/kernel/storage/fat_time.h"

#include "terminal/kernel/boot/clock.h"

namespace {

// The clock counts years from 2000, FAT from 1980.
constexpr int kClockToFatYears = 20;

}  // namespace

DWORD Fat_GetTimestamp()
{
    int year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0, second = 0;
    Clock_GetDateTime(&year, &month, &day, &weekday, &hour, &minute, &second);
    const auto field = [](int value, int bits) { return static_cast<DWORD>(value) & ((1u << bits) - 1); };
    return field(year + kClockToFatYears, 7) << 25 | field(month, 4) << 21 | field(day, 5) << 16 |
           field(hour, 5) << 11 | field(minute, 6) << 5 | field(second / 2, 5);
}

WORD Fat_PackDate(int year, int month, int day)
{
    return static_cast<WORD>((((year - 60) << 9) & 0xFE00) + (month & 15) * 32 + (day & 31));
}

WORD Fat_PackTime(int hour, int minute, int second)
{
    return static_cast<WORD>(hour * 2048 + (minute & 63) * 32 + ((second / 2) & 31));
}
