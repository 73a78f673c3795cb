// The local socket of a window found by its title: where it lives and the checks on both ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace os {

// An owned file descriptor.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();
    void Reset(int fd = -1);

private:
    int fd_ = -1;
};

// The socket of the window titled title for this user: "qv4x-<title>-<user>.sock" in the user's
// runtime folder (XDG_RUNTIME_DIR), else in /tmp/qv4x-<uid>, a folder only the user may enter.
// Empty (with a reason in error) when no safe folder is found or the path is too long.
std::string WindowSocketPath(std::string_view title, std::string* error = nullptr);

// True when the peer of a connected local socket runs as this user.
bool PeerIsSameUser(int fd);

// Connects to the socket at path; an invalid fd when nobody listens there or the listener is
// another user.
UniqueFd ConnectWindowSocket(const std::string& path);

// Writes all bytes; false on failure (a closed peer included; no signal is raised).
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

// What became of a read of a whole frame.
enum class ReadOutcome { Complete, ClosedBeforeAnyByte, Failed };

// Reads exactly bytes.size() bytes, waiting at most timeout for each part.
ReadOutcome ReadAll(int fd, std::span<std::uint8_t> bytes, std::chrono::milliseconds timeout);

}  // namespace os
