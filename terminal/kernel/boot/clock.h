// The terminal's clock: the PC's local time; setting it is validated but never reaches the PC.
#pragma once

#include <ctime>

// Years are counted from 2000; the calendar weekday is the standard library's minus one
// (Sunday -1, Monday 0, ..., Saturday 5); the kernel's day of week is Monday 1 ... Sunday 7.
void ClockGetTime(int* hour, int* minute, int* second);
void ClockGetDate(int* year, int* month, int* day, int* weekday);
void Clock_GetDateTime(int* year, int* month, int* day, int* weekday, int* hour, int* minute, int* second);
void Clock_GetDateTimeMdy(int* month, int* day, int* year, int* hour, int* minute, int* second);
int ClockGetYear();
int ClockGetMonth();
int ClockGetDay();
int ClockGetHour();
int ClockGetMinute();
int ClockGetSecond();

// The board clock's setter: accepts the seven values; the simulated board keeps no clock of its own.
void Clock_Set(int year, int month, int day, int dayOfWeek, int hour, int minute, int second);

// Day of week 1..7 for a date from 1 March 2000 to 31 December 2099 (year since 2000).
int DayOfWeekFromDate(int year, int month, int day);
int Kernel_DayOfWeek();
// Writes today's clock text YYYYMMDDhhmmss into a buffer of at least 15 bytes.
int Kernel_get_time(char* text);
// Validates a 14-digit clock text and sets the clock: 1, or 0 when refused.
int Kernel_set_time(const char* text);

// The last values handed to Clock_Set (zero before any), for the date and time screens and tests.
struct CLOCK_SET_VALUES {
    int year = 0;
    int month = 0;
    int day = 0;
    int dayOfWeek = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
CLOCK_SET_VALUES Clock_GetLastSet();

// Where the local time comes from; nullptr restores the PC's local time (tests set a fixed time).
using ClockSource = std::tm (*)();
void Clock_SetSource(ClockSource source);
