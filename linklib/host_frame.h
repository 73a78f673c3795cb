// The PC link's frame as the host side builds and reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wirlane {

inline constexpr std::uint8_t kMarkA = 0x1A;
inline constexpr std::uint8_t kMarkB = 0x1B;
inline constexpr int kMinLength = 17;  // length field of a frame without data
inline constexpr int kMaxData = 1024;
inline constexpr std::uint8_t kKindData = 0;
inline constexpr std::uint8_t kKindAck = 1;

struct HostFrame {
    std::uint8_t kind = kKindData;
    std::uint8_t command = 0;
    std::uint32_t total = 1;
    std::uint32_t piece = 1;
    std::uint8_t retry = 0;
    std::vector<std::uint8_t> data;  // at most 1024 bytes
};

// The frame's wire bytes: markers, length, fields, data, end markers and sum.
std::vector<std::uint8_t> EncodeFrame(const HostFrame& frame);

// Collects the bytes from the line and hands out the whole frames in them; bytes that start no
// good frame (a bad length, marker or sum) are skipped.
class FrameReader {
public:
    void Add(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    std::optional<HostFrame> Next();
    void Clear() { m_bytes.clear(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace wirlane
