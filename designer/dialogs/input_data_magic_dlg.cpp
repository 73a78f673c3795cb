// The Input Rodu Duvor Setup dialog: the object, profile and rule lists over the chosen
// object's rule file, and the choice OK stores.
#include "designer/dialogs/input_data_magic_dlg.h"

#include "designer/dialogs/action_dialog_messages.h"
#include "designer/dialogs/data_magic_text.h"

namespace {

// Lets the user choose an object and one of its profiles, and browse the rules behind them.
// Control runs downwards: OnDataMagicChange loads the object's file into reader and fills the
// profiles, OnProfileChange fills the rules, and OnRuleChange shows one rule's criteria and
// actions. Each step calls the next once its list is filled. The steps share reader, whose rule
// and action calls name no profile or rule and so depend on the selection made before them. The
// action is written only in OnOK, and the chosen rule is not stored.
constexpr DialogControl kInputDataMagicControls[] = {
    {IDC_STATIC, ControlKind::Static, 10, 11, 56, 8, "Rodu Duvor:"},
    {IDC_IDM_OBJECT, ControlKind::ComboBox, 70, 9, 120, 100},
    {IDC_STATIC, ControlKind::Static, 10, 29, 56, 8, "Profile:"},
    {IDC_IDM_PROFILE, ControlKind::ComboBox, 70, 27, 120, 100, "", CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 10, 47, 56, 8, "Rule:"},
    {IDC_IDM_RULE, ControlKind::ComboBox, 70, 45, 120, 100, "", CS_DISABLED},
    {IDC_STATIC, ControlKind::GroupBox, 7, 64, 304, 82, "Criteria"},
    {IDC_STATIC, ControlKind::Static, 14, 79, 60, 8, "Code Type:"},
    {IDC_IDM_CODE_TYPE, ControlKind::Edit, 76, 77, 120, 12, "", CS_READONLY},
    {IDC_STATIC, ControlKind::Static, 14, 95, 60, 8, "Length:"},
    {IDC_IDM_LENGTH, ControlKind::Edit, 76, 93, 120, 12, "", CS_READONLY},
    {IDC_STATIC, ControlKind::Static, 14, 111, 60, 8, "String Check:"},
    {IDC_IDM_CHECK, ControlKind::Edit, 76, 109, 228, 12, "", CS_READONLY},
    {IDC_STATIC, ControlKind::Static, 14, 127, 60, 8, "String Position:"},
    {IDC_IDM_POSITION, ControlKind::Edit, 76, 125, 120, 12, "", CS_READONLY},
    {IDC_IDM_ACTION_COUNT, ControlKind::Static, 10, 152, 120, 8},
    {IDC_IDM_ACTIONS, ControlKind::ListControl, 7, 163, 304, 80},
    {IDOK, ControlKind::DefPushButton, 200, 250, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 260, 250, 50, 14, "Cancel"},
};
constexpr DialogTemplate kInputDataMagicTemplate{272, "Input Rodu Duvor Setup", 318, 272, kInputDataMagicControls};

// Index of the header word that bounds the profile loop. It is the last of the nine words
// OnDataMagicChange reads, so that array cannot be made shorter.
constexpr int kProfileCountWord = 8;
constexpr int kCouponCode = 380;

// The input's list also names the GS1 coupon code.
const char* codeTypeName(int codeType)
{
    // The shared names are asked first; null means that neither source knows the code.
    if (const char* name = CodeTypeName(codeType)) return name;
    return codeType == kCouponCode ? "GS1 DataBar Coupon" : nullptr;
}

}  // namespace

CInputDataMagicDlg::CInputDataMagicDlg(CFormAction& action, CDravikDoc& document, QWidget* parent)
    : CDialog(kInputDataMagicTemplate, parent), action(&action), document(&document)
{
    OnNotify(IDC_IDM_OBJECT, Notify::SelChange, [this] { OnDataMagicChange(); });
    OnNotify(IDC_IDM_PROFILE, Notify::SelChange, [this] { OnProfileChange(); });
    OnNotify(IDC_IDM_RULE, Notify::SelChange, [this] { OnRuleChange(); });
}

BOOL CInputDataMagicDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDlgItem objects = GetDlgItem(IDC_IDM_OBJECT);
    int selection = -1;
    for (const auto& each : document->m_DataMagicList) {
        // Objects are added in document order because OnDataMagicChange uses the selected position
        // as an index into m_DataMagicList.
        const int item = objects.AddString(each->m_strCaption);
        // The first object with the stored number wins; without a match the selection stays -1 and
        // nothing is chosen.
        if (selection < 0 && each->m_nId == action->m_nDataMagic) selection = item;
    }
    objects.SetCurSel(selection);
    CDlgItem actions = GetDlgItem(IDC_IDM_ACTIONS);
    actions.InsertColumn(0, "No.", 40);
    actions.InsertColumn(1, "Action", 70);
    actions.InsertColumn(2, "", 280);
    // Fills the dependent lists for the stored choice. It needs the selection and the columns set
    // above, since the chain can run on to OnRuleChange, which adds rows.
    OnDataMagicChange();
    return TRUE;
}

void CInputDataMagicDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_IDM_CODE_TYPE, codeTypeText);
    DDX_Text(dx, IDC_IDM_LENGTH, lengthText);
    DDX_Text(dx, IDC_IDM_CHECK, stringCheckText);
    DDX_Text(dx, IDC_IDM_POSITION, stringPositionText);
    DDX_Text(dx, IDC_IDM_ACTION_COUNT, actionCountText);
}

void CInputDataMagicDlg::OnDataMagicChange()
{
    const int item = GetDlgItem(IDC_IDM_OBJECT).GetCurSel();
    // Cleared before the range check, so that leaving without a valid object makes OnOK store
    // zeros.
    dataMagic = nullptr;
    CDlgItem profiles = GetDlgItem(IDC_IDM_PROFILE);
    profiles.EnableWindow(item >= 0);
    profiles.ResetContent();
    GetDlgItem(IDC_IDM_RULE).EnableWindow(false);
    if (item < 0 || static_cast<size_t>(item) >= document->m_DataMagicList.size()) return;
    dataMagic = document->m_DataMagicList[static_cast<size_t>(item)].get();
    // A file that cannot be read leaves nothing of an earlier one.
    reader = CDataMagicFile();
    if (reader.Load(dataMagic->m_strPath) != 0) {
        AfxMessageBox(dlg_msg::kDataMagicFileError);
        return;
    }
    DWORD header[9];
    reader.GetHeader(header);
    const int count = static_cast<int>(header[kProfileCountWord]);
    int selection = -1;
    for (int n = 1; n <= count; ++n) {
        const auto profile = reader.SelectProfile(n);
        // Stopping at the first unreadable profile keeps list positions and profile numbers in
        // step, with profile n at position n - 1.
        if (!profile) break;
        profiles.AddString(profile->m_strName);
        // A stored profile 2 selects position 1; a stored 0 matches nothing, as n starts at 1.
        if (static_cast<DWORD>(n) == action->m_nDataMagicProfile) selection = n - 1;
    }
    profiles.SetCurSel(selection);
    // The loop above left reader on the last profile it tried, so the chosen one has to be
    // selected again.
    OnProfileChange();
}

void CInputDataMagicDlg::OnProfileChange()
{
    CDlgItem rules = GetDlgItem(IDC_IDM_RULE);
    rules.ResetContent();
    const int item = GetDlgItem(IDC_IDM_PROFILE).GetCurSel();
    // Positions count from 0 and profiles from 1, hence the + 1. This selection also decides which
    // profile the SelectRule calls below read.
    const auto profile = item >= 0 ? reader.SelectProfile(item + 1) : std::nullopt;
    if (!profile) return;
    for (int n = 1; n <= static_cast<int>(profile->m_nRuleCount); ++n) {
        const auto rule = reader.SelectRule(n);
        if (!rule) break;
        rules.AddString(rule->m_strName);
    }
    rules.EnableWindow(true);
    rules.SetCurSel(0);
    // Listing the names moved reader through the rules; this goes back to the first one and shows
    // it.
    OnRuleChange();
}

void CInputDataMagicDlg::OnRuleChange()
{
    // Selecting the rule must come before the GetRuleAction calls below, which take only an action
    // number.
    const auto rule = reader.SelectRule(GetDlgItem(IDC_IDM_RULE).GetCurSel() + 1);
    CDlgItem actions = GetDlgItem(IDC_IDM_ACTIONS);
    if (!rule) return;
    if (const char* name = codeTypeName(rule->m_nCodeType)) codeTypeText = name;
    lengthText = RuleLengthText(*rule);
    stringCheckText = EscapedBytes(rule->m_strCheck.view());
    stringPositionText = RulePositionText(*rule);
    actionCountText = ActionCountText(rule->m_nActionCount);
    // The rows of the previously shown rule go first, or the new ones would be added beneath them.
    actions.ResetContent();
    for (int n = 1; n <= static_cast<int>(rule->m_nActionCount); ++n) {
        const auto each = reader.GetRuleAction(n);
        if (!each) break;
        CString number;
        number.Format("%d", n);
        const int row = actions.AddString(number);
        actions.SetItemText(row, 1, ActionTypeText(*each));
        actions.SetItemText(row, 2, ActionSettingsText(*each));
    }
    // Moves the five criteria texts from the members to their controls; the action rows were
    // written directly.
    UpdateData(false);
}

void CInputDataMagicDlg::OnOK()
{
    if (dataMagic) {
        action->m_nDataMagic = dataMagic->m_nId;
        // With no profile selected, GetCurSel gives -1 and 0 is stored; the third entry, position
        // 2, is stored as 3.
        action->m_nDataMagicProfile = static_cast<DWORD>(GetDlgItem(IDC_IDM_PROFILE).GetCurSel() + 1);
    } else {
        action->m_nDataMagic = 0;
        action->m_nDataMagicProfile = 0;
    }
    EndDialog(IDOK);
}
