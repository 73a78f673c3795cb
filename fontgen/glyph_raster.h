// CGlyphRaster: characters to terminal glyph rows with one logical font: two-byte characters
// cut to a square cell, one-byte characters fitted, placed and squeezed into their cell.
#pragma once

#include "fontgen/glyph_device.h"
#include "fontgen/glyph_rows.h"

#include <memory>
#include <string_view>

namespace fontgen {

class CGlyphRaster {
public:
    // dc may be null: then nothing is drawn, every glyph is blank and no face fits.
    CGlyphRaster(const LOGFONT& logFont, GlyphDevice* dc);
    virtual ~CGlyphRaster();
    CGlyphRaster(const CGlyphRaster&) = delete;
    CGlyphRaster& operator=(const CGlyphRaster&) = delete;

    // Draws text (a two-byte character's two bytes) with logFont into an image at least
    // -logFont height square. Returns 0.
    int RenderText(std::string_view text);
    // The two-byte glyph cut from the last RenderText: N x N with N = 16 or 32 for the cell
    // heights, otherwise the rows from the lowest to the highest ink row.
    GlyphRows CropTwoByteGlyph();

    // Tunes cellFont so that the letter A just fits the one-byte cell. Returns 1 when it fits,
    // 0 when the face cannot be made to fit (cellFont then holds the last height tried).
    int FitCellFont();
    // Renders a one-byte code into the cell with cellFont; returns the cell's byte count.
    int RenderCellGlyph(int code);
    // The cell rows of the last RenderCellGlyph.
    GlyphRows CopyCellRows();

    const LOGFONT& LogFont() const { return logFont; }
    const LOGFONT& CellFont() const { return cellFont; }
    int Ascent() const { return ascent; }
    int CellWidth() const { return cellWidth; }
    int CellHeight() const { return cellHeight; }

    // Bounds of the fitting loop: a face whose A keeps fitting loosely, or still overflows at
    // height 1, stops here instead of looping on.
    static constexpr int kMaxFitSteps = 128;

private:
    // -1 does not fit, 0 fits loosely, 1 fits and touches a cell edge; records the ascent.
    int TestCellFit(const LOGFONT& font);
    const DeviceFont* FontFor(const LOGFONT& font, std::unique_ptr<DeviceFont>& slot, LOGFONT& slotFont);

    LOGFONT logFont;
    LOGFONT cellFont;
    GlyphDevice* dc = nullptr;
    int cellWidth = 8;
    int cellHeight = 16;
    int baselineAllowance = 3;
    int ascent = 0;
    int glyphBytes = 0;
    MonoBitmap image;  // last image drawn
    GlyphRows cell;    // last one-byte cell

    std::unique_ptr<DeviceFont> textFont;
    LOGFONT textFontKey;
    std::unique_ptr<DeviceFont> cellDeviceFont;
    LOGFONT cellFontKey;
};

}  // namespace fontgen
