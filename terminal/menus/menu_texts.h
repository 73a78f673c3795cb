// The run-time user interface texts in the selected language: one RAM table of 24-byte slots.
#pragma once

#include "platform/types/types.h"
#include "terminal/kernel/boot/identity.h"

// The text of a slot of the RAM table ("" outside the table).
const char* MenuText_Slot(int slot);
// Copies the language's texts over the RAM table; other ids leave it unchanged.
void MenuText_Load(DWORD lcid);
// Loads the language's texts and the matching system font.
void MenuText_ApplyLanguage(DWORD lcid);
