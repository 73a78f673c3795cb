// The Convert Data dialog.
#include "designer/dialogs/convert_entry_dlg.h"

namespace {

// Edits one key word and its variable directly in the entry the caller passes, which must outlive
// the dialog. The key travels through m_strKey by data exchange, while the variable list is filled
// and read by hand, item k standing for variable k. The entry is written only in OnOK, so
// cancelling leaves it as it was.
constexpr DialogControl kConvertEntryControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 44, 8, "Key Words:"},
    {IDC_ENTRY_KEY, ControlKind::Edit, 54, 7, 110, 12},
    {IDC_STATIC, ControlKind::Static, 7, 27, 44, 8, "Variable:"},
    {IDC_ENTRY_VARIABLE, ControlKind::ComboBox, 54, 25, 110, 80},
    {IDOK, ControlKind::DefPushButton, 174, 7, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 174, 25, 50, 14, "Cancel"},
};
constexpr DialogTemplate kConvertEntryTemplate{153, "Convert Data", 231, 46, kConvertEntryControls};

}  // namespace

CConvertEntryDlg::CConvertEntryDlg(CConvertEntry& entry, const VariableList& variables, QWidget* parent)
    : CDialog(kConvertEntryTemplate, parent), m_pEntry(&entry), m_pVariables(&variables), m_strKey(entry.m_strKey)
{
}

BOOL CConvertEntryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDlgItem list = GetDlgItem(IDC_ENTRY_VARIABLE);
    int selected = -1;
    for (const auto& variable : *m_pVariables) {
        const int index = list.AddString(variable->m_strName);
        // An entry whose number matches no variable, such as a new one or one whose variable is
        // gone, opens with nothing selected.
        if (variable->m_nId == m_pEntry->m_nVariable) selected = index;
    }
    list.SetCurSel(selected);
    return TRUE;
}

void CConvertEntryDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, IDC_ENTRY_KEY, m_strKey); }

void CConvertEntryDlg::OnOK()
{
    // This brings the edit's text into m_strKey and so must come before the key is stored.
    if (!UpdateData(true)) return;
    m_pEntry->m_strKey = m_strKey;
    const int chosen = GetDlgItem(IDC_ENTRY_VARIABLE).GetCurSel();
    // With nothing selected the entry gets 0, even if it held the number of a missing variable
    // before.
    m_pEntry->m_nVariable =
        chosen >= 0 && chosen < static_cast<int>(m_pVariables->size()) ? (*m_pVariables)[static_cast<size_t>(chosen)]->m_nId : 0;
    EndDialog(IDOK);
}
