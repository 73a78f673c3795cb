// The shared two-item Disable/Enable picker of the settings screens, patched by each screen.
#pragma once

#include "terminal/menus/menu_engine.h"

inline constexpr const char* kChangeThisTitle = "  Change this";

// Runs the picker with the screen's title, the item highlighted first (1 or 2) and the routines
// of its two items; returns as the menu runner does (the item's index, -1 after ESC, -2 for a
// start outside the two items).
int ChangeThisPicker_Run(const char* title, int start, MenuFunction first, MenuFunction second);
// The descriptor, for tests.
SMENU_SCROLL& ChangeThisPicker();
