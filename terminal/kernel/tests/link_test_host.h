// A PC-side host of the link for tests: frames out, frames in, and the exchanges a PC program runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "terminal/kernel/comms/link_frame.h"
#include "terminal/kernel/device/serial_channels.h"

// Where the host's bytes go and come from.
class HostTransport {
public:
    virtual ~HostTransport() = default;
    virtual void HostSend(std::span<const BYTE> bytes) = 0;
    // What arrived, waiting at most `ms` for the first byte; empty after the wait.
    virtual std::vector<BYTE> HostReceive(int ms) = 0;
};

// An in-memory line between the terminal's serial channel and the host.
class BytePipe : public UartStream, public HostTransport {
public:
    // Takes what is queued, up to the size of the span, and returns 0 at once when nothing is
    // there. It never waits, so the terminal side has to poll.
    int Read(std::span<BYTE> data) override
    {
        std::lock_guard lock(mutex_);
        size_t n = 0;
        while (n < data.size() && !toTerminal_.empty()) {
            data[n++] = toTerminal_.front();
            toTerminal_.pop_front();
        }
        return static_cast<int>(n);
    }
    int Write(std::span<const BYTE> data) override
    {
        {
            std::lock_guard lock(mutex_);
            toHost_.insert(toHost_.end(), data.begin(), data.end());
        }
        // Notified after the lock is released, so a woken HostReceive does not at once block on
        // the mutex.
        changed_.notify_all();
        return static_cast<int>(data.size());
    }
    // Drops only the bytes on their way to the terminal; what the terminal has already written for
    // the host stays readable.
    void Discard() override
    {
        std::lock_guard lock(mutex_);
        toTerminal_.clear();
    }
    // Needs no notification: Read polls, and the only waiter on changed_ looks at toHost_.
    void HostSend(std::span<const BYTE> bytes) override
    {
        std::lock_guard lock(mutex_);
        toTerminal_.insert(toTerminal_.end(), bytes.begin(), bytes.end());
    }
    // Whether the terminal has read every byte sent to it.
    bool TerminalHasReadAll()
    {
        std::lock_guard lock(mutex_);
        return toTerminal_.empty();
    }
    std::vector<BYTE> HostReceive(int ms) override
    {
        std::unique_lock lock(mutex_);
        // The predicate returns at once when bytes are already queued and sleeps on through
        // spurious wake-ups. After a timeout the queue is still empty, and so is the result.
        changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !toHost_.empty(); });
        std::vector<BYTE> out(toHost_.begin(), toHost_.end());
        toHost_.clear();
        return out;
    }

private:
    // Guards both queues, which the terminal's thread and the test's thread use at the same time.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<BYTE> toTerminal_;
    std::deque<BYTE> toHost_;
};

class LinkTestHost {
public:
    // How long an answer is waited for: generous, as a loaded machine can be slow to give one.
    static constexpr int kAnswerMs = 30000;

    // Keeps a reference, so the transport must outlive the host.
    explicit LinkTestHost(HostTransport& transport) : transport_(transport) {}

    void SendRaw(std::span<const BYTE> bytes) { transport_.HostSend(bytes); }
    void Send(const LINK_FRAME& frame) { SendRaw(LinkFrame_Encode(frame)); }
    void Send(BYTE kind, BYTE command, DWORD total, DWORD piece, BYTE retry, std::span<const BYTE> data)
    {
        Send(LinkFrame_Make(kind, command, total, piece, retry, data));
    }

    // The next well-formed frame from the terminal, within `ms`.
    std::optional<LINK_FRAME> Next(int ms = kAnswerMs)
    {
        // The deadline is fixed once, so bytes that trickle in without completing a frame cannot
        // stretch the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            // Parsed before waiting: one receive may bring several frames, and the later ones are
            // handed out from received_ without touching the transport.
            if (std::optional<LINK_FRAME> frame = Parse()) return frame;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0) return std::nullopt;
            const std::vector<BYTE> more = transport_.HostReceive(static_cast<int>(left));
            received_.insert(received_.end(), more.begin(), more.end());
        }
    }

    // A request's acknowledgement result; -1 when none came.
    int Request(BYTE command, std::span<const BYTE> data, DWORD total = 1, DWORD piece = 1, BYTE retry = 0, int ms = kAnswerMs)
    {
        Send(kLinkKindData, command, total, piece, retry, data);
        return AckResult(command, ms);
    }
    // Skips to the acknowledgement of this command. A result byte is 0 to 255, so -1 (none came)
    // and -2 (it carried no data) cannot be mistaken for one. Each frame passed over starts a new
    // wait of `ms`.
    int AckResult(BYTE command, int ms = kAnswerMs)
    {
        for (std::optional<LINK_FRAME> f = Next(ms); f; f = Next(ms)) {
            if (f->kind == kLinkKindAck && f->command == command) {
                lastAck_ = *f;
                return f->DataLength() >= 1 ? f->data[0] : -2;
            }
            // A data frame may arrive ahead of the acknowledgement; it is kept for NextData
            // instead of being lost.
            pending_.push_back(*f);
        }
        return -1;
    }
    // The data frames of an exchange the terminal sends, each acknowledged; their bytes in order.
    std::optional<std::vector<BYTE>> Collect(BYTE command, int ms = kAnswerMs)
    {
        std::vector<BYTE> bytes;
        // Pieces count from 1 without gaps. A repeated or skipped piece ends the exchange with
        // nothing, and that frame is not acknowledged.
        for (DWORD expected = 1;; ++expected) {
            std::optional<LINK_FRAME> f = NextData(command, ms);
            if (!f || f->piece != expected) return std::nullopt;
            // Gathers over successive calls until ClearPieces, so a test can look at the frames
            // themselves.
            pieces_.push_back(*f);
            bytes.insert(bytes.end(), f->Data().begin(), f->Data().end());
            const BYTE ok[1] = {0};
            // The acknowledgement echoes total, piece and retry from the frame it answers; result
            // 0 accepts it.
            Send(kLinkKindAck, command, f->total, f->piece, f->retry, ok);
            if (f->piece == f->total) return bytes;
        }
    }
    // Looks through the frames set aside earlier first, oldest first, so data that overtook an
    // acknowledgement keeps its order.
    std::optional<LINK_FRAME> NextData(BYTE command, int ms = kAnswerMs)
    {
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->kind == kLinkKindData && it->command == command) {
                // Copied before the erase, which invalidates the iterator.
                LINK_FRAME f = *it;
                pending_.erase(it);
                return f;
            }
        }
        for (std::optional<LINK_FRAME> f = Next(ms); f; f = Next(ms)) {
            if (f->kind == kLinkKindData && f->command == command) return f;
            pending_.push_back(*f);
        }
        return std::nullopt;
    }

    // Command 9: the file in pieces after the header frame. The last acknowledgement's result, or
    // the first refusal.
    int SendFile(const std::string& path, const std::string& bytes, bool overwrite = true)
    {
        // The header frame is piece 1 and the content is rounded up to blocks of 1024. 2500 bytes
        // give 1 + 3523 / 1024 = 4 pieces; an empty file gives 1, the header alone.
        const DWORD total = 1 + static_cast<DWORD>((bytes.size() + 1023) / 1024);
        int result = Request(9, FileHeader(path, bytes.size(), overwrite), total);
        for (DWORD piece = 2; result == 0 && piece <= total; ++piece) {
            // Piece 2 starts at offset 0. For 2500 bytes, piece 4 starts at 2048 and carries the
            // remaining 452.
            const size_t at = size_t{piece - 2} * 1024;
            const size_t n = std::min<size_t>(1024, bytes.size() - at);
            result = Request(9, std::span(reinterpret_cast<const BYTE*>(bytes.data()) + at, n), total, piece);
        }
        return result;
    }
    // Layout: size in bytes 0-3, stamp in 4-17, overwrite flag in 18, path length in 19-20, path
    // from 21 without a terminator. Numbers go low byte first. The stamp must have at least 14
    // characters, as exactly 14 are copied.
    static std::vector<BYTE> FileHeader(const std::string& path, size_t size, bool overwrite, const char* stamp = "20260504102030")
    {
        std::vector<BYTE> header(21 + path.size(), 0);
        // A size of 70000 (0x11170) becomes 0x70, 0x11, 0x01, 0x00.
        for (int i = 0; i < 4; ++i) header[static_cast<size_t>(i)] = static_cast<BYTE>(size >> (8 * i));
        std::memcpy(header.data() + 4, stamp, 14);
        header[18] = overwrite ? 1 : 0;
        header[19] = static_cast<BYTE>(path.size());
        header[20] = static_cast<BYTE>(path.size() >> 8);
        std::memcpy(header.data() + 21, path.data(), path.size());
        return header;
    }
    static std::vector<BYTE> PathData(const std::string& path)
    {
        std::vector<BYTE> data{static_cast<BYTE>(path.size()), static_cast<BYTE>(path.size() >> 8)};
        data.insert(data.end(), path.begin(), path.end());
        return data;
    }
    // Command 8: the file's bytes, or nothing on a refusal or a broken exchange.
    std::optional<std::string> FetchFile(const std::string& path, int* result = nullptr)
    {
        const int r = Request(8, PathData(path));
        // Set before either failure return: a result of 0 with no file means the request was
        // accepted but the data pieces broke off.
        if (result) *result = r;
        if (r != 0) return std::nullopt;
        const std::optional<std::vector<BYTE>> bytes = Collect(8);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }

    const LINK_FRAME& LastAck() const { return lastAck_; }
    const std::vector<LINK_FRAME>& Pieces() const { return pieces_; }
    void ClearPieces() { pieces_.clear(); }

private:
    std::optional<LINK_FRAME> Parse()
    {
        for (;;) {
            // Skips noise up to the next start mark but keeps the last byte, which may be the
            // first half of a mark whose second half has not arrived.
            size_t start = 0;
            while (start + 1 < received_.size() && !(received_[start] == kLinkMarkA && received_[start + 1] == kLinkMarkB)) ++start;
            received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(start));
            if (received_.size() < 4) return std::nullopt;
            // Low byte first. The length counts from the kind through the end marker: 17 with no
            // data, 1041 with the full 1024. The start mark, the length field and the sum add the
            // other 6 bytes.
            const size_t length = received_[2] | received_[3] << 8;
            if (length < 17 || length > 1041) {
                // Only one byte goes, so a real frame that begins inside the rejected bytes is
                // still found.
                received_.erase(received_.begin());
                continue;
            }
            if (received_.size() < length + 6) return std::nullopt;
            std::optional<LINK_FRAME> frame = LinkFrame_Decode(std::span(received_.data(), length + 6));
            // A good frame is removed whole; one that fails to decode loses its first byte and the
            // search starts again behind it.
            received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(frame ? length + 6 : 1));
            if (frame) return frame;
        }
    }

    HostTransport& transport_;
    // Bytes not yet made into a frame; an incomplete one stays here between calls of Next.
    std::vector<BYTE> received_;
    // Frames read while looking for another one.
    std::vector<LINK_FRAME> pending_;
    std::vector<LINK_FRAME> pieces_;
    // Changed only by a matching acknowledgement, so after a timeout it still holds the previous
    // one.
    LINK_FRAME lastAck_;
};
