// The window's shape: the body bitmap's pixels that are not magenta, row by row.
#pragma once

#include <QImage>
#include <QRegion>

namespace mimbrel {

// Per row: runs between magenta pixels; below row 500 a white pixel at a run's start ends the
// row (the body's lower edge is drawn white there).
QRegion BodyRegion(const QImage& body);

}  // namespace mimbrel
