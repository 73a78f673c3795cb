// Monotonic millisecond tick count and sleeps for the terminal's timers and delays.
#pragma once

#include <cstdint>

namespace os {

// Milliseconds since an arbitrary fixed point; wraps like a 32-bit tick counter.
std::uint32_t TickCountMs();

void SleepMs(std::uint32_t ms);

}  // namespace os
