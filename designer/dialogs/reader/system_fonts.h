// The designer's list of system fonts, from which the Startup dialog's font selector is
// filled: one entry per installed face and script, ordered by face name without regard to
// case, then by script name (the font generator's enumeration).
#pragma once

#include "fontgen/font_families.h"

#include <vector>

using fontgen::FontEntry;

// The one list for the whole designer; empty until a Startup dialog opens.
std::vector<FontEntry>& SystemFontList();
// Empties the list and fills it with the installed fonts.
void RebuildSystemFontList();
CString FaceNameOf(const FontEntry& entry);
