// The bytes of a window message between the designer and the simulator host, and of its answer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace os {

// A message for a window found by its title, with its two parameters.
struct WindowMessage {
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
};

// The usual close request of a window.
inline constexpr std::uint32_t kCloseMessage = 0x0010;

// message (4 bytes), wParam (8), lParam (8); little-endian.
inline constexpr std::size_t kWindowMessageFrameSize = 20;
// The window's result (8 bytes, little-endian, signed).
inline constexpr std::size_t kWindowResultFrameSize = 8;

using WindowMessageFrame = std::array<std::uint8_t, kWindowMessageFrameSize>;
using WindowResultFrame = std::array<std::uint8_t, kWindowResultFrameSize>;

WindowMessageFrame WriteWindowMessageFrame(const WindowMessage& message);
WindowMessage ReadWindowMessageFrame(std::span<const std::uint8_t, kWindowMessageFrameSize> frame);

WindowResultFrame WriteWindowResultFrame(std::int64_t result);
std::int64_t ReadWindowResultFrame(std::span<const std::uint8_t, kWindowResultFrameSize> frame);

}  // namespace os
