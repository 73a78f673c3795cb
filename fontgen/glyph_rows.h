// Glyph rows as the rasteriser hands them out, and their conversion to the file's columns.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace fontgen {

// A glyph image: height rows from the top, each ceil(width / 8) bytes, most significant bit
// leftmost, ink set.
struct GlyphRows {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    int BytesPerRow() const { return (width + 7) / 8; }
    bool Ink(int x, int y) const;
};

// Column-major glyph bytes as the font file stores them: each column ceil(height / 8) bytes,
// bit k of band byte b holding row 8b + k.
std::vector<std::uint8_t> Transfer(const GlyphRows& rows);

// A glyph brought to exactly size bytes: a short one is padded with zero bytes, half of the
// missing bytes (rounded down) before it and the rest after; a long one is cut.
std::vector<std::uint8_t> FitGlyphBytes(std::vector<std::uint8_t> glyph, size_t size);

}  // namespace fontgen
