// Cell-by-cell recognition of the LCD against a font's glyphs, plain and inverted.
#include "terminal/harness/screen_text.h"

#include <array>

#include "devicewindow/device/lcd_pixels.h"
#include "fontfile.h"

namespace {

// A part of a cell whose pixels are read inverted: where the text cursor is drawn.
struct Toggled {
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The underline and bar cursors the display inverts over a cell (the block cursor inverts
// it whole, which the inverted match already reads).
std::array<Toggled, 3> CursorShapes(int w, int h)
{
    return {Toggled{}, Toggled{1, w - 2, h - 3, h - 2}, Toggled{1, 2, 1, h - 2}};
}

bool CellMatches(const PixelReader& pixel, int left, int top, const ScreenFont& font,
                 const ScreenGlyph& glyph, bool inverted, const Toggled& cursor)
{
    if (glyph.ink.size() != static_cast<size_t>(font.cellWidth * font.cellHeight)) return false;
    for (int y = 0; y < font.cellHeight; ++y) {
        for (int x = 0; x < font.cellWidth; ++x) {
            const bool ink = (pixel(left + x, top + y) != mimbrel::kLcdPaper) != cursor.Holds(x, y);
            if (ink != (glyph.ink[static_cast<size_t>(y * font.cellWidth + x)] != inverted)) return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> RecogniseScreen(const PixelReader& pixel, const ScreenFont& font)
{
    if (font.Empty()) return {};
    return RecogniseGrid(pixel, font, 0, 0, mimbrel::kLcdWidth / font.cellWidth, mimbrel::kLcdHeight / font.cellHeight);
}

std::vector<std::string> RecogniseGrid(const PixelReader& pixel, const ScreenFont& font, int gridLeft, int gridTop,
                                       int columns, int rowCount)
{
    std::vector<std::string> rows;
    if (font.Empty()) return rows;
    for (int r = 0; r < rowCount; ++r) {
        const int top = gridTop + r * font.cellHeight;
        if (top < 0 || top + font.cellHeight > mimbrel::kLcdHeight) break;
        std::string row;
        for (int c = 0; c < columns; ++c) {
            const int left = gridLeft + c * font.cellWidth;
            if (left < 0 || left + font.cellWidth > mimbrel::kLcdWidth) break;
            // A cell under the cursor reads as the character beneath it.
            char found = '?';
            for (const Toggled& cursor : CursorShapes(font.cellWidth, font.cellHeight)) {
                for (bool inverted : {false, true}) {
                    for (const ScreenGlyph& glyph : font.glyphs) {
                        if (CellMatches(pixel, left, top, font, glyph, inverted, cursor)) {
                            found = glyph.character;
                            break;
                        }
                    }
                    if (found != '?') break;
                }
                if (found != '?') break;
            }
            row.push_back(found);
        }
        rows.push_back(row);
    }
    return rows;
}

ScreenFont ScreenFontOfImage(std::span<const BYTE> image)
{
    ScreenFont font;
    if (image.size() < QV_FONT_HEAD_SIZE || image[0] != QV_FONT_SIGNATURE) return font;
    const int kind = image[2];
    const int height = image[6];
    const int fullWidth = image[7];
    const int bands = (height + 7) / 8;
    // Kind 0: 224 glyphs from 0x20. Kind 2 ("1B+2B"): after the code index and the two-byte
    // glyphs, 96 half-width glyphs from 0x20. Only printable ASCII is read, space first.
    size_t first = QV_FONT_HEAD_SIZE;
    int width = fullWidth;
    int glyphs = 224;
    if (kind == 2) {
        const size_t count = static_cast<size_t>(image[4] | (image[5] << 8));
        const size_t indexBytes = image[10] == 1 ? 2 * count : 0;
        first += indexBytes + count * static_cast<size_t>(fullWidth * bands);
        width = fullWidth / 2;
        glyphs = 96;
    } else if (kind != 0) {
        return font;
    }
    const size_t glyphBytes = static_cast<size_t>(width * bands);
    if (width == 0 || height == 0 || image.size() < first + static_cast<size_t>(glyphs) * glyphBytes) return font;
    font.cellWidth = width;
    font.cellHeight = height;
    for (int code = 0x20; code < 0x7F; ++code) {
        const BYTE* bits = image.data() + first + static_cast<size_t>(code - 0x20) * glyphBytes;
        ScreenGlyph glyph{static_cast<char>(code), std::vector<bool>(static_cast<size_t>(width * height))};
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                glyph.ink[static_cast<size_t>(y * width + x)] = (bits[x * bands + y / 8] >> (y % 8)) & 1;
        font.glyphs.push_back(std::move(glyph));
    }
    return font;
}
