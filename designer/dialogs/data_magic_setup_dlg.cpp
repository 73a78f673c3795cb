// The Rodu Duvor Setup dialog: the file field, the profile and rule shown from the file,
// and the checks of OK.
#include "designer/dialogs/data_magic_setup_dlg.h"

#include "designer/dialogs/data_magic_text.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/terminal_file_field.h"

namespace {

// Lets the user choose a file and caption, and previews the file's profiles, rules and actions
// read-only. A chosen path is loaded into m_Reader, then ShowProfile selects a profile and fills
// the rule list, and ShowRule shows the selected rule with its actions. The reader's selection is
// shared state: rules are looked up in the profile selected last and actions in the rule selected
// last, so the calls must keep that order. OnOK writes back just the caption and path.
constexpr DialogControl kDataMagicControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 56, 8, "Caption:"},
    {IDC_DM_CAPTION, ControlKind::Edit, 66, 7, 120, 12},
    {IDC_STATIC, ControlKind::Static, 7, 27, 56, 8, "File:"},
    {IDC_DM_FILE, ControlKind::Edit, 66, 25, 234, 12},
    {IDC_DM_BROWSE, ControlKind::PushButton, 303, 25, 15, 12, "..."},
    {IDC_STATIC, ControlKind::Static, 7, 45, 56, 8, "Support Device:"},
    {IDC_DM_DEVICE, ControlKind::Edit, 66, 43, 120, 12, "", CS_READONLY},
    {IDC_STATIC, ControlKind::GroupBox, 7, 60, 311, 208, "Profile"},
    {IDC_DM_PREVIOUS, ControlKind::PushButton, 14, 73, 16, 12, "<", CS_DISABLED},
    {IDC_DM_PROFILE_NAME, ControlKind::Edit, 34, 73, 132, 12, "", CS_READONLY},
    {IDC_DM_NEXT, ControlKind::PushButton, 170, 73, 16, 12, ">", CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 14, 93, 60, 8, "Rule:"},
    {IDC_DM_RULES, ControlKind::ComboBox, 76, 91, 110, 80, "", CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 14, 111, 60, 8, "Code Type:"},
    {IDC_DM_CODE_TYPE, ControlKind::Edit, 76, 109, 110, 12, "", CS_READONLY},
    {IDC_STATIC, ControlKind::Static, 14, 127, 60, 8, "Length:"},
    {IDC_DM_LENGTH, ControlKind::Edit, 76, 125, 110, 12, "", CS_READONLY},
    {IDC_STATIC, ControlKind::Static, 14, 143, 60, 8, "String Check:"},
    {IDC_DM_CHECK, ControlKind::Edit, 76, 141, 234, 12, "", CS_READONLY},
    {IDC_STATIC, ControlKind::Static, 14, 159, 60, 8, "String Position:"},
    {IDC_DM_POSITION, ControlKind::Edit, 76, 157, 110, 12, "", CS_READONLY},
    {IDC_DM_ACTION_SUMMARY, ControlKind::Static, 14, 176, 120, 8},
    {IDC_DM_ACTIONS, ControlKind::ListControl, 14, 187, 296, 74},
    {IDOK, ControlKind::DefPushButton, 212, 274, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 268, 274, 50, 14, "Cancel"},
};
constexpr DialogTemplate kDataMagicTemplate{271, "Setup", 325, 295, kDataMagicControls};

// Index of the last of the nine header words; ShowProfile uses it as the number of profiles when
// deciding whether ">" can go further.
constexpr int kProfileCountWord = 8;

}  // namespace

CDataMagicSetupDlg::CDataMagicSetupDlg(CDataMagic& dataMagic, CDravikDoc& document, QWidget* parent)
    : CDialog(kDataMagicTemplate, parent), m_strPath(dataMagic.m_strPath), m_pDataMagic(&dataMagic),
      m_pDocument(&document), m_strCaption(dataMagic.m_strCaption)
{
    OnClicked(IDC_DM_BROWSE, [this] { OnBrowse(); });
    // Both buttons share one handler, and ShowProfile decides after each step which of them stays
    // usable.
    OnClicked(IDC_DM_PREVIOUS, [this] { stepProfile(-1); });
    OnClicked(IDC_DM_NEXT, [this] { stepProfile(1); });
    OnNotify(IDC_DM_RULES, Notify::SelChange, [this] { ShowRule(); });
}

BOOL CDataMagicSetupDlg::OnInitDialog()
{
    AttachPathField(*this, IDC_DM_FILE, m_strPath);
    CDialog::OnInitDialog();
    // A new entry has no path yet, so there is nothing to load.
    if (!m_strPath.IsEmpty()) loadFile();
    CDlgItem actions = GetDlgItem(IDC_DM_ACTIONS);
    // The columns must exist before ShowProfile, because ShowRule writes into columns 1 and 2 of
    // each action row.
    actions.InsertColumn(0, "No.", 40);
    actions.InsertColumn(1, "Action", 70);
    actions.InsertColumn(2, "", 280);
    ShowProfile();
    return TRUE;
}

void CDataMagicSetupDlg::DoDataExchange(CDataExchange& dx)
{
    // The caption shares this exchange with the preview texts, so each UpdateData(false) made for
    // the preview also rewrites the caption box. The callers read the controls first for that
    // reason. The file path is handled apart, by the path field helpers.
    DDX_Text(dx, IDC_DM_CAPTION, m_strCaption);
    DDX_Text(dx, IDC_DM_PROFILE_NAME, m_strProfileName);
    DDX_Text(dx, IDC_DM_CODE_TYPE, m_strCodeType);
    DDX_Text(dx, IDC_DM_LENGTH, m_strLength);
    DDX_Text(dx, IDC_DM_CHECK, m_strCheck);
    DDX_Text(dx, IDC_DM_POSITION, m_strPosition);
    DDX_Text(dx, IDC_DM_ACTION_SUMMARY, m_strActionSummary);
    DDX_Text(dx, IDC_DM_DEVICE, m_strDevice);
}

// A file that cannot be read shows nothing, not what an earlier file held.
void CDataMagicSetupDlg::loadFile()
{
    m_Reader = CDataMagicFile();
    m_Reader.Load(m_strPath);
}

void CDataMagicSetupDlg::ShowProfile()
{
    // Turned off before the selection so that the early return leaves nothing to step through or
    // pick.
    for (int id : {IDC_DM_PREVIOUS, IDC_DM_NEXT, IDC_DM_RULES}) GetDlgItem(id).EnableWindow(false);
    const auto profile = m_Reader.SelectProfile(m_nProfile);
    if (!profile) return;
    DWORD header[9];
    m_Reader.GetHeader(header);
    // The refresh below must not undo a caption being typed.
    UpdateData(true);
    // The device text comes from the file header, so it is the same for each profile of the file.
    m_strDevice = SupportDeviceText(HeaderModelText(header).view());
    m_strProfileName = profile->m_strName;
    UpdateData(false);

    CDlgItem rules = GetDlgItem(IDC_DM_RULES);
    rules.ResetContent();
    rules.EnableWindow(profile->m_nRuleCount > 0);
    // Rule numbers start at 1 and combo indexes at 0, so rule n sits at index n - 1. Stopping at
    // the first unreadable rule keeps that mapping intact, where skipping it would shift all later
    // ones.
    for (int n = 1; n <= static_cast<int>(profile->m_nRuleCount); ++n) {
        const auto rule = m_Reader.SelectRule(n);
        if (!rule) break;
        rules.AddString(rule->m_strName);
    }
    rules.SetCurSel(0);
    // Filling the list left the reader on the last rule read, so ShowRule has to select the first
    // one again before its actions can be fetched.
    ShowRule();
    // With three profiles, the first enables only ">", the second both buttons and the third only
    // "<".
    GetDlgItem(IDC_DM_PREVIOUS).EnableWindow(m_nProfile > 1);
    GetDlgItem(IDC_DM_NEXT).EnableWindow(m_nProfile < static_cast<int>(header[kProfileCountWord]));
}

void CDataMagicSetupDlg::ShowRule()
{
    // Picks up the caption as typed so far, before either UpdateData(false) below writes it back.
    UpdateData(true);
    CDlgItem actions = GetDlgItem(IDC_DM_ACTIONS);
    actions.ResetContent();
    // Without a selection the index is -1, which gives rule number 0, below the first valid one.
    const auto rule = m_Reader.SelectRule(GetDlgItem(IDC_DM_RULES).GetCurSel() + 1);
    if (!rule) {
        // A profile without rules shows no criteria of another profile's rule.
        m_strCodeType = m_strLength = m_strCheck = m_strPosition = CString();
        m_strActionSummary = ActionCountText(0);
        UpdateData(false);
        return;
    }
    if (const char* name = CodeTypeName(rule->m_nCodeType)) m_strCodeType = name;
    m_strLength = RuleLengthText(*rule);
    m_strCheck = EscapedBytes(rule->m_strCheck.view());
    m_strPosition = RulePositionText(*rule);
    m_strActionSummary = ActionCountText(rule->m_nActionCount);
    // GetRuleAction takes no rule number and works on the rule selected above. The summary shows
    // the count the rule states, while the list ends at the first action that can't be read.
    for (int n = 1; n <= static_cast<int>(rule->m_nActionCount); ++n) {
        const auto action = m_Reader.GetRuleAction(n);
        if (!action) break;
        CString number;
        number.Format("%d", n);
        // The row returned by AddString addresses the other two columns of the same action.
        const int row = actions.AddString(number);
        actions.SetItemText(row, 1, ActionTypeText(*action));
        actions.SetItemText(row, 2, ActionSettingsText(*action));
    }
    UpdateData(false);
}

void CDataMagicSetupDlg::stepProfile(int step)
{
    // There is no range check here: the number stays valid because ShowProfile disables the button
    // at each end.
    m_nProfile += step;
    ShowProfile();
}

void CDataMagicSetupDlg::OnBrowse()
{
    const auto chosen = PickTerminalFile(*m_pDocument, dlg_msg::kDataMagicDialogTitle, dlg_msg::kDataMagicFilter);
    if (!chosen) return;
    m_strPath = *chosen;
    ShowPath(*this, IDC_DM_FILE, m_strPath);
    loadFile();
    // The profile number belonged to the previous file and could exceed the new one's count, so it
    // restarts at 1 before anything is shown.
    m_nProfile = 1;
    ShowProfile();
}

void CDataMagicSetupDlg::OnOK()
{
    // Fetches a path typed by hand, which UpdateData doesn't cover, so that the checks below see
    // what the box shows.
    TakeTypedPath(*this, IDC_DM_FILE, m_strPath);
    if (!UpdateData(true)) return;
    if (m_strPath.IsEmpty()) {
        AfxMessageBox(dlg_msg::kDataMagicFileEmpty, MB_ICONWARNING);
        GetDlgItem(IDC_DM_FILE).SetFocus();
        return;
    }
    if (!CheckTerminalFileName(m_strPath)) return;
    // The record is touched only after the checks pass. The profile and rule texts are not stored,
    // since they are read from the file again when the dialog opens.
    m_pDataMagic->m_strCaption = m_strCaption;
    m_pDataMagic->m_strPath = m_strPath;
    EndDialog(IDOK);
}
