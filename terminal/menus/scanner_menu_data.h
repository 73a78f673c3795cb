// The reader settings menus as data: menus of items, each item a sub-menu or one setting's screen.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/types/types.h"

// What an item opens.
enum class ScanLeaf : BYTE {
    kMenu,         // a sub-menu
    kPicker,       // the Disable/Enable picker: 0, or `a`
    kValues,       // a value menu: one item per value
    kNumber,       // a typed number: CCD 0..`b` (above clamps, below 1 is 0); imager `a`..`b`
    kCodeId,       // shows the two-character code ID
    kText,         // the preamble (8, 3) or postamble (8, 4)
    kLength,       // the imager's two lengths, (g, 4) and (g, 5), `a`..`b`
    kTenths,       // a time in tenths of a second, clamped to `a`..`b`
    kTwoNumbers,   // the imager's minimum and maximum, (g, p) and (g, p + 1), `a`..`b`
    kReadingTest,  // the system menu's scanner test
    kNone,         // an item without text or action
};

inline constexpr BYTE kScanFlagClamp = 1;  // a number outside the range is clamped, not dropped
inline constexpr BYTE kScanFlagAlpha = 2;  // the alpha key is allowed (for the minus sign)
inline constexpr BYTE kScanFlagWide3 = 4;  // three digits are read, not two
inline constexpr BYTE kScanFlagWide = 8;   // a 32-bit setting, not one byte

struct ScanValue {
    short slot;         // the item's text in the menu text table, or -1
    const char* fixed;  // its fixed English text when slot is -1
    short value;
};

struct ScanMenu;

struct ScanItem {
    short textSlot;  // -1: no text
    ScanLeaf kind;
    BYTE group;
    BYTE param;
    short titleSlot;         // the screen's title, or -1
    const char* fixedTitle;  // a fixed English title when titleSlot is -1
    int a;
    int b;
    const ScanValue* values;
    short valueCount;
    const ScanMenu* menu;
    BYTE flags;
};

struct ScanMenu {
    short titleSlot;
    short lines;  // shown at once
    const ScanItem* items;
    short count;
};

// The root menus "  Scanner" of the CCD reader and of the 2D imager.
const ScanMenu& ScanMenu_CcdRoot();
const ScanMenu& ScanMenu_ImagerRoot();
