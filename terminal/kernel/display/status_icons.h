// The status bar's icons as 1-bit BMP file images (black pixels are the icon).
#pragma once

#include <span>

#include "platform/types/types.h"

enum class StatusIcon {
    kNumeric, kLower, kUpper, kFn, kAm, kPm,
    kWifiOn, kWifiLinked, kWifiOnMarked, kWifiLinkedMarked,
    kBtOn, kBtLinked, kBtOnMarked, kBtLinkedMarked,
    kBattery0, kBattery1, kBattery2, kBattery3, kBatteryPlug,
};

std::span<const BYTE> StatusIcon_Image(StatusIcon icon);
