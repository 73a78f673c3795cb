// The window's side of lookup and messages: listens on the socket named after its title.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/os/window_frames.h"
#include "platform/os/window_socket.h"

namespace os {

// Serves one connection at a time on a thread of its own: a connection closed without a frame
// was a lookup; a frame is handed to the handler and its result written back. Connections of
// other users are refused.
class WindowServer {
public:
    // Runs on the server's thread; returns the window's result.
    using Handler = std::function<std::int64_t(const WindowMessage&)>;

    WindowServer() = default;
    ~WindowServer();
    WindowServer(const WindowServer&) = delete;
    WindowServer& operator=(const WindowServer&) = delete;

    // False (with a reason) when a window with this title already listens or the socket cannot
    // be made. A socket left behind by a process that ended is replaced.
    bool Listen(std::string_view title, Handler handler, std::string* error = nullptr);
    // Stops serving and removes the socket, so that lookups fail from now on. Must not be
    // called from the handler.
    void Stop();
    bool Listening() const { return thread_.joinable(); }

private:
    void Serve();
    void ServeConnection(int fd);

    Handler handler_;
    std::string path_;
    UniqueFd listener_;
    UniqueFd wakeRead_;
    UniqueFd wakeWrite_;
    std::thread thread_;
};

}  // namespace os
