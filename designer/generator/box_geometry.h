// Geometry of the framed boxes of the shared routines (message box, input box): a frame
// block of asterisks with a title and an inner text block one cell inside it, in the
// project font (slot 3), display mode 2, colour 0.
#pragma once

#include "platform/archive/cstring.h"
#include "platform/types/types.h"

struct BoxGeometry {
    int frameColumns, frameRows, frameX, frameY;
    int innerColumns, innerRows, innerX, innerY;

    int PageCharacters() const { return innerColumns * innerRows; }
    // The frame's text: the title between asterisks, exactly one character per frame cell,
    // so that printed at (0, 0) it fills the frame block.
    CString FrameText(const char* title, int leadingAsterisks) const;
};

inline constexpr BoxGeometry kSmallFontBox{20, 5, 0, 40, 18, 3, 8, 56};
inline constexpr BoxGeometry kBigFontBox{16, 5, 0, 10, 14, 3, 10, 30};

inline const BoxGeometry& BoxFor(DWORD bigFont) { return bigFont ? kBigFontBox : kSmallFontBox; }

// Frame texts of the two boxes.
CString MessageFrameText(DWORD bigFont);
CString InputFrameText(DWORD bigFont);
