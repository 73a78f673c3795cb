// The status bar's strip, mode box and battery, in white lines on black.
#include "designer/project/status_bar_shapes.h"

namespace {

constexpr PreviewRect kBatteryBody{299, 297, 315, 316};
constexpr PreviewRect kBatteryCap{303, 294, 311, 297};
constexpr PreviewRect kBatteryBars[] = {{302, 300, 312, 303}, {302, 305, 312, 308}, {302, 310, 312, 313}};

void fill(PreviewRaster& picture, const PreviewRect& r, COLORREF color) { picture.FillRect(r.left, r.top, r.right, r.bottom, color); }

// A 1-pixel outline inside the rectangle, as a rectangle drawn with a 1-pixel pen.
void frame(PreviewRaster& picture, const PreviewRect& r, COLORREF color)
{
    picture.FillRect(r.left, r.top, r.right, r.top + 1, color);
    picture.FillRect(r.left, r.bottom - 1, r.right, r.bottom, color);
    picture.FillRect(r.left, r.top, r.left + 1, r.bottom, color);
    picture.FillRect(r.right - 1, r.top, r.right, r.bottom, color);
}

}  // namespace

void DrawStatusBarShapes(PreviewRaster& picture)
{
    fill(picture, kStatusBarStrip, kPreviewBlack);
    frame(picture, kStatusModeBox, kPreviewWhite);
    frame(picture, kBatteryBody, kPreviewWhite);
    fill(picture, kBatteryCap, kPreviewWhite);
    for (const PreviewRect& bar : kBatteryBars) fill(picture, bar, kPreviewWhite);
}
