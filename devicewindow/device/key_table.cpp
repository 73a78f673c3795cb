// The keypad's keys: the bit each one clears in the key scan word, and their script names.
#include "devicewindow/device/key_table.h"

#include <array>
#include <utility>

namespace mimbrel {
namespace {

// One table ties each key to its scan bit and script name, and both lookups walk it from the top.
// MaskOfKey turns a key into the active-low word the ring carries, while KeyFromName turns script
// text into a key. The bits must stay distinct and below 32, or two keys would push the same word
// or the shift would be undefined.
struct KeyRow {
    DeviceKey key;
    int bit;
    std::string_view name;
};

constexpr std::array<KeyRow, 23> kKeys{{
    {DeviceKey::Up, 12, "UP"},        {DeviceKey::Down, 20, "DOWN"},
    {DeviceKey::Right, 21, "RIGHT"},  {DeviceKey::Left, 13, "LEFT"},
    {DeviceKey::Esc, 22, "ESC"},      {DeviceKey::Ent, 14, "ENT"},
    {DeviceKey::Fn, 6, "FN"},         {DeviceKey::Bs, 0, "BS"},
    {DeviceKey::Digit1, 8, "1"},      {DeviceKey::Digit2, 16, "2"},
    {DeviceKey::Digit3, 24, "3"},     {DeviceKey::Digit4, 9, "4"},
    {DeviceKey::Digit5, 17, "5"},     {DeviceKey::Digit6, 25, "6"},
    {DeviceKey::Digit7, 10, "7"},     {DeviceKey::Digit8, 18, "8"},
    {DeviceKey::Digit9, 26, "9"},     {DeviceKey::Digit0, 19, "0"},
    {DeviceKey::Alpha, 3, "ALPHA"},   {DeviceKey::Point, 27, "."},
    {DeviceKey::P1, 28, "P1"},        {DeviceKey::P2, 29, "P2"},
    {DeviceKey::P3, 30, "P3"},
}};

}  // namespace

ScanKeyMask MaskOfKey(DeviceKey key)
{
    for (const KeyRow& row : kKeys) {
        // ENT has bit 14, so its mask is 0xFFFFBFFF.
        if (row.key == key) return ~(ScanKeyMask{1} << row.bit);
    }
    return kNoKey;
}

std::optional<DeviceKey> KeyFromName(std::string_view name)
{
    for (const KeyRow& row : kKeys) {
        // The match is exact and case-sensitive: "ent" gives nullopt.
        if (row.name == name) return row.key;
    }
    return std::nullopt;
}

}  // namespace mimbrel
