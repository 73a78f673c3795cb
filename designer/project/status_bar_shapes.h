// The terminal's status bar at the bottom of a 320 x 320 screen preview: its black strip,
// the input-mode box and the battery. Its two texts are written by the window layer.
#pragma once

#include "designer/project/preview_raster.h"

struct PreviewRect {
    int left, top, right, bottom;  // right and bottom excluded
};

inline constexpr PreviewRect kStatusBarStrip{0, 288, 320, 320};
inline constexpr PreviewRect kStatusModeBox{4, 290, 24, 317};
inline constexpr PreviewRect kStatusModeText{10, 293, 20, 320};   // "A", centred at the top
inline constexpr PreviewRect kStatusClockText{110, 293, 210, 320};  // "12:00", centred at the top
inline constexpr const char* kStatusModeLetter = "A";
inline constexpr const char* kStatusClock = "12:00";
inline constexpr const char* kStatusFontFace = "Times New Roman";
inline constexpr int kStatusFontPixels = 20;

void DrawStatusBarShapes(PreviewRaster& picture);
