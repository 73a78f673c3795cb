// The PC link's frame: its fields, its wire form, and the receiver that reads one frame from a port.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/types/types.h"

inline constexpr BYTE kLinkMarkA = 0x1A;
inline constexpr BYTE kLinkMarkB = 0x1B;
inline constexpr int kLinkMinLength = 17;  // the length field of a frame without data
inline constexpr int kLinkMaxData = 1024;
inline constexpr int kLinkMaxLength = kLinkMinLength + kLinkMaxData;
inline constexpr int kLinkAckLength = 18;
inline constexpr size_t kLinkMaxFrameBytes = kLinkMaxLength + 6;

inline constexpr BYTE kLinkKindData = 0;
inline constexpr BYTE kLinkKindAck = 1;

// One frame without its markers. `length` counts from the length field through the last data
// byte, so the data is length - 17 bytes.
struct LINK_FRAME {
    WORD length = kLinkMinLength;
    BYTE kind = kLinkKindData;
    BYTE command = 0;
    std::array<char, 4> station{};
    DWORD total = 1;
    DWORD piece = 1;
    BYTE retry = 0;
    std::array<BYTE, kLinkMaxData + 1> data{};
    WORD sum = 0;

    int DataLength() const { return length - kLinkMinLength; }
    std::span<const BYTE> Data() const { return {data.data(), static_cast<size_t>(DataLength())}; }
};

// A frame with these fields and data (at most 1024 bytes; more is cut).
LINK_FRAME LinkFrame_Make(BYTE kind, BYTE command, DWORD total, DWORD piece, BYTE retry, std::span<const BYTE> data);

// The frame's wire bytes with markers and a fresh sum.
std::vector<BYTE> LinkFrame_Encode(const LINK_FRAME& frame);
// The frame in exactly these wire bytes: markers, length range and sum checked; nothing otherwise.
std::optional<LINK_FRAME> LinkFrame_Decode(std::span<const BYTE> bytes);

// Where the receiver takes its bytes from.
class LinkByteSource {
public:
    virtual ~LinkByteSource() = default;
    // At most n bytes; 0 when nothing arrived.
    virtual int Read(BYTE* buffer, int n) = 0;
    // One 15 ms step of a wait.
    virtual void Pause() = 0;
    // Drops what the port received.
    virtual void Flush() = 0;
    // Milliseconds on a clock that runs on through reads and pauses (it may wrap).
    virtual DWORD NowMs() = 0;
};

enum class LinkReceive { Nothing, Dropped, Frame };

// Reads bytes until a frame start; then the whole frame, each wait for more bytes lasting about
// 5 s on the source's clock, however long its reads take. A frame with a bad marker, length or
// sum, or that stops short, is dropped after a flush of the port. `scratch` holds at least
// kLinkMaxFrameBytes.
LinkReceive LinkFrame_Receive(LinkByteSource& source, std::span<BYTE> scratch, LINK_FRAME& frame);

// Runs the receiver over a byte string as a port would deliver it (pauses pass on a clock of its
// own, not in real time), until it is used up; the frames it accepted, in order. The entry point
// of the frame fuzzer.
std::vector<LINK_FRAME> LinkFrame_ReceiveAll(std::span<const BYTE> bytes);
