// The texts a project shows on the terminal, gathered for its two-byte font.
#pragma once

#include <string>

class CDravikDoc;

// The bytes of every text the terminal may draw with the project font, as stored in the
// project: the data files' contents, then the forms' texts in list order. Empty for a
// one-byte font ("1 Byte"), which holds every character anyway. Only which characters
// occur matters to the font; the order just fixes the bytes.
std::string GatherProjectTexts(const CDravikDoc& doc);
