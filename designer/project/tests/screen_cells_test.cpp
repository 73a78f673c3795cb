// Cuts of project texts to screen cells: two-byte characters stay whole in the code page of a
// "2 Bytes" project's font, and a "1 Byte" project cuts at any byte.
#include "designer/project/document.h"
#include "designer/project/screen_cells.h"

#include <gtest/gtest.h>

TEST(ScreenCells, CutsKeepTheProjectsTwoByteCharactersWhole)
{
    struct Case {
        DWORD charWidth;
        BYTE charSet;
        const char* text;
        int cells;
        const char* shown;
    };
    const Case cases[] = {
        {1, 136, "AB\xA4\xA4", 3, "AB"},                  // Big5: the character would take cells 3 and 4
        {1, 136, "AB\xA4\xA4", 4, "AB\xA4\xA4"},          // it fits
        {1, 136, "\xA4\x40\x41", 2, "\xA4\x40"},           // a trail byte in the ASCII range is no character of its own
        {1, 134, "\xB0\xA1\xB0\xA1", 3, "\xB0\xA1"},       // GBK
        {1, 136, "\x80\x41", 1, "\x80"},                   // 0x80 leads nothing in Big5
        {1, 128, "\xA4\xA4\x82\xA0", 3, "\xA4\xA4"},       // Shift-JIS: half-width kana are one byte
        {1, 136, "AB\xA4", 3, "AB\xA4"},                   // a lead byte that ends the text is one cell
        {0, 136, "AB\xA4\xA4", 3, "AB\xA4"},               // "1 Byte": every byte is a character
        {1, 0, "AB\xA4\xA4", 3, "AB\xA4"},                 // a Western font has no two-byte characters
        {1, 136, "ABC", 0, ""},
    };
    for (const Case& c : cases) {
        CDravikDoc doc;
        doc.m_nCharWidth = c.charWidth;
        doc.m_nFontCharSet = c.charSet;
        EXPECT_EQ(CutToCells(doc, c.text, c.cells), CString(c.shown)) << c.text << " to " << c.cells;
    }
}

TEST(ScreenCells, TheProjectsFontSetsTheScreenColumns)
{
    CDravikDoc doc;
    EXPECT_EQ(ProjectScreenColumns(doc), 20);
    doc.m_nFontSize = 1;
    EXPECT_EQ(ProjectScreenColumns(doc), 16);
}
