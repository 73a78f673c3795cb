// The inspection program's frames: a reply's bytes, and the check of a received frame.
#include <algorithm>
#include <cstdint>

#include "terminal/menus/factory_programs.h"

namespace {

constexpr BYTE kStart = 0x02;
constexpr BYTE kSecond = 0x01;
constexpr BYTE kEndFirst = 0x01;
constexpr BYTE kEndSecond = 0x02;

BYTE Sum(std::span<const BYTE> bytes)
{
    BYTE sum = 0;
    for (BYTE b : bytes) sum = static_cast<BYTE>(sum + b);
    return sum;
}

}  // namespace

std::vector<BYTE> InspectFrame_Encode(BYTE kind, std::span<const BYTE> data)
{
    const std::size_t n = std::min<std::size_t>(data.size(), kInspectMaxLength - 1);
    std::vector<BYTE> frame{kStart, kSecond, static_cast<BYTE>(n + 1), kind};
    frame.insert(frame.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
    frame.push_back(kEndFirst);
    frame.push_back(kEndSecond);
    frame.push_back(Sum(frame));
    return frame;
}

bool inspect_check_frame(InspectBuffer& buffer)
{
    if (buffer[0] != kStart || buffer[1] != kSecond) return false;
    // The length byte is taken as a signed value: 0x80 and above are no lengths.
    const int length = static_cast<std::int8_t>(buffer[2]);
    if (length < 1 || length > kInspectMaxLength) return false;
    const auto end = static_cast<std::size_t>(length + 3);
    if (buffer[end] != kEndFirst || buffer[end + 1] != kEndSecond) {
        buffer.fill(0);
        return false;
    }
    return Sum(std::span<const BYTE>(buffer.data(), end + 2)) == buffer[end + 2];
}
