// The PC link's frame: wire form, decoding and the byte-by-byte receiver.
#include "terminal/kernel/comms/link_frame.h"

#include <algorithm>

namespace {

// The limit for one wait, not for a whole frame: it starts anew with each WaitRead call, so a
// frame arriving in slow portions may take longer in all.
constexpr DWORD kByteWaitMs = 5000;
// The step by which the in-memory source's clock moves per pause. A wait there gives up after 334
// pauses, when 334 * 15 = 5010 passes the 5000 limit, without any real time being spent.
constexpr DWORD kPauseMs = 15;
constexpr size_t kHeaderBytes = 19;  // markers, length, kind, command, station, total, piece, retry

void PutWord(std::vector<BYTE>& out, WORD value)
{
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

void PutDword(std::vector<BYTE>& out, DWORD value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<BYTE>(value >> shift));
}

DWORD GetDword(std::span<const BYTE> bytes, size_t at)
{
    return DWORD{bytes[at]} | DWORD{bytes[at + 1]} << 8 | DWORD{bytes[at + 2]} << 16 | DWORD{bytes[at + 3]} << 24;
}

// The plain sum of the bytes, cut to its low 16 bits; a total of 65537 is sent as 1.
WORD SumOf(std::span<const BYTE> bytes)
{
    unsigned sum = 0;
    for (BYTE b : bytes) sum += b;
    return static_cast<WORD>(sum);
}

// Waits for at least one byte into buffer: the count, or 0 after the wait ran out. The wait is
// measured on the clock, not in polls: a poll of the COM port spends waits of its own, so a count
// of polls would stretch the wait to three times its length and more under load, and a host's
// next request would be taken for the rest of a frame that was cut.
int WaitRead(LinkByteSource& source, BYTE* buffer, int n)
{
    const DWORD start = source.NowMs();
    for (;;) {
        const int got = source.Read(buffer, n);
        if (got > 0) return std::min(got, n);
        // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to
        // 0x10 it gives 32.
        if (source.NowMs() - start >= kByteWaitMs) return 0;
        source.Pause();
    }
}

}  // namespace

// Data past kLinkMaxData is cut off without notice, so the caller must split longer content into
// pieces. The station keeps the value a new LINK_FRAME has, and the sum is left to
// LinkFrame_Encode.
LINK_FRAME LinkFrame_Make(BYTE kind, BYTE command, DWORD total, DWORD piece, BYTE retry, std::span<const BYTE> data)
{
    LINK_FRAME frame;
    const size_t n = std::min(data.size(), static_cast<size_t>(kLinkMaxData));
    frame.length = static_cast<WORD>(kLinkMinLength + n);
    frame.kind = kind;
    frame.command = command;
    frame.total = total;
    frame.piece = piece;
    frame.retry = retry;
    std::copy_n(data.begin(), n, frame.data.begin());
    return frame;
}

std::vector<BYTE> LinkFrame_Encode(const LINK_FRAME& frame)
{
    std::vector<BYTE> out;
    out.reserve(static_cast<size_t>(frame.length) + 6);
    out.push_back(kLinkMarkA);
    out.push_back(kLinkMarkB);
    PutWord(out, frame.length);
    out.push_back(frame.kind);
    out.push_back(frame.command);
    for (char c : frame.station) out.push_back(static_cast<BYTE>(c));
    PutDword(out, frame.total);
    PutDword(out, frame.piece);
    out.push_back(frame.retry);
    const int n = std::clamp(frame.DataLength(), 0, kLinkMaxData + 1);
    out.insert(out.end(), frame.data.begin(), frame.data.begin() + n);
    out.push_back(kLinkMarkB);
    out.push_back(kLinkMarkA);
    // The sum is worked out before PutWord appends to `out`, so it covers both marker pairs and
    // everything between them but not itself. LinkFrame_Decode sums the same range.
    PutWord(out, SumOf(out));
    return out;
}

std::optional<LINK_FRAME> LinkFrame_Decode(std::span<const BYTE> bytes)
{
    if (bytes.size() < kHeaderBytes + 4 || bytes[0] != kLinkMarkA || bytes[1] != kLinkMarkB) return std::nullopt;
    // Read as a signed number, so a length of 0x8000 or more turns negative and fails the lower
    // limit.
    const int length = static_cast<int16_t>(bytes[2] | bytes[3] << 8);
    if (length < kLinkMinLength || length > kLinkMaxLength) return std::nullopt;
    // The length counts its own two bytes but neither marker pair nor the sum. A length of 20 puts
    // the end marker at 22, leaves bytes 19 to 21 as data and makes a frame of 26 bytes.
    const size_t end = static_cast<size_t>(length) + 2;  // the end marker's offset
    if (bytes.size() != end + 4 || bytes[end] != kLinkMarkB || bytes[end + 1] != kLinkMarkA) return std::nullopt;
    const WORD sum = static_cast<WORD>(bytes[end + 2] | bytes[end + 3] << 8);
    if (SumOf(bytes.first(end + 2)) != sum) return std::nullopt;
    LINK_FRAME frame;
    frame.length = static_cast<WORD>(length);
    frame.kind = bytes[4];
    frame.command = bytes[5];
    std::copy_n(bytes.begin() + 6, 4, frame.station.begin());
    frame.total = GetDword(bytes, 10);
    frame.piece = GetDword(bytes, 14);
    frame.retry = bytes[18];
    std::copy(bytes.begin() + kHeaderBytes, bytes.begin() + static_cast<std::ptrdiff_t>(end), frame.data.begin());
    frame.sum = sum;
    return frame;
}

// Nothing means that no frame start was waiting, or that scratch is too small; Dropped means that
// one began but was cut or damaged. `frame` is written only when a whole frame was decoded. Bytes
// ahead of the start marker are thrown away without a report.
LinkReceive LinkFrame_Receive(LinkByteSource& source, std::span<BYTE> scratch, LINK_FRAME& frame)
{
    if (scratch.size() < kLinkMaxFrameBytes) return LinkReceive::Nothing;
    // Skip to a frame start; stop when the port has nothing more.
    for (;;) {
        BYTE byte = 0;
        if (source.Read(&byte, 1) < 1) return LinkReceive::Nothing;
        if (byte == kLinkMarkA) break;
    }
    // Empties the source after a bad frame, so that the rest of it is not searched for a new start
    // marker.
    auto drop = [&source] {
        source.Flush();
        return LinkReceive::Dropped;
    };
    scratch[0] = kLinkMarkA;
    if (WaitRead(source, &scratch[1], 1) != 1 || scratch[1] != kLinkMarkB) return drop();
    for (size_t at = 2; at < 4; ++at)
        if (WaitRead(source, &scratch[at], 1) != 1) return drop();
    const int length = static_cast<int16_t>(scratch[2] | scratch[3] << 8);
    // Checked before the rest is read, because this length decides how many bytes go into scratch.
    if (length < kLinkMinLength || length > kLinkMaxLength) return drop();
    const size_t total = static_cast<size_t>(length) + 6;
    for (size_t at = 4; at < total;) {
        // Asks for no more than this frame still lacks, so the beginning of a following frame
        // stays in the source.
        const int got = WaitRead(source, &scratch[at], static_cast<int>(total - at));
        if (got <= 0) return drop();
        at += static_cast<size_t>(got);
    }
    const std::optional<LINK_FRAME> decoded = LinkFrame_Decode(scratch.first(total));
    if (!decoded) return drop();
    frame = *decoded;
    return LinkReceive::Frame;
}

// Runs the same receiver over bytes already in memory and returns the good frames in order.
// Damaged ones are left out without a report.
std::vector<LINK_FRAME> LinkFrame_ReceiveAll(std::span<const BYTE> bytes)
{
    class BufferSource : public LinkByteSource {
    public:
        explicit BufferSource(std::span<const BYTE> bytes) : bytes_(bytes) {}
        int Read(BYTE* buffer, int n) override
        {
            const size_t count = std::min(bytes_.size() - at_, static_cast<size_t>(std::max(n, 0)));
            std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), count, buffer);
            at_ += count;
            return static_cast<int>(count);
        }
        void Pause() override { now_ += kPauseMs; }
        // Does nothing, so that after a dropped frame the search goes on with the next unread
        // byte; a real flush would lose all the frames behind it.
        void Flush() override {}
        DWORD NowMs() override { return now_; }
        bool Done() const { return at_ >= bytes_.size(); }

    private:
        std::span<const BYTE> bytes_;
        size_t at_ = 0;
        DWORD now_ = 0;
    };
    BufferSource source(bytes);
    std::vector<BYTE> scratch(kLinkMaxFrameBytes);
    std::vector<LINK_FRAME> frames;
    // Ends for any input, as each call reads at least one byte while some are left.
    while (!source.Done()) {
        LINK_FRAME frame;
        if (LinkFrame_Receive(source, scratch, frame) == LinkReceive::Frame) frames.push_back(frame);
    }
    return frames;
}
