// Reading the LCD as rows of text by exact match against the glyphs of the font in use.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/types/types.h"

struct ScreenGlyph {
    char character = ' ';
    std::vector<bool> ink;  // cellWidth x cellHeight, row after row; true where the glyph is ink
};

// The cell grid of the font in use and its glyphs; empty when no font is known.
struct ScreenFont {
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<ScreenGlyph> glyphs;
    bool Empty() const { return cellWidth <= 0 || cellHeight <= 0 || glyphs.empty(); }
};

using PixelReader = std::function<COLORREF(int x, int y)>;

// One string per cell row; each cell is the glyph it equals, plain or inverted, or '?'.
std::vector<std::string> RecogniseScreen(const PixelReader& pixel, const ScreenFont& font);
// The same over a grid of columns x rows cells whose top left pixel is (left, top).
std::vector<std::string> RecogniseGrid(const PixelReader& pixel, const ScreenFont& font, int left, int top,
                                       int columns, int rows);

// The printable one-byte glyphs of a font file image: a one-byte font's (kind 0), or the
// half-width glyphs of a one-byte plus two-byte font (kind 2); empty for any other.
ScreenFont ScreenFontOfImage(std::span<const BYTE> image);

// The font the display uses now, for the text screen (the display module provides it).
ScreenFont Screen_CurrentFont();
// The one-byte glyphs of a font slot in the given cell; empty when the slot holds no font.
ScreenFont Screen_SlotFont(int slot, int cellWidth, int cellHeight);
