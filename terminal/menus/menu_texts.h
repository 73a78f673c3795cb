// The run-time user interface texts in the selected language.
#pragma once

#include "platform/types/types.h"

// The text of a slot of the menu text table.
const char* MenuText_Slot(int slot);
// Loads the language's texts and the matching system font.
void MenuText_ApplyLanguage(DWORD lcid);
