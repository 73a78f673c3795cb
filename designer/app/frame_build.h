// The main frame's side of the Build commands: the Build output window, the one
// BuildCommands with the package path, the designer as BuildHost, and the simulator link.
#pragma once

#include "designer/app/build_output_window.h"
#include "designer/commands/compile_command.h"
#include "designer/commands/simulator_command.h"

#include <memory>

class CDravikDoc;
class LinkLibrary;
class QWidget;

class FrameBuild {
public:
    // Creates the Build output window, hidden, with the frame as its parent.
    FrameBuild(CDravikDoc& doc, QWidget* frame);
    ~FrameBuild();
    FrameBuild(const FrameBuild&) = delete;
    FrameBuild& operator=(const FrameBuild&) = delete;

    // Build > Compile: 0 when the package was written, else 1.
    int OnBuildCompile();
    // Build > Simulator.
    void OnBuildSimulator();
    // Communication > Download project through the link library.
    void OnDownloadProject(LinkLibrary& library);
    // The frame goes: its Build output window with it, and a simulator still running is
    // asked to close (without waiting for it).
    void OnFrameDestroyed();

    CBuildOutputWnd& OutputWindow() { return m_output; }
    CString& PackagePath() { return m_commands.packagePath; }
    // The desktop the Simulator command talks to (the real one unless replaced).
    void SetSimulatorLink(std::unique_ptr<SimulatorLink> link) { m_pLink = std::move(link); }

private:
    class Host : public BuildHost {
    public:
        explicit Host(CDravikDoc& doc) : m_doc(doc) {}
        int SaveBeforeBuild() override;
        void ShowMessage(const CString& text) override;

    private:
        CDravikDoc& m_doc;
    };

    Host m_host;
    CBuildOutputWnd m_output;
    BuildCommands m_commands;
    std::unique_ptr<SimulatorLink> m_pLink;
};
