// The LCD's pixel store, bounds-checked.
#include "devicewindow/device/lcd_pixels.h"

namespace mimbrel {
namespace {

bool OnScreen(int x, int y)
{
    return x >= 0 && x < kLcdWidth && y >= 0 && y < kLcdHeight;
}

}  // namespace

void LcdPixels::Set(int x, int y, COLORREF colour)
{
    if (OnScreen(x, y)) pixels_[y * kLcdWidth + x].store(colour, std::memory_order_relaxed);
}

COLORREF LcdPixels::Get(int x, int y) const
{
    return OnScreen(x, y) ? pixels_[y * kLcdWidth + x].load(std::memory_order_relaxed) : kLcdPaper;
}

void LcdPixels::Clear()
{
    for (auto& pixel : pixels_) pixel.store(kLcdPaper, std::memory_order_relaxed);
}

}  // namespace mimbrel
