// OsSimulatorLink over the platform's window messages, process start and sleep.
#include "designer/commands/simulator_link_os.h"

#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "platform/os/window_client.h"

bool OsSimulatorLink::FindWindow(std::string_view title) { return os::FindWindowByTitle(title); }

void OsSimulatorLink::CloseWindow(std::string_view title)
{
    // Handed over without waiting: the command looks the window up until it has gone.
    os::PostWindowMessage(title, {os::kCloseMessage, 0, 0});
}

bool OsSimulatorLink::StartProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    return !os::StartDetachedProcess(program, arguments);
}

void OsSimulatorLink::SendMessage(std::string_view title, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam)
{
    // The window's answer means nothing to the designer.
    os::SendWindowMessage(title, {message, wParam, lParam});
}

void OsSimulatorLink::Sleep(int milliseconds)
{
    if (milliseconds > 0) os::SleepMs(static_cast<std::uint32_t>(milliseconds));
}
