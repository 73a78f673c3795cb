// Reading 1-bit BMP file images and drawing them into the current text block's canvas.
#include "terminal/kernel/display/bitmap_draw.h"

#include <algorithm>
#include <cstdint>

#include "terminal/kernel/display/lcd_store.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"

namespace {

// Decodes a BMP file held in memory and paints its pixels one at a time through
// TextBlock_PutPixel. Bmp_Read checks the lengths and fills a BMP_VIEW, Drawable then checks depth
// and screen fit, and only after both do the loops call Bmp_PixelColour, which checks nothing
// itself. The view borrows the image's bytes, so the image must outlive it.
constexpr size_t kPaletteAt = 54;

DWORD Word32(std::span<const BYTE> image, size_t at)
{
    return image[at] | (image[at + 1] << 8) | (image[at + 2] << 16) | (static_cast<DWORD>(image[at + 3]) << 24);
}
int Word16(std::span<const BYTE> image, size_t at) { return image[at] | (image[at + 1] << 8); }

COLORREF PaletteEntry(std::span<const BYTE> image, size_t at)
{
    return RGB(image[at + 2], image[at + 1], image[at]);  // stored blue, green, red, 0
}

bool Drawable(const BMP_VIEW& view, int x, int y)
{
    // The sums are widened so that a very large x or y cannot overflow int and appear to fit.
    return view.bitsPerPixel == 1 && static_cast<long long>(x) + view.width <= kLcdWidth &&
           static_cast<long long>(y) + view.height <= kLcdHeight;
}

}  // namespace

bool Bmp_Read(std::span<const BYTE> image, BMP_VIEW& view)
{
    view = BMP_VIEW{};
    if (image.size() < kPaletteAt) return false;
    const DWORD pixelsAt = Word32(image, 10);
    const auto width = static_cast<std::int32_t>(Word32(image, 18));
    const auto height = static_cast<std::int32_t>(Word32(image, 22));
    view.bitsPerPixel = Word16(image, 28);
    // A negative height, which marks a top-down BMP, is refused here, so later code can count on
    // bottom-up rows.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return false;
    view.width = width;
    view.height = height;
    if (view.bitsPerPixel != 1) return true;  // readable, but only 1-bit images are drawn
    // Rows are padded to a multiple of 4 bytes: a width of 33 needs 5 bytes and takes 8.
    const int stride = ((width + 7) / 8 + 3) / 4 * 4;
    view.stride = stride;
    const size_t rowsBytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    // pixelsAt is compared with the size first, because the unsigned subtraction after it would
    // wrap otherwise.
    if (image.size() < kPaletteAt + 8 || pixelsAt > image.size() || image.size() - pixelsAt < rowsBytes) return false;
    view.palette[0] = PaletteEntry(image, kPaletteAt);
    view.palette[1] = PaletteEntry(image, kPaletteAt + 4);
    view.pixels = image.subspan(pixelsAt, rowsBytes);
    return true;
}

COLORREF Bmp_PixelColour(const BMP_VIEW& view, int column, int row)
{
    const size_t line = static_cast<size_t>(view.height - 1 - row) * static_cast<size_t>(view.stride);
    // The leftmost pixel is the top bit of its byte: column 10 is in byte 1, shifted right by 5.
    const int bit = (view.pixels[line + static_cast<size_t>(column / 8)] >> (7 - column % 8)) & 1;
    return view.palette[1 - bit];
}

void Lcd_DrawBitmap(int x, int y, std::span<const BYTE> image, COLORREF transparent, int refresh)
{
    BMP_VIEW view;
    if (!Bmp_Read(image, view) || !Drawable(view, x, y)) return;
    for (int row = 0; row < view.height; ++row) {
        for (int column = 0; column < view.width; ++column) {
            const COLORREF colour = Bmp_PixelColour(view, column, row);
            if (colour != transparent) TextBlock_PutPixel(x + column, y + row, static_cast<BYTE>(colour));
        }
    }
    if (refresh) Lcd_Publish();
}

void Lcd_DrawBitmapPart(int x, int y, int left, int top, int right, int bottom, std::span<const BYTE> image, int,
                        int refresh)
{
    BMP_VIEW view;
    if (!Bmp_Read(image, view) || !Drawable(view, x, y)) return;
    // Clamping keeps the loops inside the image. The part keeps its place in the whole picture:
    // pixel (left, top) lands at (x + left, y + top), not at (x, y).
    for (int row = std::max(top, 0); row < std::min(bottom, view.height); ++row) {
        for (int column = std::max(left, 0); column < std::min(right, view.width); ++column)
            TextBlock_PutPixel(x + column, y + row, static_cast<BYTE>(Bmp_PixelColour(view, column, row)));
    }
    if (refresh) Lcd_Publish();
}
