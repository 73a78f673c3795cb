// Window placement on the screen's free area.
#include "devicewindow/window/window_places.h"

#include <algorithm>

namespace mimbrel {
namespace {

// Between the window and a dialog beside it: room for the dialog's frame, which the desktop
// adds only once the dialog shows.
constexpr int kBesideGap = 16;

// The top that keeps a window of that height on the screen, as near to wanted as it can.
int clampedTop(const QRect& available, int wanted, int height)
{
    return std::max(available.top(), std::min(wanted, available.bottom() + 1 - height));
}

}  // namespace

QPoint DeviceWindowPlace(const QRect& available, const QSize& window)
{
    const int left = std::max(available.left(), available.right() + 1 - window.width());
    const int top = clampedTop(available, available.top() + (available.height() - window.height()) / 2, window.height());
    return {left, top};
}

QPoint BesideWindowPlace(const QRect& available, const QRect& window, const QSize& dialog)
{
    const int width = dialog.width() + kBesideGap;
    const bool fitsRight = window.right() + width <= available.right();
    const int left = fitsRight ? window.right() + 1 + kBesideGap : std::max(available.left(), window.left() - width);
    return {left, clampedTop(available, window.top(), dialog.height())};
}

}  // namespace mimbrel
