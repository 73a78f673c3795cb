// The cells of project texts on the terminal's screen and cuts that keep two-byte characters whole.
#include "designer/project/screen_cells.h"

#include "designer/project/document.h"

namespace {

// Windows character sets of the two-byte code pages.
enum CharSet : BYTE { ShiftJis = 128, Hangul = 129, Johab = 130, Gbk = 134, Big5 = 136 };

bool leads(BYTE charSet, BYTE byte)
{
    switch (charSet) {
    case ShiftJis: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case Johab: return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9);
    case Hangul:
    case Gbk:
    case Big5: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
    }
}

}  // namespace

int ProjectScreenColumns(const CDravikDoc& doc) { return doc.m_nFontSize != 0 ? 16 : 20; }

bool IsLeadByte(const CDravikDoc& doc, BYTE byte) { return doc.m_nCharWidth != 0 && leads(doc.m_nFontCharSet, byte); }

CString CutToCells(const CDravikDoc& doc, const CString& text, int cells)
{
    if (cells <= 0) return CString();
    if (text.GetLength() <= cells) return text;
    // Walk whole characters from the start: a lead byte takes its trail byte with it.
    int end = 0;
    while (end < text.GetLength()) {
        const int width = IsLeadByte(doc, static_cast<BYTE>(text[end])) && end + 1 < text.GetLength() ? 2 : 1;
        if (end + width > cells) break;
        end += width;
    }
    return text.Left(end);
}
