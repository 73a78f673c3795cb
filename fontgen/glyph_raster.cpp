// CGlyphRaster: characters to terminal glyph rows with one logical font.
#include "fontgen/glyph_raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fontgen {

namespace {

bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    return std::memcmp(&a, &b, sizeof(LOGFONT)) == 0;
}

// One-byte rows from a monochrome bitmap region: width columns from the left, ink set.
GlyphRows RowsOf(const MonoBitmap& bitmap)
{
    GlyphRows rows{bitmap.width, bitmap.height, {}};
    rows.bytes.assign(static_cast<size_t>(rows.BytesPerRow()) * rows.height, 0);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.Ink(x, y)) {
                rows.bytes[static_cast<size_t>(y) * rows.BytesPerRow() + x / 8] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return rows;
}

bool RowHasInk(const MonoBitmap& bitmap, int y)
{
    for (int x = 0; x < bitmap.width; ++x) {
        if (bitmap.Ink(x, y)) return true;
    }
    return false;
}

}  // namespace

CGlyphRaster::CGlyphRaster(const LOGFONT& font, GlyphDevice* device) : logFont(font), cellFont(font), dc(device)
{
    // 32 (or -32) selects the large cells; every other height the small ones.
    const bool large = std::abs(font.lfHeight) == 32;
    cellWidth = large ? 16 : 8;
    cellHeight = large ? 32 : 16;
    baselineAllowance = large ? 7 : 3;
}

CGlyphRaster::~CGlyphRaster() = default;

const DeviceFont* CGlyphRaster::FontFor(const LOGFONT& font, std::unique_ptr<DeviceFont>& slot, LOGFONT& slotFont)
{
    if (dc == nullptr) return nullptr;
    if (!slot || !SameFont(slotFont, font)) {
        slot = dc->CreateFontIndirect(font);
        slotFont = font;
    }
    return slot.get();
}

int CGlyphRaster::RenderText(std::string_view text)
{
    const DeviceFont* font = FontFor(logFont, textFont, textFontKey);
    const SIZE extent = font ? font->GetTextExtent(text) : SIZE{};
    const int minimum = -logFont.lfHeight;
    image = MonoBitmap(std::max<int>(extent.cx, minimum), std::max<int>(extent.cy, minimum));
    if (font) font->TextOut(image, 0, 0, text);
    return 0;
}

GlyphRows CGlyphRaster::CropTwoByteGlyph()
{
    // Rows here are counted from the bottom of the image (row 0 = bottom row).
    const int imageHeight = image.height;
    int lowest = -1;
    int highest = -1;
    for (int r = 0; r < imageHeight; ++r) {
        if (RowHasInk(image, imageHeight - 1 - r)) {
            if (lowest < 0) lowest = r;
            highest = r;
        }
    }
    if (lowest < 0) lowest = highest = 0;

    int keepTop = highest;
    int count = highest - lowest + 1;
    if (logFont.lfHeight == -16 || logFont.lfHeight == -32) {
        count = -logFont.lfHeight;
        keepTop = highest > count - 1 ? highest : count - 1;
    }

    MonoBitmap kept(count, count);
    for (int i = 0; i < count; ++i) {
        const int y = imageHeight - 1 - (keepTop - i);
        for (int x = 0; x < count; ++x) {
            if (image.Ink(x, y)) kept.Set(x, i);
        }
    }
    image = MonoBitmap();
    return RowsOf(kept);
}

int CGlyphRaster::TestCellFit(const LOGFONT& font)
{
    const DeviceFont* device = FontFor(font, cellDeviceFont, cellFontKey);
    if (device == nullptr) return -1;
    ascent = device->GetTextMetrics().tmAscent;
    const SIZE extent = device->GetTextExtent("A");
    MonoBitmap bitmap(extent.cx, extent.cy);
    device->TextOut(bitmap, 0, 0, "A");

    // The ink box starts as the bitmap's centre point, as the scan always did.
    int left = bitmap.width / 2, right = left;
    int top = bitmap.height / 2, bottom = top;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (!bitmap.Ink(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const int across = right - left;
    const int down = bottom - top;
    if (across > cellWidth || down > cellHeight) return -1;
    return (across == cellWidth || down == cellHeight) ? 1 : 0;
}

int CGlyphRaster::FitCellFont()
{
    LOGFONT font = logFont;
    font.lfWidth = 0;
    if (font.lfHeight <= 0) font.lfHeight = font.lfHeight < 0 ? -font.lfHeight : cellHeight;

    int raises = 0;
    bool fitted = false;
    for (int step = 0; step < kMaxFitSteps && !fitted; ++step) {
        const int answer = TestCellFit(font);
        if (answer == 1) {
            fitted = true;
        } else if (answer == 0) {
            ++font.lfHeight;
            ++raises;
        } else {
            if (font.lfHeight <= 1) break;  // overflows even at the smallest height
            --font.lfHeight;
            if (raises >= 10) fitted = true;
        }
    }
    cellFont = font;
    return fitted ? 1 : 0;
}

int CGlyphRaster::RenderCellGlyph(int code)
{
    const std::string text(1, static_cast<char>(code));
    const DeviceFont* font = FontFor(cellFont, cellDeviceFont, cellFontKey);
    const SIZE extent = font ? font->GetTextExtent(text) : SIZE{};
    image = MonoBitmap(extent.cx, extent.cy);
    if (font) font->TextOut(image, 0, 0, text);

    int top = 0;
    while (top < image.height && !RowHasInk(image, top)) ++top;
    if (top == image.height) top = 0;
    int bottom = image.height;
    while (bottom > 0 && !RowHasInk(image, bottom - 1)) --bottom;

    // Rows: aligned by the top when the character rises above the normal band, by its bottom
    // when it hangs deep below the baseline, otherwise by the baseline D rows above the cell bottom.
    const int H = cellHeight;
    const int W = cellWidth;
    const int D = baselineAllowance;
    int sourceTop = ascent - H + D;
    if (top < ascent - H + D) sourceTop = top;
    else if (bottom - ascent > D) sourceTop = bottom - H;

    // Columns: narrower characters are centred, wider ones squeezed. The source takes one column
    // more than the extent when squeezing, so a pixel of overhang is not lost.
    const int cx = image.width;
    int destLeft = 0, destWidth = W, sourceWidth = W;
    if (cx < W) {
        destLeft = (W - cx) / 2;
        destWidth = sourceWidth = cx;
    } else if (cx > W) {
        sourceWidth = cx + 1;
    }

    MonoBitmap target(W, H);
    for (int d = 0; d < destWidth; ++d) {
        const int s0 = d * sourceWidth / destWidth;
        const int s1 = std::max(s0 + 1, (d + 1) * sourceWidth / destWidth);
        for (int y = 0; y < H; ++y) {
            // Shrinking keeps ink: a cell pixel is ink when any of its source pixels is.
            for (int s = s0; s < s1; ++s) {
                if (image.Ink(s, sourceTop + y)) {
                    target.Set(destLeft + d, y);
                    break;
                }
            }
        }
    }
    image = MonoBitmap();
    cell = RowsOf(target);
    glyphBytes = static_cast<int>(cell.bytes.size());
    return glyphBytes;
}

GlyphRows CGlyphRaster::CopyCellRows()
{
    GlyphRows rows = std::move(cell);
    cell = GlyphRows{};
    return rows;
}

}  // namespace fontgen
