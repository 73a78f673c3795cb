// The LCD's pixel store: 160 x 160 colours that the runtime sets and the window draws.
#pragma once

#include <array>
#include <atomic>
#include <span>

#include "platform/types/types.h"

namespace mimbrel {

inline constexpr int kLcdWidth = 160;
inline constexpr int kLcdHeight = 160;
inline constexpr COLORREF kLcdInk = 0x000000;
inline constexpr COLORREF kLcdPaper = 0xFFFFFF;

// Written by task threads and read by the window's thread, one pixel at a time; each pixel is
// a relaxed atomic so a reader sees either the old or the new colour.
class LcdPixels {
public:
    LcdPixels() { Clear(); }
    // Pixels outside the screen are ignored.
    void Set(int x, int y, COLORREF colour);
    // colours[i] at (x + i, y); the part outside the screen is ignored.
    void SetRun(int x, int y, std::span<const COLORREF> colours);
    // Pixels outside the screen read as paper.
    COLORREF Get(int x, int y) const;
    void Clear();

private:
    std::array<std::atomic<COLORREF>, kLcdWidth * kLcdHeight> pixels_;
};

}  // namespace mimbrel
