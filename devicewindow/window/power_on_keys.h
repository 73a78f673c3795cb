// The keys the device window can hold down while Power is pressed, offered on Power's right-click menu.
#pragma once

#include <span>
#include <string_view>

#include "devicewindow/device/key_table.h"

namespace mimbrel {

struct PowerOnHold {
    std::string_view label;  // the menu entry
    ScanKeyMask keys;        // the key scan word of the keys held
};

// The terminal's service key combinations, each as one menu entry.
std::span<const PowerOnHold> PowerOnHolds();

}  // namespace mimbrel
