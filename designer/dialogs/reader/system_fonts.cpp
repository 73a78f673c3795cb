// The designer's system font list.
#include "designer/dialogs/reader/system_fonts.h"

#include "fontgen/font_head.h"

// Keeps one shared list, created on first use; a rebuild assigns over it, so earlier references to
// its entries go stale.
std::vector<FontEntry>& SystemFontList()
{
    static std::vector<FontEntry> list;
    return list;
}

void RebuildSystemFontList() { SystemFontList() = fontgen::EnumerateFontEntries(); }

CString FaceNameOf(const FontEntry& entry) { return CString(fontgen::FaceNameOf(entry.logFont.lfFaceName)); }
