// The Simulator command's desktop on Linux: the host's window reached through its local socket,
// the host started as a detached process, real sleeps.
#pragma once

#include "designer/commands/simulator_command.h"

class OsSimulatorLink : public SimulatorLink {
public:
    bool FindWindow(std::string_view title) override;
    void CloseWindow(std::string_view title) override;
    bool StartProcess(const std::string& program, const std::vector<std::string>& arguments) override;
    void SendMessage(std::string_view title, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    void Sleep(int milliseconds) override;
};
