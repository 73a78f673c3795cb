// The in-memory RGB picture of the screen previews.
#include "designer/project/preview_raster.h"

#include <algorithm>

// Keeps the picture as one row-after-row array, with pixel (x, y) at y * width + x. Negative sizes
// become 0, giving an empty picture that ignores writes and reads as white.
PreviewRaster::PreviewRaster(int width, int height, COLORREF fill)
    : m_nWidth(std::max(width, 0)), m_nHeight(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight), fill)
{
}

void PreviewRaster::SetPixel(int x, int y, COLORREF color)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)] = color;
}

COLORREF PreviewRaster::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return kPreviewWhite;
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)];
}

void PreviewRaster::FillRect(int left, int top, int right, int bottom, COLORREF color)
{
    // Clipping first keeps the loop to existing rows: on a 320 wide picture, columns -5 to 3
    // become 0 to 3, three pixels per row.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_nWidth);
    bottom = std::min(bottom, m_nHeight);
    for (int y = top; y < bottom; ++y)
        std::fill_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_nWidth + left, std::max(right - left, 0), color);
}
