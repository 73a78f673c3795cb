// The PC keyboard on the keypad: which terminal key a PC key presses.
#pragma once

#include <optional>

#include "devicewindow/device/key_table.h"

namespace mimbrel {

// Enter ENT, Esc ESC, Backspace BS, the arrows, digits, '.', F1-F3 P1-P3; nothing for others.
std::optional<DeviceKey> KeypadKeyOfPcKey(int qtKey);

}  // namespace mimbrel
