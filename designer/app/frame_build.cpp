// The main frame's Build commands over the Build output window and the message boxes.
#include "designer/app/frame_build.h"

#include "designer/commands/download_command.h"
#include "designer/commands/simulator_link_os.h"
#include "designer/project/document.h"
#include "platform/ui/message_box.h"

// The document asks its save question through the frame's prompts.
int FrameBuild::Host::SaveBeforeBuild() { return m_doc.SaveBeforeBuild(); }

void FrameBuild::Host::ShowMessage(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONWARNING); }

// The commands are built from m_host and m_output, and members are initialised in declaration
// order, so both must stay declared before m_commands.
FrameBuild::FrameBuild(CDravikDoc& doc, QWidget* frame)
    : m_host(doc), m_output(frame), m_commands{doc, m_host, m_output}, m_pLink(std::make_unique<OsSimulatorLink>())
{
    m_output.Create();
}

FrameBuild::~FrameBuild() = default;

// The leading :: picks the free function; a plain name would find this member, which takes no
// arguments.
int FrameBuild::OnBuildCompile() { return ::OnBuildCompile(m_commands); }

void FrameBuild::OnBuildSimulator() { ::OnBuildSimulator(m_commands, *m_pLink); }

void FrameBuild::OnFrameDestroyed()
{
    m_output.DestroyWindow();
    // The close request goes out only when a window with the simulator's title is found.
    if (m_pLink->FindWindow(kSimulatorWindowTitle)) m_pLink->CloseWindow(kSimulatorWindowTitle);
}

void FrameBuild::OnDownloadProject(LinkLibrary& library)
{
    // The prompts live on the stack and last just for this call. An answer other than Yes counts
    // as No.
    class Prompts : public LinkPrompts {
    public:
        void ShowMessage(const CString& text) override { AfxMessageBox(text, MB_OK | MB_ICONWARNING); }
        bool AskYesNo(const CString& text) override { return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }
    } prompts;
    ::OnDownloadProject(m_commands, library, prompts);
}
