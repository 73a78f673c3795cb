// Writes and reads the window message frame and the result frame.
#include "platform/os/window_frames.h"

namespace os {
namespace {

// Lowest byte first, by shifting, so the result does not depend on the machine's own byte order:
// 0x0010 in 4 bytes becomes 10 00 00 00.
void PutLittleEndian(std::uint8_t* out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetLittleEndian(const std::uint8_t* in, int bytes)
{
    std::uint64_t value = 0;
    // The byte is widened before the shift; as a plain int it could not be shifted by the 32 to 56
    // bits that the upper bytes need.
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return value;
}

}  // namespace

// The offsets 0, 4 and 12 follow from the field sizes 4, 8 and 8, which add up to the frame size
// of 20. ReadWindowMessageFrame uses the same offsets, so both must change together.
WindowMessageFrame WriteWindowMessageFrame(const WindowMessage& message)
{
    WindowMessageFrame frame{};
    PutLittleEndian(frame.data(), message.message, 4);
    PutLittleEndian(frame.data() + 4, message.wParam, 8);
    PutLittleEndian(frame.data() + 12, static_cast<std::uint64_t>(message.lParam), 8);
    return frame;
}

WindowMessage ReadWindowMessageFrame(std::span<const std::uint8_t, kWindowMessageFrameSize> frame)
{
    WindowMessage message;
    message.message = static_cast<std::uint32_t>(GetLittleEndian(frame.data(), 4));
    message.wParam = GetLittleEndian(frame.data() + 4, 8);
    // The cast back to signed restores negative values: -1 travels as eight FF bytes and returns
    // as -1.
    message.lParam = static_cast<std::int64_t>(GetLittleEndian(frame.data() + 12, 8));
    return message;
}

WindowResultFrame WriteWindowResultFrame(std::int64_t result)
{
    WindowResultFrame frame{};
    PutLittleEndian(frame.data(), static_cast<std::uint64_t>(result), 8);
    return frame;
}

std::int64_t ReadWindowResultFrame(std::span<const std::uint8_t, kWindowResultFrameSize> frame)
{
    return static_cast<std::int64_t>(GetLittleEndian(frame.data(), 8));
}

}  // namespace os
