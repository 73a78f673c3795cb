// The window's buttons: control id, tooltip, skin strip, the key it presses and where it sits.
#pragma once

#include <optional>
#include <span>

#include <QPoint>
#include <QSize>

#include "devicewindow/device/key_table.h"

namespace mimbrel {

enum class ButtonRole { Key, Scan, Power, Close };

struct KeyButtonRow {
    int controlId = 0;
    const char* caption = "";  // drawn on the skin
    const char* toolTip = "";
    unsigned bitmapId = 0;
    ButtonRole role = ButtonRole::Key;
    std::optional<DeviceKey> key;  // for ButtonRole::Key
    QPoint position;               // top-left in the body
};

// In the order the window gives them their skins.
std::span<const KeyButtonRow> KeyButtons();
const KeyButtonRow* KeyButtonOfControl(int controlId);

inline constexpr int kCloseControl = 2;
inline constexpr int kScanControl = 12000;
inline constexpr int kPowerControl = 12024;
inline constexpr int kLcdControl = 12025;
inline constexpr int kFirstLedControl = 12036;  // 12036 left, 12037 middle, 12038 right
inline constexpr unsigned kFirstLedBitmap = 12039;
inline constexpr unsigned kBodyBitmap = 12004;
inline constexpr unsigned kIconBitmap = 12030;
inline constexpr int kEditorControl = 12039;

// Where the LCD and the LEDs sit in the body.
inline constexpr QPoint kLcdPosition{33, 36};
inline constexpr QSize kLcdSize{160, 160};
QPoint LedPosition(int which);  // which 1..3
// The Editor button, below the keypad.
inline constexpr QPoint kEditorPosition{83, 508};
inline constexpr QSize kEditorSize{60, 18};

}  // namespace mimbrel
