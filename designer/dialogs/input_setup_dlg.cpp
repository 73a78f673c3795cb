// The Input Setup dialog: the rules that keep its controls consistent, the initial value
// and the name checks of OK.
#include "designer/dialogs/input_setup_dlg.h"

#include "designer/app/filter_edit.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_working_copy.h"
#include "designer/dialogs/initial_setting_dlg.h"
#include "designer/dialogs/initial_summary.h"
#include "designer/dialogs/variable_name_rules.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Edits one Input action together with the variable it fills. The constructor copies their
// settings into members, DoDataExchange moves these to and from the controls, and the handlers
// read the controls back before they enable or show dependent ones. The goto form and the initial
// value go straight into the dialog's own action, while the other settings wait in members until
// OnOK has passed its checks. The variable is changed only in OnOK, through the pointer the caller
// supplied.
constexpr DialogControl kInputSetupControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 36, 8, "Caption:"},
    {IDC_INPUT_NAME, ControlKind::Edit, 46, 7, 110, 12},
    {IDC_STATIC, ControlKind::Static, 7, 27, 36, 8, "Type:"},
    {IDC_INPUT_TYPE, ControlKind::ComboBox, 46, 25, 70, 60},
    {IDC_STATIC, ControlKind::GroupBox, 7, 44, 236, 44, "Initial"},
    {IDC_INITIAL_SUMMARY, ControlKind::Edit, 13, 55, 194, 28, "", CS_MULTILINE | CS_READONLY},
    {IDC_INITIAL_SETUP, ControlKind::PushButton, 212, 55, 24, 14, "..."},
    {IDC_STATIC, ControlKind::GroupBox, 7, 92, 236, 72, "Length"},
    {IDC_BOUND, ControlKind::CheckBox, 13, 105, 40, 10, "Bound"},
    {IDC_STATIC, ControlKind::Static, 62, 106, 20, 8, "Min."},
    {IDC_MIN_LENGTH, ControlKind::Edit, 84, 104, 30, 12, "", CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, 126, 106, 20, 8, "Max."},
    {IDC_MAX_LENGTH, ControlKind::Edit, 148, 104, 30, 12, "", CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, 13, 124, 90, 8, "Invalid Length Action:"},
    {IDC_INVALID_LENGTH_ACTION, ControlKind::ComboBox, 104, 122, 70, 60},
    {IDC_INVALID_LENGTH_FORM, ControlKind::ComboBox, 13, 142, 110, 100},
    {IDC_LENGTH_MESSAGE_ON, ControlKind::CheckBox, 13, 144, 72, 10, "Show Message"},
    {IDC_LENGTH_MESSAGE, ControlKind::Edit, 88, 142, 148, 12},
    {IDC_PREFIX_ON, ControlKind::CheckBox, 13, 172, 38, 10, "Prefix"},
    {IDC_PREFIX, ControlKind::Edit, 52, 170, 66, 12},
    {IDC_SUFFIX_ON, ControlKind::CheckBox, 130, 172, 38, 10, "Suffix"},
    {IDC_SUFFIX, ControlKind::Edit, 170, 170, 66, 12},
    {IDOK, ControlKind::DefPushButton, 70, 194, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 130, 194, 50, 14, "Cancel"},
};
constexpr DialogTemplate kInputSetupTemplate{222, dlg_msg::kInputSetupCaption, 250, 216, kInputSetupControls};

constexpr const char* kTypeNames[] = {"String", "Integer", "Float"};
constexpr const char* kInvalidLengthActions[] = {"None", "Re-Input", "Goto"};
// This and the two action constants below are positions in the name lists above. The same
// positions are stored in the variable and the action, so reordering the names would change the
// meaning of saved settings.
constexpr int kTypeInteger = 1;
constexpr int kActionReInput = 1;
constexpr int kActionGoto = 2;
constexpr DWORD kDateAndTime = 3;
// Upper bound for both lengths, enforced in DoDataExchange.
constexpr DWORD kMaxLengthValue = 255;

}  // namespace

// After the move, actionCopy is spent and the later initialisers read the member action. That
// member must therefore stay declared ahead of those that take their values from it.
CInputSetupDlg::CInputSetupDlg(CFormAction actionCopy, CVariableItem& variable, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kInputSetupTemplate, parent), action(std::move(actionCopy)), variable(&variable), working(&working),
      name(variable.m_strName), type(static_cast<int>(variable.m_nType)), lengthCheck(action.m_bBound ? 1 : 0),
      minLength(action.m_nMinLength), maxLength(action.m_nMaxLength),
      invalidLengthAction(static_cast<int>(action.m_nInvalidLenAction)),
      lengthMessageOn(action.m_bInvalidLenMessage ? 1 : 0), lengthMessage(action.m_strInvalidLenMessage),
      prefixOn(action.m_bPrefix ? 1 : 0), prefixText(action.m_strPrefix), suffixOn(action.m_bSuffix ? 1 : 0),
      suffixText(action.m_strSuffix)
{
    // A date and time arrives as text, whole.
    if (action.m_nInputSource == kDateAndTime) {
        // Overrides what the initialisers took from the stored settings; type 0 is String.
        // OnInitDialog disables the matching controls, so these values hold until OnOK stores
        // them.
        prefixOn = 0;
        suffixOn = 0;
        lengthCheck = 0;
        type = 0;
    }
    UpdateInitialSummary();

    OnClicked(IDC_PREFIX_ON, [this] { OnPrefixSuffix(); });
    OnClicked(IDC_SUFFIX_ON, [this] { OnPrefixSuffix(); });
    OnClicked(IDC_BOUND, [this] { OnBound(); });
    OnNotify(IDC_INVALID_LENGTH_ACTION, Notify::SelChange, [this] { OnInvalidLengthAction(); });
    OnClicked(IDC_LENGTH_MESSAGE_ON, [this] { OnLengthMessage(); });
    OnNotify(IDC_INPUT_TYPE, Notify::SelChange, [this] { OnType(); });
    OnNotify(IDC_INVALID_LENGTH_FORM, Notify::SelChange, [this] { OnGotoForm(); });
    OnClicked(IDC_INITIAL_SETUP, [this] { OnInitialSetup(); });
}

BOOL CInputSetupDlg::OnInitDialog()
{
    // Both lists are filled before CDialog::OnInitDialog because that call moves the members into
    // the controls, and an index can only select an entry that already exists.
    for (const char* each : kTypeNames) GetDlgItem(IDC_INPUT_TYPE).AddString(each);
    for (const char* each : kInvalidLengthActions) GetDlgItem(IDC_INVALID_LENGTH_ACTION).AddString(each);
    if (auto* nameEdit = SubclassDlgItem<CFilterEdit>(IDC_INPUT_NAME)) nameEdit->SetMode(CFilterEdit::Identifier);
    // The window is the validator's Qt parent and deletes it. The pattern also accepts empty text,
    // so a prefix or suffix can be cleared.
    digitsOnly = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), GetWindow());
    CDialog::OnInitDialog();

    if (action.m_nInputSource == kDateAndTime)
        for (int id : {IDC_INPUT_TYPE, IDC_BOUND, IDC_PREFIX_ON, IDC_SUFFIX_ON}) GetDlgItem(id).EnableWindow(false);

    CDlgItem forms = GetDlgItem(IDC_INVALID_LENGTH_FORM);
    int selected = -1;
    for (const auto& form : working->Document().m_FormList) {
        // Forms keep the document's order, because OnGotoForm turns the selected position back
        // into an index into m_FormList.
        const int item = forms.AddString(form->m_strName);
        if (form->m_nId == action.m_nInvalidLenForm && selected < 0) selected = item;
    }
    forms.SetCurSel(selected);
    showSummary();
    // These two calls settle the dependent controls, as OnBound runs on through
    // OnInvalidLengthAction to OnLengthMessage. They must follow the base call: each starts by
    // reading the controls, which would otherwise overwrite the members with unfilled ones.
    OnPrefixSuffix();
    OnBound();
    return TRUE;
}

void CInputSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_INPUT_NAME, name);
    DDX_CBIndex(dx, IDC_INPUT_TYPE, type);
    DDX_Check(dx, IDC_BOUND, lengthCheck);
    DDX_Text(dx, IDC_MIN_LENGTH, minLength);
    // Each range check directly follows the exchange of its own field, so that a refusal concerns
    // the control just read. Lengths from 0 to 255 pass; 256 is refused.
    DDV_MinMaxUInt(dx, minLength, 0, kMaxLengthValue);
    DDX_Text(dx, IDC_MAX_LENGTH, maxLength);
    DDV_MinMaxUInt(dx, maxLength, 0, kMaxLengthValue);
    DDX_CBIndex(dx, IDC_INVALID_LENGTH_ACTION, invalidLengthAction);
    DDX_Check(dx, IDC_LENGTH_MESSAGE_ON, lengthMessageOn);
    DDX_Text(dx, IDC_LENGTH_MESSAGE, lengthMessage);
    DDX_Check(dx, IDC_PREFIX_ON, prefixOn);
    DDX_Text(dx, IDC_PREFIX, prefixText);
    DDX_Check(dx, IDC_SUFFIX_ON, suffixOn);
    DDX_Text(dx, IDC_SUFFIX, suffixText);
}

void CInputSetupDlg::UpdateInitialSummary()
{
    // The current text goes in as the fallback, so a kind without wording leaves the summary as it
    // was.
    initialSummary = InitialValueSummary(action, working->Document(), working->Variables(), initialSummary);
}

// Set directly and not through DoDataExchange, because the control shows a converted copy while
// the member keeps its CR LF breaks.
void CInputSetupDlg::showSummary() { GetDlgItem(IDC_INITIAL_SUMMARY).SetWindowText(SummaryForDisplay(initialSummary)); }

void CInputSetupDlg::OnPrefixSuffix()
{
    UpdateData(true);
    GetDlgItem(IDC_PREFIX).EnableWindow(prefixOn != 0);
    GetDlgItem(IDC_SUFFIX).EnableWindow(suffixOn != 0);
}

void CInputSetupDlg::OnBound()
{
    UpdateData(true);
    // The message edit is left out because it depends on two ticks; OnLengthMessage, reached
    // through the call below, decides it.
    for (int id : {IDC_MIN_LENGTH, IDC_MAX_LENGTH, IDC_INVALID_LENGTH_ACTION, IDC_INVALID_LENGTH_FORM, IDC_LENGTH_MESSAGE_ON})
        GetDlgItem(id).EnableWindow(lengthCheck != 0);
    OnInvalidLengthAction();
}

void CInputSetupDlg::OnInvalidLengthAction()
{
    UpdateData(true);
    // The message controls and the form list overlap in the template, so at most one of the two
    // sets is visible. Re-Input shows the message, Goto shows the forms, and None hides both.
    GetDlgItem(IDC_LENGTH_MESSAGE_ON).ShowWindow(invalidLengthAction == kActionReInput);
    GetDlgItem(IDC_LENGTH_MESSAGE).ShowWindow(invalidLengthAction == kActionReInput);
    GetDlgItem(IDC_INVALID_LENGTH_FORM).ShowWindow(invalidLengthAction == kActionGoto);
    OnLengthMessage();
}

void CInputSetupDlg::OnLengthMessage()
{
    UpdateData(true);
    // Both Bound and Show Message must be ticked; either one alone leaves the text disabled.
    GetDlgItem(IDC_LENGTH_MESSAGE).EnableWindow(lengthCheck != 0 && lengthMessageOn != 0);
}

// An Integer variable takes digits only; text already typed stays.
void CInputSetupDlg::OnType()
{
    UpdateData(true);
    for (int id : {IDC_PREFIX, IDC_SUFFIX})
        if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id).widget()))
            edit->setValidator(type == kTypeInteger ? digitsOnly : nullptr);
}

void CInputSetupDlg::OnGotoForm()
{
    const int item = GetDlgItem(IDC_INVALID_LENGTH_FORM).GetCurSel();
    const auto& forms = working->Document().m_FormList;
    // Stored at once, as no member mirrors this list and DoDataExchange does not cover it. No
    // selection, or a position past the end, stores 0.
    action.m_nInvalidLenForm = item >= 0 && static_cast<size_t>(item) < forms.size() ? forms[static_cast<size_t>(item)]->m_nId : 0;
}

void CInputSetupDlg::OnInitialSetup()
{
    // Saves what has been typed so far into the members; without it the UpdateData(false) at the
    // end would put older values back into the controls.
    UpdateData(true);
    CInitialSettingDlg dialog(action, *working);
    // The whole action is replaced, yet nothing chosen here is lost: the other dialog started from
    // this action, and pending edits sit in separate members. On Cancel the action stays as it
    // was.
    if (dialog.DoModal() == IDOK) action = dialog.action;
    UpdateInitialSummary();
    showSummary();
    UpdateData(false);
}

void CInputSetupDlg::OnOK()
{
    // A failed exchange, such as a length above 255, keeps the dialog open with nothing stored.
    if (!UpdateData(true)) return;
    // Checked before the first assignment below, so a refused name leaves the variable untouched.
    // An empty result means the name is accepted.
    const CString refusal = VariableNameError(name, variable->m_nId, working->Variables());
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_ICONWARNING);
        GetDlgItem(IDC_INPUT_NAME).SetFocus();
        return;
    }
    action.m_nMinLength = minLength;
    action.m_nMaxLength = maxLength;
    action.m_strPrefix = prefixText;
    action.m_strSuffix = suffixText;
    action.m_bPrefix = prefixOn;
    action.m_bSuffix = suffixOn;
    action.m_bBound = lengthCheck;
    // A stored choice the list does not offer stays as it was.
    if (invalidLengthAction >= 0) action.m_nInvalidLenAction = static_cast<DWORD>(invalidLengthAction);
    action.m_bInvalidLenMessage = lengthMessageOn;
    action.m_strInvalidLenMessage = lengthMessage;
    // A type of -1, meaning no list entry is selected, likewise leaves the variable's stored type
    // alone.
    if (type >= 0) variable->m_nType = static_cast<DWORD>(type);
    variable->m_strName = name;
    EndDialog(IDOK);
}
