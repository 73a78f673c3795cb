// A small deterministic glyph device for tests: box-shaped glyphs with the character code's
// bits inside, metrics that scale with the font height, and a few faces with odd behaviour.
#pragma once

#include "fontgen/glyph_device.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace fontgen::testing {

// Faces: "Test Sans" (ordinary), "Test Huge" (its A never fits), "Test Blank" (draws nothing),
// "Test Flicker" (its A overflows the cell at odd heights and fits loosely at even ones).
class TestFont : public DeviceFont {
public:
    // A positive height is the cell height itself; a negative one grows by an eighth, so -16 gives
    // 18 rows and -32 gives 36. Height 0 is raised to 1.
    explicit TestFont(const LOGFONT& font) : logFont(font)
    {
        cellHeight = font.lfHeight > 0 ? font.lfHeight : -font.lfHeight * 9 / 8;
        if (cellHeight < 1) cellHeight = 1;
        ascent = cellHeight * 3 / 4;
        doubleByte = font.lfCharSet == 136 || font.lfCharSet == 134;
        // This views the name inside the object's own logFont, so logFont must be filled first and
        // must live as long as face is used.
        face = logFont.lfFaceName;
    }

    TEXTMETRIC GetTextMetrics() const override { return {cellHeight, ascent, cellHeight - ascent}; }

    // Measures with the same walk that TextOut draws with, so extents and pen positions agree.
    // Empty text has width 0 but still the full cell height.
    SIZE GetTextExtent(std::string_view text) const override
    {
        LONG width = 0;
        ForEach(text, [&](unsigned code, bool, int advance) { (void)code; width += advance; });
        return {width, cellHeight};
    }

    void TextOut(MonoBitmap& bitmap, int x, int y, std::string_view text) const override
    {
        int pen = x;
        ForEach(text, [&](unsigned code, bool twoByte, int advance) {
            DrawGlyph(bitmap, pen, y, code, twoByte, advance);
            pen += advance;
        });
        // Lines run from the start to the final pen position, so they also cross spaces and the
        // glyphs that "Test Blank" leaves undrawn.
        if (logFont.lfUnderline) HorizontalLine(bitmap, x, pen, y + ascent + 1);
        if (logFont.lfStrikeOut) HorizontalLine(bitmap, x, pen, y + ascent / 2);
    }

private:
    // Calls each with code, two-byte flag and advance. In a double-byte set, a byte from 0x80 up
    // takes the next byte with it, whatever that is: A4 40 becomes 0xA440, one cell height wide. A
    // high byte that ends the text is passed as a one-byte character.
    template <typename F>
    void ForEach(std::string_view text, F each) const
    {
        for (size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (doubleByte && byte >= 0x80 && i + 1 < text.size()) {
                each(byte << 8 | static_cast<unsigned char>(text[i + 1]), true, cellHeight);
                ++i;
            } else {
                each(byte, false, Advance(byte));
            }
        }
    }

    // At height 20, i is 4 wide, W 15, a space 6 and other characters 10. The special faces change
    // only the letter A.
    int Advance(unsigned code) const
    {
        if (code == 'i') return cellHeight / 5 > 1 ? cellHeight / 5 : 1;
        if (code == 'W' || code == 'M') return cellHeight * 3 / 4;
        if (code == ' ') return cellHeight / 3;
        if (face == "Test Huge" && code == 'A') return 200;
        if (face == "Test Flicker" && code == 'A' && logFont.lfHeight % 2 != 0) return 40;
        return cellHeight / 2;
    }

    // The end column is excluded, unlike the edges of Box, which are inclusive.
    static void HorizontalLine(MonoBitmap& bitmap, int from, int to, int row)
    {
        for (int x = from; x < to; ++x) bitmap.Set(x, row);
    }

    static void Box(MonoBitmap& bitmap, int left, int top, int right, int bottom)
    {
        for (int x = left; x <= right; ++x) {
            bitmap.Set(x, top);
            bitmap.Set(x, bottom);
        }
        for (int y = top; y <= bottom; ++y) {
            bitmap.Set(left, y);
            bitmap.Set(right, y);
        }
    }

    void DrawGlyph(MonoBitmap& bitmap, int pen, int top, unsigned code, bool twoByte, int advance) const
    {
        // Control codes and the space advance the pen without leaving ink.
        if (face == "Test Blank" || code <= ' ') return;
        if (twoByte) {
            // Full cell, from the top row: an 18-row line at -16 loses its bottom rows when cut.
            Box(bitmap, pen, top, pen + advance - 1, top + cellHeight - 1);
            for (int b = 0; b < 16; ++b) {
                // Each set bit of the code becomes one dot in a 4 x 4 grid, so different
                // characters give different bitmaps. Bit 6 lands at column 8, row 5.
                if (code & (1u << b)) bitmap.Set(pen + 2 + (b % 4) * 3, top + 2 + (b / 4) * 3);
            }
            return;
        }
        if (face == "Test Huge" && code == 'A') {
            Box(bitmap, pen, top, pen + advance - 1, top + cellHeight - 1);  // ink at every height
            return;
        }
        int glyphTop = top + 2;
        // Ordinary letters end on the last row above the baseline: at height 20 the ascent is 15
        // and the ink covers rows 2 to 14.
        int glyphBottom = top + ascent - 1;
        if (code == 'g' || code == 'j' || code == 'p' || code == 'q' || code == 'y') glyphBottom = top + cellHeight - 1;
        if (code == '|') glyphTop = top;
        // The last column of the advance stays blank to separate neighbours, so i with advance 4
        // has 3 inked columns.
        Box(bitmap, pen, glyphTop, pen + advance - 2, glyphBottom);
        for (int b = 0; b < 8; ++b) {
            if (code & (1u << b)) bitmap.Set(pen + 2 + (b % 2) * 2, glyphTop + 2 + (b / 2) * 2);
        }
    }

    LOGFONT logFont;
    int cellHeight = 16;
    int ascent = 12;
    bool doubleByte = false;
    std::string_view face;
};

class TestDevice : public GlyphDevice {
public:
    // Counts each request in fontsCreated and hands ownership of the new font to the caller.
    std::unique_ptr<DeviceFont> CreateFontIndirect(const LOGFONT& logFont) override
    {
        ++fontsCreated;
        return std::make_unique<TestFont>(logFont);
    }
    int fontsCreated = 0;
};

}  // namespace fontgen::testing
