// The host's frame encoder and the reader that finds frames in the bytes from the line.
#include "linklib/host_frame.h"

#include <algorithm>

namespace wirlane {
namespace {

// Converts between HostFrame values and wire bytes in both directions. EncodeFrame builds one
// frame, while FrameReader::Next searches the bytes gathered by Add and keeps an unfinished frame
// buffered for a later call. Both rely on the same little-endian layout and on a sum that runs
// from the first marker through the end markers.
constexpr int kMaxLength = kMinLength + kMaxData;
// Markers 2, length 2, kind and command 2, station 4, total 4, piece 4, retry 1: data starts at
// offset 19.
constexpr size_t kHeaderBytes = 19;

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetLittle(std::span<const std::uint8_t> bytes, size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

std::uint16_t SumOf(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    // Only the low 16 bits are kept, matching the two-byte field on the wire.
    return static_cast<std::uint16_t>(sum);
}

}  // namespace

std::vector<std::uint8_t> EncodeFrame(const HostFrame& frame)
{
    // Data past 1024 bytes is dropped, and the length field counts only what is sent.
    const size_t n = std::min(frame.data.size(), static_cast<size_t>(kMaxData));
    std::vector<std::uint8_t> out;
    out.reserve(n + kHeaderBytes + 4);
    out.push_back(kMarkA);
    out.push_back(kMarkB);
    PutLittle(out, static_cast<std::uint32_t>(kMinLength + n), 2);
    out.push_back(frame.kind);
    out.push_back(frame.command);
    PutLittle(out, 0, 4);  // station: the terminal ignores it in what it receives
    PutLittle(out, frame.total, 4);
    PutLittle(out, frame.piece, 4);
    out.push_back(frame.retry);
    out.insert(out.end(), frame.data.begin(), frame.data.begin() + static_cast<std::ptrdiff_t>(n));
    out.push_back(kMarkB);
    out.push_back(kMarkA);
    PutLittle(out, SumOf(out), 2);
    return out;
}

std::optional<HostFrame> FrameReader::Next()
{
    for (;;) {
        // The scan stops at the last byte, so a first marker whose partner has not arrived yet
        // survives.
        size_t start = 0;
        while (start + 1 < m_bytes.size() && !(m_bytes[start] == kMarkA && m_bytes[start + 1] == kMarkB)) ++start;
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(start));
        if (m_bytes.size() < 4) return std::nullopt;
        const int length = m_bytes[2] | m_bytes[3] << 8;
        if (length < kMinLength || length > kMaxLength) {
            m_bytes.erase(m_bytes.begin());
            continue;
        }
        // Without data, length 17 gives 23 bytes in all, with the end markers at offset 19 and the
        // sum at 21.
        const size_t size = static_cast<size_t>(length) + 6;
        if (m_bytes.size() < size) return std::nullopt;
        const std::span<const std::uint8_t> bytes(m_bytes.data(), size);
        const size_t end = static_cast<size_t>(length) + 2;
        const bool good = bytes[end] == kMarkB && bytes[end + 1] == kMarkA &&
                          SumOf(bytes.first(end + 2)) == (bytes[end + 2] | bytes[end + 3] << 8);
        if (!good) {
            // Dropping one byte rather than the whole candidate lets a real frame that starts
            // inside it be found.
            m_bytes.erase(m_bytes.begin());
            continue;
        }
        HostFrame frame;
        frame.kind = bytes[4];
        frame.command = bytes[5];
        frame.total = GetLittle(bytes, 10);
        frame.piece = GetLittle(bytes, 14);
        frame.retry = bytes[18];
        frame.data.assign(bytes.begin() + kHeaderBytes, bytes.begin() + static_cast<std::ptrdiff_t>(end));
        // The span views m_bytes, so erasing must wait until the fields and data are copied out.
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(size));
        return frame;
    }
}

}  // namespace wirlane
