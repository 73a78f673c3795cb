// The RF reader module's command frame and its CRC.
#include <algorithm>

#include "terminal/kernel/comms/rf_host.h"

namespace {

constexpr BYTE kFrameStart = 0x6A;
constexpr BYTE kFrameKind = 0x80;
constexpr BYTE kFrameKindF2 = 0x85;
constexpr size_t kDataMax = 16;

}  // namespace

WORD RfFrame_Crc(std::span<const BYTE> bytes)
{
    WORD crc = 0xFFFF;
    for (BYTE byte : bytes) {
        crc ^= static_cast<WORD>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<WORD>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

std::vector<BYTE> RfFrame_Build(int command, DWORD address, std::span<const BYTE> data)
{
    const size_t n = std::min(data.size(), kDataMax);
    std::vector<BYTE> frame{kFrameStart, (address >> 24) == 0xF2 ? kFrameKindF2 : kFrameKind, static_cast<BYTE>(n + 4),
                            static_cast<BYTE>(command), static_cast<BYTE>(address), static_cast<BYTE>(address >> 8),
                            static_cast<BYTE>(address >> 16)};
    frame.insert(frame.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
    const WORD crc = RfFrame_Crc(std::span(frame).subspan(3));
    frame.push_back(static_cast<BYTE>(crc));
    frame.push_back(static_cast<BYTE>(crc >> 8));
    return frame;
}
