// A serial line set to raw 8N1 bytes at a given speed, the way both ends of the PC link use it.
#pragma once

namespace platform {

// Raw mode, 8 data bits, no parity, one stop bit, no flow control, reads that never block; the
// speed is one of 4800..115200 (any other falls back to 115200). False when the device refuses.
bool SetLineRaw(int fd, long baud);

}  // namespace platform
