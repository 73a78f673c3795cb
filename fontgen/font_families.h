// The installed faces a user can pick, once per script they cover, in the order the font
// chooser lists them.
#pragma once

#include "fontfile.h"
#include "platform/archive/cstring.h"
#include "platform/types/logfont.h"

#include <span>
#include <string_view>
#include <vector>

namespace fontgen {

// One installed face in one script: the logical font that selects it, and the script's name.
struct FontEntry {
    LOGFONT logFont;
    CString script;
};

// Every scalable, upright face family through fontconfig, once for each script whose
// characters it holds, sorted by InsertFontEntry. Families whose name does not fit a font
// file header are left out: the header could not name them.
std::vector<FontEntry> EnumerateFontEntries();

// Inserts entry before the first one whose lower-cased face name orders after entry's or,
// with the same face name, whose script orders after entry's.
void InsertFontEntry(std::vector<FontEntry>& entries, FontEntry entry);

// The entry of info's face and character set; else the first "Times New Roman"; else -1.
int FindLogfont(std::span<const FontEntry> entries, const FONTINFO& info);

// The name the list gives charSet's script ("Western"); empty for a set it does not list.
std::string_view ScriptNameOf(int charSet);
// An installed face of charSet's script to stand in for face: the one fontconfig draws face
// with when it is listed for that script, else the script's first entry; -1 when none is.
int FindStandInFace(std::span<const FontEntry> entries, std::string_view face, int charSet);

}  // namespace fontgen
