// What the rasteriser needs of a graphics system: fonts made from a logical font description,
// their metrics and text extents, and black text drawn into a monochrome bitmap.
#pragma once

#include "platform/types/logfont.h"
#include "platform/types/types.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace fontgen {

// A white monochrome bitmap; one byte per pixel, rows from the top, 1 = ink (black).
struct MonoBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;

    MonoBitmap() = default;
    MonoBitmap(int w, int h)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), ink(static_cast<size_t>(width) * height, 0) {}
    bool Ink(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<size_t>(y) * width + x] != 0;
    }
    void Set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < width && y < height) ink[static_cast<size_t>(y) * width + x] = 1;
    }
};

struct TEXTMETRIC {
    LONG tmHeight = 0;   // ascent + descent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
};

// A font selected for drawing. Texts are bytes in the code page of the font's character set.
class DeviceFont {
public:
    virtual ~DeviceFont() = default;
    virtual TEXTMETRIC GetTextMetrics() const = 0;
    // Width: the sum of the characters' advances; height: the font's tmHeight.
    virtual SIZE GetTextExtent(std::string_view text) const = 0;
    // Draws the text in black with the top of its character cell at y and its pen at x, with
    // the font's underline and strike-out. Pixels outside the bitmap are dropped.
    virtual void TextOut(MonoBitmap& bitmap, int x, int y, std::string_view text) const = 0;
};

// The device a font generator object draws with (a device context, in the designer's terms).
class GlyphDevice {
public:
    virtual ~GlyphDevice() = default;
    // Never null: a device falls back to some face rather than draw nothing.
    virtual std::unique_ptr<DeviceFont> CreateFontIndirect(const LOGFONT& logFont) = 0;
};

// The system's device (installed faces through FreeType), used when a caller passes none.
GlyphDevice& SystemGlyphDevice();

}  // namespace fontgen
