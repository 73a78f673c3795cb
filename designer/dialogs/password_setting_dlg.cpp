// The Password Setting dialog: the password, the two actions and their Goto targets, shown
// only for Goto.
#include "designer/dialogs/password_setting_dlg.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/project/document.h"

namespace {

// Lets the user edit a password and choose, for a correct and for a wrong input, one of three
// actions and a target form. The constructor takes the caller's values into members and ties each
// list's selection change to a handler. OnInitDialog fills the lists from kActionNames and the
// document's forms, and DoDataExchange moves the password and the action numbers between controls
// and members. The target ids are not part of that exchange: their own handlers update them.
constexpr DialogControl kPasswordSettingControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 40, 8, "Password:"},
    {IDC_PASSWORD, ControlKind::Edit, 50, 7, 120, 12, "", CS_PASSWORD},
    {IDC_STATIC, ControlKind::GroupBox, 7, 26, 170, 50, "Password input correct"},
    {IDC_STATIC, ControlKind::Static, 14, 41, 30, 8, "Action:"},
    {IDC_PASSWORD_OK_ACTION, ControlKind::ComboBox, 50, 39, 70, 60},
    {IDC_PASSWORD_OK_GOTO_LABEL, ControlKind::Static, 14, 59, 30, 8, "Goto"},
    {IDC_PASSWORD_OK_TARGET, ControlKind::ComboBox, 50, 57, 120, 100},
    {IDC_STATIC, ControlKind::GroupBox, 7, 82, 170, 50, "Password input wrong"},
    {IDC_STATIC, ControlKind::Static, 14, 97, 30, 8, "Action:"},
    {IDC_PASSWORD_BAD_ACTION, ControlKind::ComboBox, 50, 95, 70, 60},
    {IDC_PASSWORD_BAD_GOTO_LABEL, ControlKind::Static, 14, 115, 30, 8, "Goto"},
    {IDC_PASSWORD_BAD_TARGET, ControlKind::ComboBox, 50, 113, 120, 100},
    {IDOK, ControlKind::DefPushButton, 36, 140, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 98, 140, 50, 14, "Cancel"},
};
constexpr DialogTemplate kPasswordSettingTemplate{206, dlg_msg::kPasswordSettingCaption, 184, 162,
                                                  kPasswordSettingControls};

constexpr const char* kActionNames[] = {"Continue", "Retry", "Goto"};
// Position of "Goto" in kActionNames. DDX_CBIndex stores list positions in okAction and badAction,
// so the order of the names and this number must change together.
constexpr int kActionGoto = 2;

}  // namespace

// Keeps a pointer to document, which must outlive the dialog: OnInitDialog and chosenForm both
// read its form list.
CPasswordSettingDlg::CPasswordSettingDlg(CString password, int okAction, int badAction, int okTargetId, int badTargetId,
                                         const CDravikDoc& document, QWidget* parent)
    : CDialog(kPasswordSettingTemplate, parent), password(std::move(password)), okAction(okAction),
      badAction(badAction), okTargetId(okTargetId), badTargetId(badTargetId), document(&document)
{
    OnNotify(IDC_PASSWORD_OK_ACTION, Notify::SelChange, [this] { OnOkActionChange(); });
    OnNotify(IDC_PASSWORD_BAD_ACTION, Notify::SelChange, [this] { OnBadActionChange(); });
    OnNotify(IDC_PASSWORD_OK_TARGET, Notify::SelChange, [this] { OnOkTargetChange(); });
    OnNotify(IDC_PASSWORD_BAD_TARGET, Notify::SelChange, [this] { OnBadTargetChange(); });
}

BOOL CPasswordSettingDlg::OnInitDialog()
{
    // Filled before the base call, since in MFC that call runs the first data exchange, and
    // DDX_CBIndex can select only an item already in its list.
    for (int id : {IDC_PASSWORD_OK_ACTION, IDC_PASSWORD_BAD_ACTION})
        for (const char* each : kActionNames) GetDlgItem(id).AddString(each);
    CDialog::OnInitDialog();

    // Every form, the edited one too, in both lists.
    int okItem = -1;
    int badItem = -1;
    for (const auto& form : document->m_FormList) {
        const int item = GetDlgItem(IDC_PASSWORD_OK_TARGET).AddString(form->m_strName);
        GetDlgItem(IDC_PASSWORD_BAD_TARGET).AddString(form->m_strName);
        // The first form with the wanted id wins. With no match okItem stays -1, which leaves the
        // list without a selection, while okTargetId keeps its value until a form is picked.
        if (okItem < 0 && static_cast<int>(form->m_nId) == okTargetId) okItem = item;
        if (badItem < 0 && static_cast<int>(form->m_nId) == badTargetId) badItem = item;
    }
    GetDlgItem(IDC_PASSWORD_OK_TARGET).SetCurSel(okItem);
    GetDlgItem(IDC_PASSWORD_BAD_TARGET).SetCurSel(badItem);
    showGotoTargets();
    return TRUE;
}

void CPasswordSettingDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_PASSWORD, password);
    DDX_CBIndex(dx, IDC_PASSWORD_OK_ACTION, okAction);
    DDX_CBIndex(dx, IDC_PASSWORD_BAD_ACTION, badAction);
}

void CPasswordSettingDlg::showGotoTargets()
{
    GetDlgItem(IDC_PASSWORD_OK_GOTO_LABEL).ShowWindow(okAction == kActionGoto);
    GetDlgItem(IDC_PASSWORD_OK_TARGET).ShowWindow(okAction == kActionGoto);
    GetDlgItem(IDC_PASSWORD_BAD_GOTO_LABEL).ShowWindow(badAction == kActionGoto);
    GetDlgItem(IDC_PASSWORD_BAD_TARGET).ShowWindow(badAction == kActionGoto);
}

void CPasswordSettingDlg::OnOkActionChange()
{
    // Brings okAction up to date first, since showGotoTargets looks at the members and not at the
    // lists.
    UpdateData(true);
    showGotoTargets();
}

void CPasswordSettingDlg::OnBadActionChange()
{
    UpdateData(true);
    showGotoTargets();
}

int CPasswordSettingDlg::chosenForm(int listId) const
{
    // The list position doubles as an index into m_FormList, so the target lists must keep the
    // order in which OnInitDialog added the forms. No selection (-1) or a position past the end
    // gives 0.
    const int item = GetDlgItem(listId).GetCurSel();
    const auto& forms = document->m_FormList;
    return item >= 0 && static_cast<size_t>(item) < forms.size() ? static_cast<int>(forms[static_cast<size_t>(item)]->m_nId) : 0;
}

void CPasswordSettingDlg::OnOkTargetChange() { okTargetId = chosenForm(IDC_PASSWORD_OK_TARGET); }

void CPasswordSettingDlg::OnBadTargetChange() { badTargetId = chosenForm(IDC_PASSWORD_BAD_TARGET); }
