// The host's answers to the designer: the device window found by its title, its start and close messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "devicewindow/window/gui_calls.h"
#include "platform/os/window_frames.h"
#include "platform/os/window_server.h"

class CSimCorvaneDlg;

namespace simhost {

// The designer's start message, sent once the window has appeared.
inline constexpr std::uint32_t kStartMessage = 0x8065;

// Listens on the socket named after the window's title; messages are answered on the window's
// thread. Start presses Power while the runtime has not started (the terminal boots with the
// program path); close closes the window, which stops the runtime. Other messages answer 0.
class HostMessages {
public:
    explicit HostMessages(CSimCorvaneDlg& window);
    ~HostMessages();
    HostMessages(const HostMessages&) = delete;
    HostMessages& operator=(const HostMessages&) = delete;

    bool Listen(std::string_view title, std::string* error = nullptr);
    // Stops answering; lookups of the title fail from now on.
    void Stop();

private:
    std::int64_t Answer(const os::WindowMessage& message);

    CSimCorvaneDlg& window_;
    mimbrel::GuiCalls calls_;
    os::WindowServer server_;
};

}  // namespace simhost
