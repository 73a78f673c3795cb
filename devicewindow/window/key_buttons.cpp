// The button table of the device window and the layout of the body.
#include "devicewindow/window/key_buttons.h"

#include <array>

namespace mimbrel {
namespace {

using K = DeviceKey;
// Holds the window's 26 buttons as constant rows that callers walk in order or look up by control
// id. The keypad rows and the close button are joined into kAll, and callers get a view of it or a
// pointer into it, which stays valid while the program runs.
constexpr ButtonRole kKey = ButtonRole::Key;

// Control ids, bitmap ids and row order do not run in step: control 12004 is the second row and
// has bitmap 12006, while 12019 has 12025. Find a row by its controlId, not by arithmetic. The key
// is empty for Scan and Power, whose role decides what a click does.
const std::array<KeyButtonRow, 25> kButtons{{
    {12000, "SCAN", "Scan Key", 12005, ButtonRole::Scan, std::nullopt, {89, 256}},
    {12004, "\u25B2", "Up Key", 12006, kKey, K::Up, {85, 229}},
    {12002, "\u25BC", "Down Key", 12007, kKey, K::Down, {85, 307}},
    {12001, "\u25B6", "Right Key", 12008, kKey, K::Right, {141, 251}},
    {12003, "\u25C0", "Left Key", 12009, kKey, K::Left, {61, 251}},
    {12006, "ESC", "ESC Key", 12011, kKey, K::Esc, {13, 229}},
    {12005, "ENT", "Enter Key", 12010, kKey, K::Ent, {166, 282}},
    {12008, "FN", "Fun Key", 12013, kKey, K::Fn, {166, 229}},
    {12007, "BS", "Back Space Key", 12012, kKey, K::Bs, {13, 282}},
    {12009, "1", "'1' Key", 12014, kKey, K::Digit1, {20, 342}},
    {12010, "2", "'2' Key", 12015, kKey, K::Digit2, {90, 342}},
    {12011, "3", "'3' Key", 12016, kKey, K::Digit3, {160, 342}},
    {12012, "4", "'4' Key", 12017, kKey, K::Digit4, {20, 376}},
    {12013, "5", "'5' Key", 12018, kKey, K::Digit5, {90, 376}},
    {12014, "6", "'6' Key", 12019, kKey, K::Digit6, {160, 376}},
    {12015, "7", "'7' Key", 12020, kKey, K::Digit7, {20, 410}},
    {12016, "8", "'8' Key", 12021, kKey, K::Digit8, {90, 410}},
    {12017, "9", "'9' Key", 12022, kKey, K::Digit9, {160, 410}},
    {12019, "0", "'0' Key", 12025, kKey, K::Digit0, {90, 444}},
    {12018, "\u03B1", "Alpha Key", 12023, kKey, K::Alpha, {20, 444}},
    {12020, ".", "'.' Key", 12024, kKey, K::Point, {160, 444}},
    {12021, "P1", "Programable-1 Key", 12026, kKey, K::P1, {33, 204}},
    {12022, "P2", "Programable-2 Key", 12027, kKey, K::P2, {99, 204}},
    {12023, "P3", "Programable-3 Key", 12028, kKey, K::P3, {165, 204}},
    {12024, "PWR", "Power Key", 12029, ButtonRole::Power, std::nullopt, {14, 12}},
}};

// The close button comes last, as in the table of keys.
const KeyButtonRow kClose{kCloseControl, "x", "Close Simulator", 12031, ButtonRole::Close, std::nullopt, {199, 14}};

// The 25 rows fill indexes 0 to 24 and kClose takes 25, so a new button changes both array sizes
// and this index together.
const std::array<KeyButtonRow, 26> kAll = [] {
    std::array<KeyButtonRow, 26> all{};
    for (std::size_t i = 0; i < kButtons.size(); ++i) all[i] = kButtons[i];
    all[25] = kClose;
    return all;
}();

}  // namespace

std::span<const KeyButtonRow> KeyButtons()
{
    return kAll;
}

const KeyButtonRow* KeyButtonOfControl(int controlId)
{
    for (const KeyButtonRow& row : kAll) {
        if (row.controlId == controlId) return &row;
    }
    // Ids of other controls, such as the LCD's 12025, end here.
    return nullptr;
}

QPoint LedPosition(int which)
{
    // The LEDs stand 16 pixels apart: which 1, 2 and 3 give x 95, 111 and 127.
    return {95 + (which - 1) * 16, 18};
}

}  // namespace mimbrel
