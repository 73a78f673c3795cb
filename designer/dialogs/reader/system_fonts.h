// The designer's list of system fonts, from which the Startup dialog's font selector is
// filled: one entry per face and script, ordered by face name without regard to case, then
// by script name.
#pragma once

#include "platform/archive/cstring.h"
#include "platform/types/logfont.h"

#include <vector>

struct FontEntry {
    LOGFONT logFont;  // face name and character set
    CString script;   // the character set's name, as "Western" or "CHINESE_BIG5"
};

// What the enumeration reports of one font.
struct EnumeratedFont {
    FontEntry entry;
    bool scalable = true;  // an outline font; a bitmap (raster) font is not
    CString fullName;
    bool italic = false;
};

inline constexpr BYTE kMacCharSet = 77;

// The one list for the whole designer; empty until a Startup dialog opens.
std::vector<FontEntry>& SystemFontList();
// Adds the font unless it is a raster, Macintosh, vertical (full name beginning with "@") or
// italic font: before the first entry whose lower-case face name sorts after its own, or
// whose face is the same and whose script sorts after its own; else at the end.
void AddEnumeratedFont(std::vector<FontEntry>& list, const EnumeratedFont& font);
// Empties the list and fills it with the installed fonts, each in the scripts it covers.
void RebuildSystemFontList();
CString FaceNameOf(const FontEntry& entry);
