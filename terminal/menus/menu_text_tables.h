// The constant language tables behind the menu text table: one zero-padded text per 24-byte slot.
#pragma once

inline constexpr int kMenuTextSlots = 1090;
inline constexpr int kMenuTextSlotSize = 24;

using MenuTextTable = char[kMenuTextSlots][kMenuTextSlotSize];

extern const MenuTextTable kMenuTextsEnglish;
extern const MenuTextTable kMenuTextsBig5;  // Traditional Chinese
extern const MenuTextTable kMenuTextsGbk;   // Simplified Chinese
