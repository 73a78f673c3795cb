// The device window's PC serial port (COM1..COM4 are /dev/ttyS0..3).
#pragma once

#include <cstddef>

namespace mimbrel {

// 1 when port n (1..4) is open at 115200 8N1 with reads that return at once; 0 otherwise,
// after telling the user why.
int OpenComPort(int n);
// Bytes written or read; 0 on failure or without an open port.
unsigned long WriteComPort(const unsigned char* data, unsigned long n);
unsigned long ReadComPort(unsigned char* data, unsigned long n);
void CloseComPort();

}  // namespace mimbrel
