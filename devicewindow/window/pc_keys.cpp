// The table of PC keys that press keypad keys.
#include "devicewindow/window/pc_keys.h"

#include <array>
#include <utility>

#include <Qt>

namespace mimbrel {

// Finds the keypad key for a Qt key code by a linear search of a static table. Return and the
// number pad's Enter both give Ent; Fn and Alpha have no PC key. A code that is not listed gives
// nullopt, so the caller can pass the event on.
std::optional<DeviceKey> KeypadKeyOfPcKey(int qtKey)
{
    // The size must equal the number of rows: a larger one would compile and leave pairs with key
    // code 0 at the end.
    static constexpr std::array<std::pair<int, DeviceKey>, 22> kPcKeys{{
        {Qt::Key_Return, DeviceKey::Ent}, {Qt::Key_Enter, DeviceKey::Ent},
        {Qt::Key_Escape, DeviceKey::Esc}, {Qt::Key_Backspace, DeviceKey::Bs},
        {Qt::Key_Up, DeviceKey::Up},       {Qt::Key_Down, DeviceKey::Down},
        {Qt::Key_Left, DeviceKey::Left},   {Qt::Key_Right, DeviceKey::Right},
        {Qt::Key_0, DeviceKey::Digit0},    {Qt::Key_1, DeviceKey::Digit1},
        {Qt::Key_2, DeviceKey::Digit2},    {Qt::Key_3, DeviceKey::Digit3},
        {Qt::Key_4, DeviceKey::Digit4},    {Qt::Key_5, DeviceKey::Digit5},
        {Qt::Key_6, DeviceKey::Digit6},    {Qt::Key_7, DeviceKey::Digit7},
        {Qt::Key_8, DeviceKey::Digit8},    {Qt::Key_9, DeviceKey::Digit9},
        {Qt::Key_Period, DeviceKey::Point}, {Qt::Key_F1, DeviceKey::P1},
        {Qt::Key_F2, DeviceKey::P2},       {Qt::Key_F3, DeviceKey::P3},
    }};
    for (const auto& [pc, key] : kPcKeys) {
        if (pc == qtKey) return key;
    }
    return std::nullopt;
}

}  // namespace mimbrel
