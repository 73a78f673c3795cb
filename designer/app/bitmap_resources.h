// The program's bitmaps by resource number, as the dialogs ask for them.
#pragma once

#include <QImage>

inline constexpr int IDB_TEMPLATE_PICTURE = 163;  // Record Template's picture

// A null image when the program has no bitmap of that number.
QImage LoadBitmapResource(int id);
