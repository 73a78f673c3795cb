// CScreenTextLine: one text of the terminal screen, rendered through the font generator in
// the terminal's font and drawn at twice the terminal's size.
#pragma once

#include "designer/project/preview_raster.h"
#include "fontfile.h"
#include "platform/archive/cstring.h"

#include <cstdint>
#include <vector>

namespace fontgen {
class GlyphDevice;
}

class CScreenTextLine {
public:
    CScreenTextLine() = default;
    virtual ~CScreenTextLine() = default;

    // Renders m_strText into the bitmap with m_Font; dc draws the glyphs (null: the
    // system's faces). An empty text keeps the old bitmap.
    void Render(fontgen::GlyphDevice* dc = nullptr);
    // Draws the bitmap at (m_nX, m_nY + offset), each terminal pixel a 2 x 2 block in ink or
    // in the preview's background, so the text's cells are always repainted.
    void Draw(PreviewRaster& dc, int offset) const;
    void SetActive(int active) { m_nActive = active; }
    // No text, no bitmap, dimmed.
    void Clear();

    // Face name into the 35-character field, cut to 34 characters.
    void SetFaceName(const CString& face);

    // 1 bit per pixel as the font generator delivers it: rows bottom-up, each padded to a
    // multiple of 4 bytes, most significant bit leftmost, 1 = ink.
    std::vector<std::uint8_t> m_pBitmap;
    int m_nBitmapSize = 0;
    int m_nWidth = 0;   // terminal pixels
    int m_nHeight = 0;  // terminal pixels
    int m_nActive = 1;  // 1 normal ink, 0 dimmed
    CString m_strText;
    FONTINFO m_Font{};
    int m_nX = 0;  // preview pixels
    int m_nY = 0;
};

// Bytes per stored row of a 1-bit bitmap of that width.
int MonoRowStride(int width);
