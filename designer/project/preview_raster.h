// PreviewRaster: an RGB picture in memory into which the terminal screen previews are
// composed pixel by pixel, so they look the same wherever they are drawn.
#pragma once

#include "platform/types/types.h"

#include <cstdint>
#include <vector>

inline constexpr COLORREF kPreviewWhite = RGB(255, 255, 255);
inline constexpr COLORREF kPreviewBlack = RGB(0, 0, 0);
inline constexpr COLORREF kPreviewBackground = RGB(180, 180, 180);
inline constexpr COLORREF kPreviewDimmedInk = RGB(220, 220, 220);
inline constexpr int kPreviewPixels = 320;  // the 160 x 160 terminal screen at twice its size

class PreviewRaster {
public:
    PreviewRaster(int width, int height, COLORREF fill = kPreviewWhite);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Points outside the picture are dropped (read as white).
    void SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    // Left and top included, right and bottom excluded; clipped to the picture.
    void FillRect(int left, int top, int right, int bottom, COLORREF color);
    // Rows from the top, COLORREF values.
    const std::vector<COLORREF>& Pixels() const { return m_pixels; }

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<COLORREF> m_pixels;
};
