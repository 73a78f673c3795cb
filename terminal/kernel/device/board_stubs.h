// Fixed answers for the board operations that a PC does not have.
#pragma once

#include "platform/types/types.h"

// Nothing received (0xFFFFFFFF): serial byte reads, the radio byte read, the power-on key read.
DWORD BoardStubNone();
// 0: scanner engine pin set-ups, CCD exposure, the factory-test input.
int BoardStubFalse();
// 1: queries and operations that always succeed (SD card present, COM lines and open, decoder slots).
int BoardStubOk();
// Nothing: serial byte writers, USB, channel and power hooks, waits for hardware.
void BoardStubEmpty();
// 0: DC power present, warm-reset input, large-flash option, USB transfer, module firmware answers.
int BoardStubZero();
// The battery voltage reading.
int Board_ReadBattery();
