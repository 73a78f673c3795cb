// The per-user socket folder, connection with the peer check, and whole-frame reads and writes.
#include "platform/os/window_socket.h"

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // Release empties the source before Reset closes the old descriptor and takes the new one, so
    // no descriptor ever has two owners.
    if (this != &other) Reset(other.Release());
    return *this;
}

// Gives up ownership without closing; the caller must now close the descriptor.
int UniqueFd::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// Without an argument it just closes and leaves the object empty. The descriptor passed in must
// not be the one already held, as that is closed first.
void UniqueFd::Reset(int fd)
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

namespace {

// A folder that only this user can enter: ours, not a symbolic link, no rights for others.
bool IsPrivateFolder(const std::string& path)
{
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// Prefers the runtime folder, but only if it is an absolute path and private; otherwise it falls
// back to a folder of its own under /tmp. Client and server both come through here, so they find
// the same socket only when they see the same environment.
std::string SocketFolder(std::string* error)
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        if (IsPrivateFolder(runtime)) return runtime;
    }
    const std::string folder = "/tmp/qv4x-" + std::to_string(::getuid());
    // An existing folder is fine, usually from an earlier run; the check below decides whether it
    // can be used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = "cannot create " + folder + ": " + std::strerror(errno);
        return {};
    }
    // Needed even after a successful mkdir call path, since with EEXIST anyone could have made the
    // folder: /tmp is open to all users.
    if (!IsPrivateFolder(folder)) {
        if (error) *error = folder + " is not a private folder of this user";
        return {};
    }
    return folder;
}

std::string UserName()
{
    // A user without an entry in the user database is named by the numeric id.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
    return std::to_string(::getuid());
}

// Letters, digits, '.', '-' stay; every other byte becomes '_'.
std::string FileNamePart(std::string_view text)
{
    // Works byte by byte: "Main (1)" becomes "Main__1_", and a character of several UTF-8 bytes
    // becomes several underscores. As '/' is replaced too, a title cannot lead out of the socket
    // folder.
    std::string part;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-';
        part.push_back(plain ? c : '_');
    }
    return part;
}

}  // namespace

std::string WindowSocketPath(std::string_view title, std::string* error)
{
    const std::string folder = SocketFolder(error);
    if (folder.empty()) return {};
    std::string path = folder + "/qv4x-" + FileNamePart(title) + "-" + FileNamePart(UserName()) + ".sock";
    // The comparison is >= because the terminating zero needs a place too: with the 108 bytes that
    // Linux gives sun_path, the longest path is 107.
    if (path.size() >= sizeof(sockaddr_un{}.sun_path)) {
        if (error) *error = "socket path too long: " + path;
        return {};
    }
    return path;
}

// The kernel recorded these credentials when the connection was made; the peer does not send them
// itself. A failed query counts as a different user.
bool PeerIsSameUser(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return credentials.uid == ::getuid();
}

UniqueFd ConnectWindowSocket(const std::string& path)
{
    sockaddr_un address{};
    // An empty path, which is how WindowSocketPath reports failure, gives an invalid descriptor,
    // so callers can pass its result straight on.
    if (path.empty() || path.size() >= sizeof address.sun_path) return {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) return {};
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    if (!PeerIsSameUser(fd.Get())) return {};
    return fd;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        // send may take only part of the data: if 12 of 20 bytes went out, the next pass sends the
        // remaining 8.
        bytes = bytes.subspan(static_cast<std::size_t>(done));
    }
    return true;
}

ReadOutcome ReadAll(int fd, std::span<std::uint8_t> bytes, std::chrono::milliseconds timeout)
{
    std::size_t got = 0;
    while (got < bytes.size()) {
        pollfd waiting{fd, POLLIN, 0};
        // The full timeout starts anew on each pass, so with 5000 ms a frame arriving in two parts
        // can take almost 10 seconds.
        const int ready = ::poll(&waiting, 1, static_cast<int>(timeout.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return ReadOutcome::Failed;
        const ssize_t done = ::recv(fd, bytes.data() + got, bytes.size() - got, 0);
        if (done < 0 && errno == EINTR) continue;
        // An end before the first byte is a lookup, not an error; an end in the middle of a frame
        // falls through to Failed.
        if (done == 0 && got == 0) return ReadOutcome::ClosedBeforeAnyByte;
        if (done <= 0) return ReadOutcome::Failed;
        got += static_cast<std::size_t>(done);
    }
    return ReadOutcome::Complete;
}

}  // namespace os
