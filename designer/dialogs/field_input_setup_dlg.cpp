// The Field Input Setup dialog: the enabling rules of the two outcome groups, the initial
// value, and OK writing the outcomes and the indications back.
#include "designer/dialogs/field_input_setup_dlg.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/focus_edit.h"
#include "designer/dialogs/form_working_copy.h"
#include "designer/dialogs/initial_setting_dlg.h"
#include "designer/dialogs/initial_summary.h"
#include "designer/dialogs/input_setup_dlg.h"

namespace {

// One outcome group's controls, the group's frame starting at x.
#define QV_BRANCH_GROUP(g, x, title)                                                                          \
    {IDC_STATIC, ControlKind::GroupBox, x, 86, 146, 112, title},                                               \
    {IDC_STATIC, ControlKind::Static, x + 6, 100, 30, 8, "Action:"},                                           \
    {kBranchControls[g].action, ControlKind::ComboBox, x + 40, 98, 98, 60},                                    \
    {kBranchControls[g].label, ControlKind::Static, x + 6, 118, 32, 8, "Goto"},                                \
    {kBranchControls[g].gotoList, ControlKind::ComboBox, x + 40, 116, 98, 100},                                \
    {kBranchControls[g].reAction, ControlKind::Edit, x + 40, 116, 24, 12, "", CS_NUMBER},                      \
    {kBranchControls[g].reserveDisplay, ControlKind::CheckBox, x + 68, 117, 74, 10, "Reserve display"},        \
    {kBranchControls[g].indicationOn, ControlKind::CheckBox, x + 6, 136, 60, 10, "Inidcation"},               \
    {kBranchControls[g].selector, ControlKind::ComboBox, x + 6, 149, 104, 100},                                \
    {kBranchControls[g].selectorSetup, ControlKind::PushButton, x + 114, 148, 24, 14, "..."},                  \
    {kBranchControls[g].messageOn, ControlKind::CheckBox, x + 6, 168, 60, 10, "Message"},                      \
    {kBranchControls[g].message, ControlKind::Edit, x + 6, 181, 132, 12}

// The Goto list and the Re-Action number box of a group share one place (x + 40, 116), so they
// must not be visible together; OnBranchAction shows the one the chosen action needs. The groups
// start at x 7 and 157, and each is 146 wide: the first ends at 153, which leaves a gap of 4.
constexpr DialogControl kFieldInputSetupControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 40, 8, "Data File:"},
    {IDC_FIELD_INPUT_FILE, ControlKind::Edit, 50, 7, 96, 12, "", CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 157, 9, 26, 8, "Field:"},
    {IDC_FIELD_INPUT_FIELD, ControlKind::Edit, 186, 7, 117, 12, "", CS_DISABLED},
    {IDC_STATIC, ControlKind::GroupBox, 7, 24, 296, 42, "Initial"},
    {IDC_INITIAL_SUMMARY, ControlKind::Edit, 13, 35, 254, 26, "", CS_MULTILINE | CS_READONLY},
    {IDC_INITIAL_SETUP, ControlKind::PushButton, 273, 35, 24, 14, "..."},
    {IDC_INPUT_AND_LOOKUP, ControlKind::CheckBox, 7, 72, 80, 10, "Input && Lookup"},
    QV_BRANCH_GROUP(0, 7, "Data Found"),
    QV_BRANCH_GROUP(1, 157, "Data Unfound"),
    {IDOK, ControlKind::DefPushButton, 100, 206, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 160, 206, 50, 14, "Cancel"},
};
#undef QV_BRANCH_GROUP
// The width of 310 leaves the margin of 7 right of the second group, which ends at 157 + 146 =
// 303.
constexpr DialogTemplate kFieldInputSetupTemplate{229, dlg_msg::kInputSetupCaption, 310, 228, kFieldInputSetupControls};

// The order is part of the stored data: the list index goes as it is into m_nThenMode and
// m_nElseMode. Moving an entry would change what saved actions do, and kBranchGoto and
// kBranchReAction must stay the indexes of their texts.
constexpr const char* kBranchActions[] = {"Continue", "Goto", "Re-Action #"};
constexpr int kBranchGoto = 1;
constexpr int kBranchReAction = 2;
// Upper end of the range that DoDataExchange checks for both groups' Re-Action numbers; the lower
// end is 1.
constexpr int kMaxReAction = 20;
// The m_nInputSource value for which OnInitDialog disables the "..." button of the initial value.
constexpr DWORD kDateAndTime = 3;

}  // namespace

// The outcome choices are copied into members, index 0 from the Then fields and index 1 from the
// Else fields, so they can change without touching the action until OnOK. Action and working are
// kept as pointers and must outlive the dialog. Inside the constructor the plain name action is
// the parameter, not the member.
CFieldInputSetupDlg::CFieldInputSetupDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kFieldInputSetupTemplate, parent), action(&action), working(&working),
      dataFile(FindDataFile(working.Document(), action.m_nInputFile)), selectors(*this, working.Document()),
      indicationIds{action.m_nThenIndicationId, action.m_nElseIndicationId},
      inputAndLookup(action.m_bInputLookup ? 1 : 0),
      branchAction{static_cast<int>(action.m_nThenMode), static_cast<int>(action.m_nElseMode)},
      reAction{static_cast<int>(action.m_nThenAction), static_cast<int>(action.m_nElseAction)},
      reserveDisplay{action.m_bThenReserveDisplay ? 1 : 0, action.m_bElseReserveDisplay ? 1 : 0},
      indicationOn{action.m_bThenIndication ? 1 : 0, action.m_bElseIndication ? 1 : 0},
      messageOn{action.m_bThenMessage ? 1 : 0, action.m_bElseMessage ? 1 : 0},
      message{action.m_strThenMessage, action.m_strElseMessage}
{
    // Without a data file both texts stay empty and OnInitDialog reports it. A field id of 0 means
    // that no field is set, so the field text stays empty as well.
    if (dataFile) {
        dataFileText = dataFile->m_strCaption;
        if (action.m_nInputField != 0) fieldText = FieldText(*dataFile, action.m_nInputField);
    }
    for (int group = 0; group < 2; ++group) {
        const BranchControls& ids = kBranchControls[static_cast<size_t>(group)];
        selectors.Add(ids.selector, ids.selectorSetup, indicationIds[static_cast<size_t>(group)]);
        // The group is captured by value because the handlers run long after the loop variable is
        // gone.
        OnNotify(ids.action, Notify::SelChange, [this, group] { OnBranchAction(group); });
        OnClicked(ids.indicationOn, [this, group] { OnIndication(group); });
        OnClicked(ids.messageOn, [this, group] { OnMessage(group); });
    }
    for (auto& handler : selectors.Handlers()) OnNotify(handler.id, handler.code, handler.run);
    OnClicked(IDC_INPUT_AND_LOOKUP, [this] { OnInputAndLookup(); });
    OnClicked(IDC_INITIAL_SETUP, [this] { OnInitialSetup(); });
}

// The action lists are filled before the base call, which in MFC loads the controls through
// DoDataExchange: an index can be selected only once the list has its items. The enabling rules
// come last, since they read the loaded controls back.
BOOL CFieldInputSetupDlg::OnInitDialog()
{
    for (const BranchControls& ids : kBranchControls) {
        for (const char* each : kBranchActions) GetDlgItem(ids.action).AddString(each);
        // Leaving the number checks it at once.
        if (auto* edit = SubclassDlgItem<CFocusEdit>(ids.reAction)) edit->onKillFocus = [this] { UpdateData(true); };
    }
    CDialog::OnInitDialog();
    if (!dataFile) {
        AfxMessageBox(dlg_msg::kDataFileInvalid);
        return TRUE;
    }
    GetDlgItem(IDC_INITIAL_SETUP).EnableWindow(action->m_nInputSource != kDateAndTime);
    const std::array<DWORD, 2> gotoIds{action->m_nThenForm, action->m_nElseForm};
    for (size_t group = 0; group < 2; ++group) {
        // Every form is added in m_FormList order, because chosenForm later takes the list index
        // as the position in m_FormList. An id that matches no form leaves selected at -1, so
        // nothing is selected; with duplicate ids the first match wins.
        CDlgItem list = GetDlgItem(kBranchControls[group].gotoList);
        int selected = -1;
        for (const auto& form : working->Document().m_FormList) {
            const int item = list.AddString(form->m_strName);
            if (form->m_nId == gotoIds[group] && selected < 0) selected = item;
        }
        list.SetCurSel(selected);
    }
    selectors.Open();
    // The handlers are called by hand to bring the controls in line with the stored values, as no
    // click or selection change has happened yet. This one covers the indication and message of
    // both groups, the next two the visible branch controls.
    OnInputAndLookup();
    OnBranchAction(0);
    OnBranchAction(1);
    UpdateInitialSummary();
    return TRUE;
}

// Runs in both directions, as dx decides. The range check directly follows the transfer of its
// number, as MFC requires, so that a failure points to that edit box. The Goto lists are not
// exchanged here: OnInitDialog selects their items and chosenForm reads them.
void CFieldInputSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_FIELD_INPUT_FILE, dataFileText);
    DDX_Text(dx, IDC_FIELD_INPUT_FIELD, fieldText);
    DDX_Check(dx, IDC_INPUT_AND_LOOKUP, inputAndLookup);
    for (size_t group = 0; group < 2; ++group) {
        const BranchControls& ids = kBranchControls[group];
        DDX_CBIndex(dx, ids.action, branchAction[group]);
        DDX_Text(dx, ids.reAction, reAction[group]);
        DDV_MinMaxInt(dx, reAction[group], 1, kMaxReAction);
        DDX_Check(dx, ids.reserveDisplay, reserveDisplay[group]);
        DDX_Check(dx, ids.indicationOn, indicationOn[group]);
        DDX_Check(dx, ids.messageOn, messageOn[group]);
        DDX_Text(dx, ids.message, message[group]);
    }
}

// The summary box is not part of DoDataExchange, so its text is set directly. The closing
// UpdateData(false) writes the members over the controls, so a caller has to save what the user
// typed beforehand.
void CFieldInputSetupDlg::UpdateInitialSummary()
{
    initialSummary = InitialValueSummary(*action, working->Document(), working->Variables(), initialSummary);
    GetDlgItem(IDC_INITIAL_SUMMARY).SetWindowText(SummaryForDisplay(initialSummary));
    UpdateData(false);
}

// Clearing the box disables the outcome controls but keeps their contents, so ticking it again
// brings the earlier choices back. The indication and message controls also depend on their own
// check boxes, hence the calls for each group.
void CFieldInputSetupDlg::OnInputAndLookup()
{
    UpdateData(true);
    for (size_t group = 0; group < 2; ++group) {
        const BranchControls& ids = kBranchControls[group];
        for (int id : {ids.action, ids.gotoList, ids.reAction, ids.indicationOn, ids.messageOn})
            GetDlgItem(id).EnableWindow(inputAndLookup != 0);
        OnIndication(static_cast<int>(group));
        OnMessage(static_cast<int>(group));
    }
}

// Decides visibility, while OnInputAndLookup decides what is enabled; the two are independent.
// With mode 2 the label reads "Action #", the Goto list is hidden, and the number and Reserve
// display are shown. With Continue, or -1 for no selection, all of them are hidden.
void CFieldInputSetupDlg::OnBranchAction(int group)
{
    UpdateData(true);
    const BranchControls& ids = kBranchControls[static_cast<size_t>(group)];
    const int mode = branchAction[static_cast<size_t>(group)];
    CDlgItem label = GetDlgItem(ids.label);
    label.SetWindowText(mode == kBranchGoto ? "Goto" : "Action #");
    label.ShowWindow(mode == kBranchGoto || mode == kBranchReAction);
    GetDlgItem(ids.gotoList).ShowWindow(mode == kBranchGoto);
    GetDlgItem(ids.reAction).ShowWindow(mode == kBranchReAction);
    GetDlgItem(ids.reserveDisplay).ShowWindow(mode == kBranchReAction);
}

// The selector needs both check boxes, its own and Input & Lookup. The selectors object is told
// the same state, so the two must change together.
void CFieldInputSetupDlg::OnIndication(int group)
{
    UpdateData(true);
    const BranchControls& ids = kBranchControls[static_cast<size_t>(group)];
    const bool on = indicationOn[static_cast<size_t>(group)] != 0 && inputAndLookup != 0;
    GetDlgItem(ids.selector).EnableWindow(on);
    selectors.SetOptionOn(ids.selector, on);
}

void CFieldInputSetupDlg::OnMessage(int group)
{
    UpdateData(true);
    const BranchControls& ids = kBranchControls[static_cast<size_t>(group)];
    GetDlgItem(ids.message).EnableWindow(messageOn[static_cast<size_t>(group)] != 0 && inputAndLookup != 0);
}

// A confirmed initial value is the Form Setup dialog's at once, whatever this dialog's end.
void CFieldInputSetupDlg::OnInitialSetup()
{
    // Saves the typed values first, because UpdateInitialSummary ends by writing the members back
    // over the controls. Replacing the whole action below does not lose the outcome choices, which
    // stay in this dialog's members until OnOK.
    UpdateData(true);
    CInitialSettingDlg dialog(*action, *working);
    if (dialog.DoModal() == IDOK) *action = dialog.action;
    UpdateInitialSummary();
}

// Reverses the filling in OnInitDialog: item 2 is the form at m_FormList[2]. No selection (-1) or
// an index past the end gives 0, meaning no form.
DWORD CFieldInputSetupDlg::chosenForm(int listId) const
{
    const int item = GetDlgItem(listId).GetCurSel();
    const auto& forms = working->Document().m_FormList;
    return item >= 0 && static_cast<size_t>(item) < forms.size() ? forms[static_cast<size_t>(item)]->m_nId : 0;
}

void CFieldInputSetupDlg::OnOK()
{
    // A failed range check keeps the dialog open with nothing written to the action.
    if (!UpdateData(true)) return;
    action->m_bInputLookup = inputAndLookup;
    // A stored choice the list does not offer stays as it was.
    if (branchAction[0] >= 0) action->m_nThenMode = static_cast<DWORD>(branchAction[0]);
    if (branchAction[1] >= 0) action->m_nElseMode = static_cast<DWORD>(branchAction[1]);
    action->m_nThenAction = static_cast<DWORD>(reAction[0]);
    action->m_nElseAction = static_cast<DWORD>(reAction[1]);
    // The targets are stored whatever the mode, so a form picked before switching to another
    // action is kept.
    action->m_nThenForm = chosenForm(kBranchControls[0].gotoList);
    action->m_nElseForm = chosenForm(kBranchControls[1].gotoList);
    action->m_bThenIndication = indicationOn[0];
    action->m_bElseIndication = indicationOn[1];
    action->m_bThenMessage = messageOn[0];
    action->m_bElseMessage = messageOn[1];
    action->m_strThenMessage = message[0];
    action->m_strElseMessage = message[1];
    action->m_bThenReserveDisplay = reserveDisplay[0];
    action->m_bElseReserveDisplay = reserveDisplay[1];
    action->m_nThenIndicationId = indicationIds[0];
    action->m_nElseIndicationId = indicationIds[1];
    // The indications are written to the document first, and the working copy is told afterwards,
    // when the replacement is complete.
    selectors.WriteBack(working->Document());
    working->OnIndicationsReplaced();
    EndDialog(IDOK);
}
