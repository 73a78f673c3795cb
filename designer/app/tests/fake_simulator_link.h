// A desktop for the Simulator command in tests: a simulator window that is there or not,
// and a record of what the designer asked of it. The record outlives the frame that owns
// the link, so a test can read what a closing frame did.
#pragma once

#include "designer/commands/simulator_command.h"

#include <memory>
#include <string>
#include <vector>

struct SimulatorDesktop {
    bool windowOpen = false;
    bool startShowsWindow = true;  // a started host shows its window at once
    std::vector<std::string> calls;  // "find", "close", "start <program> <argument>", "send <message>", "sleep"
};

class FakeSimulatorLink : public SimulatorLink {
public:
    explicit FakeSimulatorLink(std::shared_ptr<SimulatorDesktop> desktop) : m_desktop(std::move(desktop)) {}

    bool FindWindow(std::string_view) override
    {
        m_desktop->calls.push_back("find");
        return m_desktop->windowOpen;
    }
    void CloseWindow(std::string_view) override
    {
        m_desktop->calls.push_back("close");
        m_desktop->windowOpen = false;
    }
    bool StartProcess(const std::string& program, const std::vector<std::string>& arguments) override
    {
        std::string call = "start " + program;
        for (const auto& argument : arguments) call += " " + argument;
        m_desktop->calls.push_back(call);
        m_desktop->windowOpen = m_desktop->startShowsWindow;
        return true;
    }
    void SendMessage(std::string_view, std::uint32_t message, std::uintptr_t, std::intptr_t) override
    {
        m_desktop->calls.push_back("send " + std::to_string(message));
    }
    void Sleep(int) override { m_desktop->calls.push_back("sleep"); }

private:
    std::shared_ptr<SimulatorDesktop> m_desktop;
};
