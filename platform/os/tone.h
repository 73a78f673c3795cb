// The PC speaker's tone for the terminal's beeper; silent on a machine without one.
#pragma once

#include <cstdint>

namespace os {

// Starts a tone of the given frequency until StopTone; does nothing where no speaker can be driven.
void StartTone(std::uint32_t hz);
void StopTone();

}  // namespace os
