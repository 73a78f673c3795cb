// Frame texts of the message and input boxes.
#include "designer/generator/box_geometry.h"

// Pads the starred title with asterisks up to columns times rows: the small message box has 5 + 9
// characters and gains 86 to reach 100.
CString BoxGeometry::FrameText(const char* title, int leadingAsterisks) const
{
    CString text(CString('*', leadingAsterisks) + title);
    const int cells = frameColumns * frameRows;
    if (text.GetLength() < cells) text += CString('*', cells - text.GetLength());
    return text;
}

CString MessageFrameText(DWORD bigFont) { return BoxFor(bigFont).FrameText(" Message ", bigFont ? 3 : 5); }

CString InputFrameText(DWORD bigFont) { return BoxFor(bigFont).FrameText(" Input ", bigFont ? 4 : 6); }
