// Glyph rows as the rasteriser hands them out, and their conversion to the file's columns.
#include "fontgen/glyph_rows.h"

namespace fontgen {

// Coordinates outside the image count as blank, so a caller may scan a whole cell over a smaller
// glyph. With width 12 a row takes 2 bytes, and pixel (9, 1) is read from byte 1 * 2 + 1 = 3 with
// mask 0x40.
bool GlyphRows::Ink(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t at = static_cast<size_t>(y) * BytesPerRow() + x / 8;
    return at < bytes.size() && (bytes[at] & (0x80 >> (x % 8))) != 0;
}

std::vector<std::uint8_t> Transfer(const GlyphRows& rows)
{
    const int bands = (rows.height + 7) / 8;
    std::vector<std::uint8_t> out(static_cast<size_t>(rows.width) * bands, 0);
    for (int x = 0; x < rows.width; ++x) {
        for (int y = 0; y < rows.height; ++y) {
            // In a 16-row glyph, row 10 of column x goes to byte 2x + 1, bit 2.
            if (rows.Ink(x, y)) out[static_cast<size_t>(x) * bands + y / 8] |= static_cast<std::uint8_t>(1u << (y % 8));
        }
    }
    return out;
}

std::vector<std::uint8_t> FitGlyphBytes(std::vector<std::uint8_t> glyph, size_t size)
{
    // A glyph of exactly size bytes also leaves here, unchanged.
    if (glyph.size() >= size) {
        glyph.resize(size);
        return glyph;
    }
    const size_t missing = size - glyph.size();
    std::vector<std::uint8_t> out(size, 0);
    std::copy(glyph.begin(), glyph.end(), out.begin() + static_cast<std::ptrdiff_t>(missing / 2));
    return out;
}

}  // namespace fontgen
