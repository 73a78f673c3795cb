// Where the device window and its dialogs open on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace mimbrel {

// The device window keeps to the right edge of the screen's free area, vertically centred,
// so the middle of the screen, where the designer and its Build window stand, stays in view.
QPoint DeviceWindowPlace(const QRect& available, const QSize& window);

// A dialog of the device window opens beside it, not over its LCD: right of the window when
// it fits there, else left of it; its top level with the window's top, kept on the screen.
QPoint BesideWindowPlace(const QRect& available, const QRect& window, const QSize& dialog);

}  // namespace mimbrel
