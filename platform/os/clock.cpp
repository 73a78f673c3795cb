// Monotonic millisecond tick count and sleeps, over std::chrono's steady clock.
#include "platform/os/clock.h"

#include <chrono>
#include <thread>

namespace os {

std::uint32_t TickCountMs()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(std::uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace os
