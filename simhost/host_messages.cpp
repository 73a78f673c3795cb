// Turning the designer's window messages into presses of the window's buttons.
#include "simhost/host_messages.h"

#include "devicewindow/window/sim_corvane_dlg.h"

namespace simhost {

HostMessages::HostMessages(CSimCorvaneDlg& window) : window_(window), calls_(&window) {}

HostMessages::~HostMessages()
{
    Stop();
}

bool HostMessages::Listen(std::string_view title, std::string* error)
{
    return server_.Listen(title, [this](const os::WindowMessage& message) { return Answer(message); }, error);
}

void HostMessages::Stop()
{
    // A message waiting for the window's thread is let go first, or the server could not end.
    calls_.Cancel();
    server_.Stop();
}

std::int64_t HostMessages::Answer(const os::WindowMessage& message)
{
    switch (message.message) {
    case kStartMessage:
        // Sent synchronously: answered once the runtime's start-up has returned.
        calls_.Run([this] { window_.OnButtonPower(); });
        return 0;
    case os::kCloseMessage:
        // Closing waits for the runtime's tasks to end; the designer looks the window up again
        // until it has gone, so the answer does not wait for that.
        calls_.Post([this] { window_.close(); });
        return 0;
    default:
        return 0;
    }
}

}  // namespace simhost
