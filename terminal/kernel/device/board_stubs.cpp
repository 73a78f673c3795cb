// The board substitutes: one routine per fixed answer.
#include "terminal/kernel/device/board_stubs.h"

DWORD BoardStubNone() { return 0xFFFFFFFFu; }
int BoardStubFalse() { return 0; }
int BoardStubOk() { return 1; }
void BoardStubEmpty() {}
int BoardStubZero() { return 0; }
int Board_ReadBattery() { return 760; }
