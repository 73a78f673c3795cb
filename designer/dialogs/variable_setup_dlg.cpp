// The Variable Setup dialog.
#include "designer/dialogs/variable_setup_dlg.h"

#include "designer/dialogs/variable_name_rules.h"

namespace {

// Works on copies of the variable's name and type, so the variable itself changes only when OK
// succeeds. The constructor takes the copies, DoDataExchange moves them to and from the controls,
// and OnOK checks the name against the caller's list before writing both back. Cancel or a refused
// name leaves the variable as it was.
constexpr DialogControl kVariableSetupControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 30, 8, "Caption:"},
    {IDC_VARIABLE_NAME, ControlKind::Edit, 40, 7, 100, 12},
    {IDC_STATIC, ControlKind::Static, 7, 27, 30, 8, "Type:"},
    {IDC_VARIABLE_TYPE, ControlKind::ComboBox, 40, 25, 100, 60},
    {IDOK, ControlKind::DefPushButton, 150, 7, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 150, 25, 50, 14, "Cancel"},
};
constexpr DialogTemplate kVariableSetupTemplate{241, "Variable Setup", 207, 46, kVariableSetupControls};

// The order is the stored type number, since the combo box index is saved as m_nType: picking
// Integer stores 1.
constexpr const char* kTypeNames[] = {"String", "Integer", "Float"};

}  // namespace

CVariableSetupDlg::CVariableSetupDlg(CVariableItem& variable, const std::vector<std::unique_ptr<CVariableItem>>& variables,
                                     QWidget* parent)
    : CDialog(kVariableSetupTemplate, parent), m_pVariable(&variable), m_pVariables(&variables),
      m_strName(variable.m_strName), m_nType(static_cast<int>(variable.m_nType))
{
}

BOOL CVariableSetupDlg::OnInitDialog()
{
    for (const char* name : kTypeNames) GetDlgItem(IDC_VARIABLE_TYPE).AddString(name);
    return CDialog::OnInitDialog();
}

void CVariableSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_VARIABLE_NAME, m_strName);
    DDX_CBIndex(dx, IDC_VARIABLE_TYPE, m_nType);
}

void CVariableSetupDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // The generated program declares "V_" and the name: a name it cannot carry, or one that
    // another variable has, would make the program wrong.
    const CString refusal = VariableNameError(m_strName, m_pVariable->m_nId, *m_pVariables);
    // A refusal keeps the dialog open with the typed text, and the focus returns to the name.
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_ICONWARNING);
        GetDlgItem(IDC_VARIABLE_NAME).SetFocus();
        return;
    }
    m_pVariable->m_strName = m_strName;
    // Without a selection the index is negative and would become a huge DWORD, so 0 (String) is
    // stored.
    m_pVariable->m_nType = m_nType < 0 ? 0 : static_cast<DWORD>(m_nType);
    EndDialog(IDOK);
}
