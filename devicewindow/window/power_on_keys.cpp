// The service key combinations that the terminal reads at power-on, as Power's menu offers them.
#include "devicewindow/window/power_on_keys.h"

#include <array>

namespace mimbrel {
namespace {

ScanKeyMask Held(DeviceKey first, DeviceKey second) { return ~(~MaskOfKey(first) | ~MaskOfKey(second)); }

}  // namespace

std::span<const PowerOnHold> PowerOnHolds()
{
    // The runtime decides what each combination starts; the labels say what it does today.
    static const std::array<PowerOnHold, 6> kHolds{{
        {"Power on holding FN + 1 (system menu)", Held(DeviceKey::Fn, DeviceKey::Digit1)},
        {"Power on holding FN + 2 (supervisor menu)", Held(DeviceKey::Fn, DeviceKey::Digit2)},
        {"Power on holding FN + BS (factory settings)", Held(DeviceKey::Fn, DeviceKey::Bs)},
        {"Power on holding FN + 7 (run-in test)", Held(DeviceKey::Fn, DeviceKey::Digit7)},
        {"Power on holding FN + 8 (inspection)", Held(DeviceKey::Fn, DeviceKey::Digit8)},
        {"Power on holding FN + 0", Held(DeviceKey::Fn, DeviceKey::Digit0)},
    }};
    return kHolds;
}

}  // namespace mimbrel
