// The runtime's start: fnTervane, the start-up sequence, the boot task set and what start-up records.
#pragma once

#include "platform/types/types.h"

int Kernel_Start(const char* path);
void Boot_InitDevices();
void Boot_InitFileSystem();
void Task_CreateBootSet(const char* path);

// The program path handed to fnTervane, at most 255 characters.
const char* Boot_GetStartPath();
int Boot_OsStarted();
// The keys held at power-on; 0xFFFFFFFF when none.
DWORD Boot_GetPowerOnKeyMask();
// When 1 at start, the file system start formats all three drives (set by the flash layer).
int Boot_GetFormatAllFlag();
void Boot_SetFormatAllFlag(int on);

// The E: card as device start-up found it.
struct SD_CARD_INFO {
    DWORD sizeKb = 0;
    DWORD sectorCount = 0;
    DWORD sectorSize = 0;
};
SD_CARD_INFO Boot_GetSdCardInfo();

// Whether start-up writes its console messages ("FS Init!!", formatted drives) to stdout; off
// unless a verbose option asks for them. Not reset with the other records.
void Boot_SetConsoleEcho(bool on);

// For tests: each named step of the start-up as it begins (nullptr: none).
using BootStepObserver = void (*)(const char* step);
void Boot_SetStepObserver(BootStepObserver observer);
