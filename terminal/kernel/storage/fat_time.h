// FAT time stamps from the terminal's clock, and the date and time packers of the remote link.
#pragma once

#include "platform/types/types.h"

// Bits 25-31 years since 1980, 21-24 month, 16-20 day, 11-15 hour, 5-10 minute, 0-4 seconds / 2.
DWORD Fat_GetTimestamp();
// A four-digit year, month and day as a FAT date word.
WORD Fat_PackDate(int year, int month, int day);
WORD Fat_PackTime(int hour, int minute, int second);
