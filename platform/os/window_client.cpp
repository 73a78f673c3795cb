// One connection per lookup or message: connect, write the frame, read the result.
#include "platform/os/window_client.h"

#include "platform/os/window_socket.h"

namespace os {

bool FindWindowByTitle(std::string_view title)
{
    // The temporary connection closes again at the end of this statement, so the server sees an
    // end without a single byte and does not call its handler.
    return ConnectWindowSocket(WindowSocketPath(title)).Valid();
}

std::optional<std::int64_t> SendWindowMessage(std::string_view title, const WindowMessage& message,
                                              std::chrono::milliseconds timeout)
{
    UniqueFd fd = ConnectWindowSocket(WindowSocketPath(title));
    if (!fd.Valid()) return std::nullopt;
    if (!WriteAll(fd.Get(), WriteWindowMessageFrame(message))) return std::nullopt;
    WindowResultFrame answer{};
    // From here on the message is already sent: a nullopt for a timeout or a broken connection
    // does not mean that the handler did not run.
    if (ReadAll(fd.Get(), answer, timeout) != ReadOutcome::Complete) return std::nullopt;
    return ReadWindowResultFrame(answer);
}

bool PostWindowMessage(std::string_view title, const WindowMessage& message)
{
    UniqueFd fd = ConnectWindowSocket(WindowSocketPath(title));
    // True means that the socket took the whole frame, not that the handler has run. The
    // connection closes on return, without reading the result.
    return fd.Valid() && WriteAll(fd.Get(), WriteWindowMessageFrame(message));
}

}  // namespace os
