// The keypad's keys and the key scan word each one pushes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mimbrel {

using ScanKeyMask = std::uint32_t;
inline constexpr ScanKeyMask kNoKey = 0xFFFFFFFFu;

enum class DeviceKey {
    Up, Down, Right, Left, Esc, Ent, Fn, Bs,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Alpha, Point, P1, P2, P3,
};

// Every bit set but the key's own.
ScanKeyMask MaskOfKey(DeviceKey key);

// Key names as scripts write them: ENT ESC BS UP DOWN LEFT RIGHT FN P1 P2 P3 0-9 . ALPHA.
std::optional<DeviceKey> KeyFromName(std::string_view name);

}  // namespace mimbrel
