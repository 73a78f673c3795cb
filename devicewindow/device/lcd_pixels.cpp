// The LCD's pixel store, bounds-checked.
#include "devicewindow/device/lcd_pixels.h"

#include <algorithm>
#include <cstdint>

namespace mimbrel {
namespace {

// Pixels sit row by row in one array, and coordinates are checked or clipped before they become an
// index. Set and Get test a single point, while SetRun clips a whole span once. The relaxed stores
// order nothing between pixels, so a reader may see a run half drawn.
bool OnScreen(int x, int y)
{
    return x >= 0 && x < kLcdWidth && y >= 0 && y < kLcdHeight;
}

}  // namespace

void LcdPixels::Set(int x, int y, COLORREF colour)
{
    if (OnScreen(x, y)) pixels_[y * kLcdWidth + x].store(colour, std::memory_order_relaxed);
}

void LcdPixels::SetRun(int x, int y, std::span<const COLORREF> colours)
{
    if (y < 0 || y >= kLcdHeight || x >= kLcdWidth) return;
    // Clip in 64 bits: x + size may not fit an int for a wild caller.
    const std::int64_t first = std::max<std::int64_t>(x, 0);
    // With x = -3 and 10 colours, first is 0 and end is 7, so colours[3] to colours[9] are drawn.
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(x) + static_cast<std::int64_t>(colours.size()), kLcdWidth);
    std::atomic<COLORREF>* row = pixels_.data() + static_cast<size_t>(y) * kLcdWidth;
    for (std::int64_t at = first; at < end; ++at)
        row[at].store(colours[static_cast<size_t>(at - x)], std::memory_order_relaxed);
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
