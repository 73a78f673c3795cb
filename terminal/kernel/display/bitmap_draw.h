// 1-bit BMP images drawn into the current text block's canvas.
#pragma once

#include <functional>
#include <span>

#include "platform/types/types.h"

// A BMP file image read as far as drawing needs it.
struct BMP_VIEW {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int stride = 0;
    std::span<const BYTE> pixels;  // bottom row first
    COLORREF palette[2] = {0, 0};  // 0x00BBGGRR
};

// False for an image too short for its headers, palette or rows, or not bottom-up.
bool Bmp_Read(std::span<const BYTE> image, BMP_VIEW& view);
// The colour of image pixel (column, row from the top) of a 1-bit image: palette entry 1 - bit.
COLORREF Bmp_PixelColour(const BMP_VIEW& view, int column, int row);

// Draws a 1-bit image at (x, y), skipping pixels of the transparent colour. Nothing when the
// image passes the screen's right or bottom edge or is not 1-bit.
void Lcd_DrawBitmap(int x, int y, std::span<const BYTE> image, COLORREF transparent, int refresh);
// Draws the image pixels whose column lies in [left, right) and row in [top, bottom).
void Lcd_DrawBitmapPart(int x, int y, int left, int top, int right, int bottom, std::span<const BYTE> image,
                        int unused, int refresh);
