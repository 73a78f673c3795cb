// The outcome groups: their showing rules, the form lists and what OK writes.
#include "designer/dialogs/outcome_branches.h"

#include "designer/dialogs/action_lists.h"
#include "designer/dialogs/focus_edit.h"

namespace {

// Carries two parallel outcome groups, index 0 for an action's Then members and index 1 for its
// Else members, between the host dialog's controls and a CFormAction. The constructor copies the
// action in, Exchange moves values between members and controls, and WriteTo copies them out.
// Chosen forms and indications bypass Exchange: onForm reads the form from its list, and the
// selectors deal with the indication. OnAction, OnIndication and OnMessage start by reading the
// controls back, so the controls must be filled before these rules run.
constexpr const char* kBranchActions[] = {"Continue", "Goto", "Re-Action #"};
// Positions in kBranchActions, and also the numbers stored as m_nThenMode and m_nElseMode.
// Reordering the list would change what existing actions mean.
constexpr int kBranchGoto = 1;
constexpr int kBranchReAction = 2;
constexpr int kMaxReAction = 20;

}  // namespace

COutcomeBranches::COutcomeBranches(CDialog& host, const CDravikDoc& document, const std::array<BranchControls, 2>& ids,
                                   const CFormAction& action, const char* gotoLabel, const char* reActionLabel)
    : branchAction{static_cast<int>(action.m_nThenMode), static_cast<int>(action.m_nElseMode)},
      reAction{static_cast<int>(action.m_nThenAction), static_cast<int>(action.m_nElseAction)},
      gotoFormIds{action.m_nThenForm, action.m_nElseForm}, host(host), document(document), ids(ids),
      gotoLabel(gotoLabel), reActionLabel(reActionLabel), selectors(host, document),
      indicationIds{action.m_nThenIndicationId, action.m_nElseIndicationId},
      reserveDisplay{action.m_bThenReserveDisplay ? 1 : 0, action.m_bElseReserveDisplay ? 1 : 0},
      indicationOn{action.m_bThenIndication ? 1 : 0, action.m_bElseIndication ? 1 : 0},
      messageOn{action.m_bThenMessage ? 1 : 0, action.m_bElseMessage ? 1 : 0},
      message{action.m_strThenMessage, action.m_strElseMessage}
{
    for (size_t group = 0; group < 2; ++group) selectors.Add(ids[group].selector, ids[group].selectorSetup, indicationIds[group]);
}

// Each lambda captures this and its own copy of group, so the object must stay in place for as
// long as the host keeps the handlers.
std::vector<CIndicationSelectors::Handler> COutcomeBranches::Handlers()
{
    std::vector<CIndicationSelectors::Handler> handlers = selectors.Handlers();
    for (int group = 0; group < 2; ++group) {
        const BranchControls& each = ids[static_cast<size_t>(group)];
        handlers.push_back({each.action, Notify::SelChange, [this, group] { OnAction(group); }});
        handlers.push_back({each.gotoList, Notify::SelChange, [this, group] { onForm(group); }});
        handlers.push_back({each.indicationOn, Notify::Clicked, [this, group] { OnIndication(group); }});
        handlers.push_back({each.messageOn, Notify::Clicked, [this, group] { OnMessage(group); }});
    }
    return handlers;
}

void COutcomeBranches::PrepareControls()
{
    for (const BranchControls& each : ids) {
        for (const char* text : kBranchActions) host.GetDlgItem(each.action).AddString(text);
        // Leaving the number checks it at once.
        if (auto* edit = host.SubclassDlgItem<CFocusEdit>(each.reAction)) edit->onKillFocus = [this] { host.UpdateData(true); };
    }
}

void COutcomeBranches::Open()
{
    for (size_t group = 0; group < 2; ++group) FillForms(host.GetDlgItem(ids[group].gotoList), document, gotoFormIds[group]);
    selectors.Open();
}

void COutcomeBranches::Exchange(CDataExchange& dx)
{
    for (size_t group = 0; group < 2; ++group) {
        const BranchControls& each = ids[group];
        DDX_CBIndex(dx, each.action, branchAction[group]);
        DDX_Text(dx, each.reAction, reAction[group]);
        // The number is held to 1 to 20 whichever action is chosen, as the check does not look at
        // branchAction.
        DDV_MinMaxInt(dx, reAction[group], 1, kMaxReAction);
        DDX_Check(dx, each.reserveDisplay, reserveDisplay[group]);
        DDX_Check(dx, each.indicationOn, indicationOn[group]);
        DDX_Check(dx, each.messageOn, messageOn[group]);
        DDX_Text(dx, each.message, message[group]);
    }
}

// Picks which follow-up controls show. With mode 1 the label reads gotoLabel beside the form list;
// with mode 2 it reads reActionLabel beside the number and the reserve display box; with Continue
// or no selection all four are hidden.
void COutcomeBranches::OnAction(int group)
{
    host.UpdateData(true);
    const BranchControls& each = ids[static_cast<size_t>(group)];
    const int mode = branchAction[static_cast<size_t>(group)];
    CDlgItem label = host.GetDlgItem(each.label);
    label.SetWindowText(mode == kBranchGoto ? gotoLabel : reActionLabel);
    label.ShowWindow(shown && (mode == kBranchGoto || mode == kBranchReAction));
    host.GetDlgItem(each.gotoList).ShowWindow(shown && mode == kBranchGoto);
    host.GetDlgItem(each.reAction).ShowWindow(shown && mode == kBranchReAction);
    host.GetDlgItem(each.reserveDisplay).ShowWindow(shown && mode == kBranchReAction);
    if (onChange) onChange();
}

void COutcomeBranches::onForm(int group)
{
    // The list is read directly because Exchange does not cover it. When ChosenForm yields no id,
    // the earlier one is kept.
    if (const auto id = ChosenForm(host.GetDlgItem(ids[static_cast<size_t>(group)].gotoList), document))
        gotoFormIds[static_cast<size_t>(group)] = *id;
    if (onChange) onChange();
}

void COutcomeBranches::OnIndication(int group)
{
    host.UpdateData(true);
    const BranchControls& each = ids[static_cast<size_t>(group)];
    const bool on = indicationOn[static_cast<size_t>(group)] != 0;
    host.GetDlgItem(each.selector).EnableWindow(on);
    // The selectors are told as well as the control, so both follow the same on or off state.
    selectors.SetOptionOn(each.selector, on);
}

void COutcomeBranches::OnMessage(int group)
{
    host.UpdateData(true);
    host.GetDlgItem(ids[static_cast<size_t>(group)].message).EnableWindow(messageOn[static_cast<size_t>(group)] != 0);
}

// Brings both groups in line with their values. Every rule reads the controls first, so calling
// this before they are filled would overwrite the working values.
void COutcomeBranches::RunAllRules()
{
    for (int group = 0; group < 2; ++group) {
        OnAction(group);
        OnIndication(group);
    }
    OnMessage(0);
    OnMessage(1);
}

void COutcomeBranches::ShowGroups(bool show)
{
    // Must be set before the OnAction calls below, which combine it with each group's mode.
    shown = show;
    // The label, form list, number and reserve display box are left out here because their
    // visibility also depends on the action; OnAction settles them.
    for (const BranchControls& each : ids)
        for (int id : {each.action, each.indicationOn, each.selector, each.selectorSetup, each.messageOn, each.message})
            host.GetDlgItem(id).ShowWindow(show);
    OnAction(0);
    OnAction(1);
}

void COutcomeBranches::WriteTo(CFormAction& action) const
{
    // A stored mode the list does not offer stays as it was.
    if (branchAction[0] >= 0) action.m_nThenMode = static_cast<DWORD>(branchAction[0]);
    if (branchAction[1] >= 0) action.m_nElseMode = static_cast<DWORD>(branchAction[1]);
    // Targets and numbers are written whatever the mode, so a form picked under Goto is still
    // stored after a switch to Continue.
    action.m_nThenForm = gotoFormIds[0];
    action.m_nElseForm = gotoFormIds[1];
    action.m_nThenAction = static_cast<DWORD>(reAction[0]);
    action.m_nElseAction = static_cast<DWORD>(reAction[1]);
    action.m_bThenReserveDisplay = reserveDisplay[0];
    action.m_bElseReserveDisplay = reserveDisplay[1];
    action.m_bThenIndication = indicationOn[0];
    action.m_bElseIndication = indicationOn[1];
    action.m_nThenIndicationId = indicationIds[0];
    action.m_nElseIndicationId = indicationIds[1];
    action.m_bThenMessage = messageOn[0];
    action.m_bElseMessage = messageOn[1];
    action.m_strThenMessage = message[0];
    action.m_strElseMessage = message[1];
}
