// The path field and the file picker of the data object dialogs.
#include "designer/dialogs/terminal_file_field.h"

#include "designer/dialogs/focus_edit.h"
#include "designer/dialogs/form_setup_text.h"
#include "designer/project/work_folder.h"
#include "platform/ui/file_dialog.h"

#include <filesystem>

// Shows a path shortened while its field is idle and in full while it is edited, and screens
// picked file names. AttachPathField wires the focus handlers, TakeTypedPath covers an OK that
// comes before the focus leaves, and PickTerminalFile passes its choice through
// CheckTerminalFileName.
void ShowPath(CDialog& dialog, int id, const CString& path) { dialog.GetDlgItem(id).SetWindowText(ShortPathText(path)); }

void AttachPathField(CDialog& dialog, int id, CString& path)
{
    auto* edit = dialog.SubclassDlgItem<CFocusEdit>(id);
    if (!edit) return;
    // Both handlers hold references to dialog and path, so the two must outlive the edit.
    edit->onSetFocus = [&dialog, id, &path] { dialog.GetDlgItem(id).SetWindowText(path); };
    edit->onKillFocus = [&dialog, id, &path] {
        path = dialog.GetDlgItem(id).GetWindowText();
        ShowPath(dialog, id, path);
    };
    ShowPath(dialog, id, path);
}

void TakeTypedPath(CDialog& dialog, int id, CString& path)
{
    CDlgItem field = dialog.GetDlgItem(id);
    // Without the focus the field holds the shortened text, and reading it back would overwrite
    // the full path.
    if (field.widget() && field.widget()->hasFocus()) path = field.GetWindowText();
}

bool CheckTerminalFileName(const CString& path)
{
    const char* refusal = TerminalFileNameError(FileNamePart(path));
    if (refusal) AfxMessageBox(refusal, MB_ICONWARNING);
    return refusal == nullptr;
}

std::optional<CString> PickTerminalFile(const CDravikDoc& document, const char* title, const char* filter)
{
    platform::ui::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    const std::string project = document.GetPathName().str();
    // A project never saved has an empty path, hence no parent folder to open.
    request.initialFolder = project.empty() ? ProjectFolder() : std::filesystem::path(project).parent_path().string();
    const auto chosen = platform::ui::GetFileName(request);
    if (!chosen) return std::nullopt;
    CString path(*chosen);
    if (!CheckTerminalFileName(path)) return std::nullopt;
    return path;
}
