// The window's skins, drawn by code: the body, the key and LED strips of five frames, the icon.
#pragma once

#include <QImage>
#include <QRgb>

namespace mimbrel {

// Every skin's transparent colour, and the colour outside the body's outline.
inline constexpr QRgb kSkinTransparent = 0xFFFFFFFF;
inline constexpr QRgb kBodyOutside = 0xFFFF00FF;
inline constexpr int kStripFrames = 5;

// The skin with this resource id; a null image for an unknown id.
QImage SkinBitmap(unsigned id);

}  // namespace mimbrel
