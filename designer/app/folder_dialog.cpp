// The folder picker over the platform's file dialog in folder mode.
#include "designer/app/folder_dialog.h"

#include "designer/commands/link_messages.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

#include <unistd.h>

#include <filesystem>

// Asks for a folder in a loop that ends only with a usable choice or a cancel. Cancelling leaves
// the selected path as it was, at first the initial folder.
int CFolderDialog::DoModal()
{
    platform::ui::FileDialogRequest request;
    request.folder = true;
    request.initialFolder = m_strInitialFolder.str();
    for (;;) {
        const std::optional<std::string> chosen = platform::ui::GetFileName(request);
        if (!chosen) return IDCANCEL;
        std::error_code ec;
        // Write and search permission are both needed to create files inside the folder; read
        // permission lets it be listed.
        if (std::filesystem::is_directory(*chosen, ec) && ::access(chosen->c_str(), R_OK | W_OK | X_OK) == 0) {
            m_strSelectedPath = *chosen;
            return IDOK;
        }
        AfxMessageBox(link_msg::kNoFolderAccess, MB_OK | MB_ICONWARNING);
        request.initialFolder = m_strInitialFolder.str();
    }
}
