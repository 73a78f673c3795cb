// The listening socket, its thread, and the stop through a wake-up pipe.
#include "platform/os/window_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace os {
namespace {

// A client that connects but sends only part of a frame is dropped after this.
constexpr std::chrono::milliseconds kFrameTimeout{5000};

}  // namespace

// The thread runs on this object's members and must end before they go; destroying a std::thread
// that is still joinable would also terminate the program.
WindowServer::~WindowServer()
{
    Stop();
}

bool WindowServer::Listen(std::string_view title, Handler handler, std::string* error)
{
    Stop();
    const std::string path = WindowSocketPath(title, error);
    if (path.empty()) return false;
    // A trial connection tells a live window from a left-over socket file, on which nobody accepts
    // connections.
    if (ConnectWindowSocket(path).Valid()) {
        if (error) *error = "a window titled \"" + std::string(title) + "\" is already open";
        return false;
    }
    // Only a socket is ever removed: a left-over one from a process that has ended.
    struct stat info{};
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            if (error) *error = path + " exists and is not a socket";
            return false;
        }
        ::unlink(path.c_str());
    }

    // Held in a local until everything has succeeded, so each early return closes it and leaves
    // the members as Stop left them.
    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies the terminating zero as well; WindowSocketPath has already refused any path that
    // would not fit with it.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (!listener.Valid() ||
        ::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.Get(), 8) != 0) {
        if (error) *error = "cannot listen on " + path + ": " + std::strerror(errno);
        return false;
    }
    ::chmod(path.c_str(), 0600);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        if (error) *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        ::unlink(path.c_str());
        return false;
    }
    wakeRead_.Reset(pipeFds[0]);
    wakeWrite_.Reset(pipeFds[1]);
    listener_ = std::move(listener);
    path_ = path;
    handler_ = std::move(handler);
    // Started last: Serve reads the listener, the pipe and the handler without a lock, so they
    // must be in place before the thread exists.
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void WindowServer::Stop()
{
    // A joinable thread is the mark of a listening server, which makes Stop harmless before Listen
    // and when called twice.
    if (!thread_.joinable()) return;
    const std::uint8_t wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_.Get(), &wake, 1);
    // Joining comes before the descriptors are closed, because the thread may still be polling
    // them. A handler that is running is waited for.
    thread_.join();
    listener_.Reset();
    wakeRead_.Reset();
    wakeWrite_.Reset();
    ::unlink(path_.c_str());
    path_.clear();
}

void WindowServer::Serve()
{
    for (;;) {
        // The poll has no time limit; the byte that Stop writes to the pipe is what ends the wait
        // when no client comes.
        pollfd waiting[2] = {{listener_.Get(), POLLIN, 0}, {wakeRead_.Get(), POLLIN, 0}};
        if (::poll(waiting, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the listener, so a stop wins over a connection that arrived at the same
        // moment.
        if (waiting[1].revents != 0) return;
        if ((waiting[0].revents & POLLIN) == 0) continue;
        UniqueFd connection(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (connection.Valid()) ServeConnection(connection.Get());
    }
}

void WindowServer::ServeConnection(int fd)
{
    if (!PeerIsSameUser(fd)) return;
    WindowMessageFrame frame{};
    // A lookup ends here as ClosedBeforeAnyByte, without reaching the handler. Until the read
    // finishes or times out, other clients wait, since connections are served on this one thread.
    if (ReadAll(fd, frame, kFrameTimeout) != ReadOutcome::Complete) return;
    const std::int64_t result = handler_ ? handler_(ReadWindowMessageFrame(frame)) : 0;
    // The outcome is ignored on purpose of the protocol: after PostWindowMessage the client may
    // already have closed its end.
    WriteAll(fd, WriteWindowResultFrame(result));
}

}  // namespace os
