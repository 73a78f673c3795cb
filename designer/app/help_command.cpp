// Opening the user guide and the messages for its failures.
#include "designer/app/help_command.h"

#include "designer/app/app_messages.h"
#include "designer/app/main_frame.h"
#include "platform/ui/message_box.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

// Finds the guide in the Help folder under the program folder and hands its path to the opener,
// which is called only if the file exists. OnHelp supplies the opener and turns the returned code
// into a message through HelpFailureText.
int OpenHelpFile(const std::string& programFolder, const std::function<bool(const std::string&)>& opener)
{
    const std::filesystem::path file = std::filesystem::path(programFolder) / "Help" / app_msg::kHelpFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return kHelpFileMissing;
    return opener(file.string()) ? kHelpOpened : kHelpNoHandler;
}

// A code without a case gives null, which OnHelp takes as nothing to show.
const char* HelpFailureText(int result)
{
    switch (result) {
    case 0: return app_msg::kHelpOutOfResources;
    case 2: return app_msg::kHelpFileNotFound;
    case 5: return app_msg::kHelpAccessDenied;
    case 8: return app_msg::kHelpOutOfMemory;
    case 27: return app_msg::kHelpAssociationIncomplete;
    case 28: return app_msg::kHelpDdeTimeout;
    case 29: return app_msg::kHelpDdeFailed;
    case 30: return app_msg::kHelpDdeBusy;
    case 31: return app_msg::kHelpNoAssociation;
    default: return nullptr;
    }
}

void CMainFrame::OnHelp()
{
    const int result = OpenHelpFile(m_options.programFolder, [this](const std::string& path) {
        // An opener set in the options takes precedence over the desktop's own. Otherwise
        // fromLocalFile builds the file URL, so spaces and special characters in the path are
        // handled.
        if (m_options.openWithDesktop) return m_options.openWithDesktop(path);
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    });
    if (const char* text = HelpFailureText(result)) AfxMessageBox(text, MB_ICONWARNING);
}
