// The Import dialog: the target rule, "New..." variables and the limits OK applies.
#include "designer/dialogs/import_dlg.h"

#include "designer/app/filter_edit.h"
#include "designer/dialogs/action_dialog_messages.h"
#include "designer/dialogs/form_working_copy.h"

#include <algorithm>
#include <climits>

namespace {

// Edits an action's linking port, read target, byte count and timeout in the dialog's own fields
// and writes them to the action when OK passes its checks. Variables are handled the same way:
// "New..." adds to a private copy of the working variables, which replaces the working list at the
// end of OnOK. The variable and file controls share one row, and OnTarget shows the set that fits
// the target. Leaving by Cancel therefore changes neither the action nor the variables.
constexpr DialogControl kImportControls[] = {
    {IDC_STATIC, ControlKind::Static, 10, 11, 70, 8, "Linking Port:"},
    {IDC_IMPORT_PORT, ControlKind::ComboBox, 84, 9, 96, 80},
    {IDC_STATIC, ControlKind::Static, 10, 29, 70, 8, "Save read data to:"},
    {IDC_IMPORT_TARGET, ControlKind::ComboBox, 84, 27, 96, 60},
    {IDC_IMPORT_TARGET_LABEL, ControlKind::Static, 10, 47, 70, 8, "Variable:"},
    {IDC_IMPORT_VARIABLE, ControlKind::ComboBox, 84, 45, 96, 100},
    {IDC_IMPORT_FOLDER, ControlKind::Static, 84, 47, 48, 8, "D:\\Project$\\"},
    {IDC_IMPORT_FILE, ControlKind::Edit, 134, 45, 70, 12},
    {IDC_STATIC, ControlKind::GroupBox, 7, 64, 214, 48, "Read Data:"},
    {IDC_STATIC, ControlKind::Static, 14, 79, 40, 8, "Read Data:"},
    {IDC_IMPORT_LENGTH, ControlKind::Edit, 58, 77, 56, 12},
    {IDC_IMPORT_LENGTH_RANGE, ControlKind::Static, 118, 79, 98, 8, "bytes, -1 ~ 2048"},
    {IDC_STATIC, ControlKind::Static, 14, 96, 40, 8, "Timeout:"},
    {IDC_IMPORT_TIMEOUT, ControlKind::Edit, 58, 94, 56, 12},
    {IDC_STATIC, ControlKind::Static, 118, 96, 98, 8, "sec. -1 ~ 600"},
    {IDC_STATIC, ControlKind::Static, 10, 118, 211, 26,
     "Read: -1 for end if timeout\r\nTimeout: -1 for end if reads sufficient data\r\nBoth are set as -1 is not allowed."},
    {IDOK, ControlKind::DefPushButton, 56, 152, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 122, 152, 50, 14, "Cancel"},
};
constexpr DialogTemplate kImportTemplate{277, "Import", 228, 174, kImportControls};

constexpr const char* kPorts[] = {"Linking port 1", "Linking port 2", "Linking port 3", "Linking port 4"};
constexpr const char* kTargets[] = {"Variable", "File"};
constexpr int kTargetFile = 1;
constexpr int kVariableLimit = 2048;
constexpr int kMaxTimeout = 600;
// Eight characters, a dot and three more make 12.
constexpr int kShortNameLength = 12;
// Position counted from 0, so a dot at 8 follows a name of eight characters.
constexpr int kMaxDotPosition = 8;

}  // namespace

CImportDlg::CImportDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kImportTemplate, parent), action(&action), working(&working), workingVariables(CopyVariables(working.Variables())),
      chosenVariableId(action.m_nOutputVariable), port(static_cast<int>(action.m_nLinkPort)),
      target(static_cast<int>(action.m_nOutputSource)), fileName(action.m_strOutputFile),
      length(static_cast<int>(action.m_nReadLength)), timeout(static_cast<int>(action.m_nTimeout))
{
    OnNotify(IDC_IMPORT_TARGET, Notify::SelChange, [this] { OnTarget(); });
    OnNotify(IDC_IMPORT_VARIABLE, Notify::SelChange, [this] { OnVariable(); });
}

BOOL CImportDlg::OnInitDialog()
{
    for (const char* text : kPorts) GetDlgItem(IDC_IMPORT_PORT).AddString(text);
    for (const char* text : kTargets) GetDlgItem(IDC_IMPORT_TARGET).AddString(text);
    // Both fields take -1 as a value, so their edits need the signed mode.
    for (int id : {IDC_IMPORT_LENGTH, IDC_IMPORT_TIMEOUT})
        if (auto* edit = SubclassDlgItem<CFilterEdit>(id)) edit->SetMode(CFilterEdit::SignedInteger);
    CDialog::OnInitDialog();
    // "New..." goes in first, which puts the variable at position i on item i + 1. OnVariable
    // counts on this offset.
    CDlgItem variables = GetDlgItem(IDC_IMPORT_VARIABLE);
    variables.AddString(kNewListItem);
    FillVariables(variables, workingVariables, chosenVariableId);
    OnTarget();
    return TRUE;
}

void CImportDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, IDC_IMPORT_PORT, port);
    DDX_CBIndex(dx, IDC_IMPORT_TARGET, target);
    DDX_Text(dx, IDC_IMPORT_FILE, fileName);
    DDX_Text(dx, IDC_IMPORT_LENGTH, length);
    DDX_Text(dx, IDC_IMPORT_TIMEOUT, timeout);
}

void CImportDlg::OnTarget()
{
    // Brings the list's new choice into target before it is tested. The other fields come along,
    // so text already typed is kept.
    UpdateData(true);
    const bool file = target == kTargetFile;
    GetDlgItem(IDC_IMPORT_VARIABLE).ShowWindow(!file);
    GetDlgItem(IDC_IMPORT_FOLDER).ShowWindow(file);
    GetDlgItem(IDC_IMPORT_FILE).ShowWindow(file);
    GetDlgItem(IDC_IMPORT_TARGET_LABEL).SetWindowText(file ? "File:" : "Variable:");
    GetDlgItem(IDC_IMPORT_LENGTH_RANGE).SetWindowText(file ? "bytes, -1 ~ 2147483647" : "bytes, -1 ~ 2048");
}

void CImportDlg::OnVariable()
{
    CDlgItem list = GetDlgItem(IDC_IMPORT_VARIABLE);
    const int item = list.GetCurSel();
    if (item >= 1) {
        if (const CVariableItem* variable = VariableAtItem(workingVariables, item, 1)) chosenVariableId = variable->m_nId;
        return;
    }
    if (item != 0) return;
    // Item 0 is "New...": the variable is made at once in the private copy. If none could be
    // added, the list is left without a selection and the id becomes 0, so "New..." never stays
    // shown as if it were a variable.
    const auto position = AddNewVariable(workingVariables);
    if (!position) {
        list.SetCurSel(-1);
        chosenVariableId = 0;
        return;
    }
    const CVariableItem& added = *workingVariables[*position];
    // The list gets the name at the place matching the vector, one further down because of
    // "New...": position 2 becomes item 3. Appending it instead would make later choices name the
    // wrong variable.
    list.InsertString(static_cast<int>(*position) + 1, added.m_strName);
    list.SetCurSel(static_cast<int>(*position) + 1);
    chosenVariableId = added.m_nId;
}

void CImportDlg::OnOK()
{
    if (!UpdateData(true)) return;
    const bool file = target == kTargetFile;
    // The lower bound holds for both targets; the upper one waits until the target is known. An
    // entry of -7 becomes -1, and 5000 becomes 2048 for a variable but stays 5000 for a file.
    length = std::max(length, -1);
    if (file) {
        const int dot = fileName.Find('.');
        // "ABCDEFGHI.TX" fits the 12 characters but has its dot at position 9, so it is refused.
        // The return leaves the dialog open with nothing written.
        if (fileName.GetLength() > kShortNameLength || dot > kMaxDotPosition) {
            AfxMessageBox(dlg_msg::kImportFileNameFormat);
            return;
        }
    }
    length = std::min(length, file ? INT_MAX : kVariableLimit);
    timeout = std::clamp(timeout, -1, kMaxTimeout);
    // Tested after the limits are applied, so entries of -5 and -9 count as two times -1 and are
    // refused as well.
    if (length == -1 && timeout == -1) {
        AfxMessageBox(dlg_msg::kImportLengthTimeoutInvalid);
        return;
    }
    // A list without a selection gives -1; the action then keeps its stored port, and likewise its
    // target.
    if (port >= 0) action->m_nLinkPort = static_cast<DWORD>(port);
    if (target >= 0) action->m_nOutputSource = static_cast<DWORD>(target);
    action->m_strOutputFile = fileName;
    action->m_nTimeout = timeout;
    action->m_nReadLength = length;
    action->m_nOutputVariable = chosenVariableId;
    // New variables reach the form's working copy together with the action that refers to them,
    // after the last check that can refuse OK.
    ReplaceVariables(working->Variables(), workingVariables);
    EndDialog(IDOK);
}
