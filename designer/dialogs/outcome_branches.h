// The two outcome groups of the action dialogs that branch (pass and fail): what the form
// does next (Continue, Goto a form, Re-Action #), the indication and the message of each,
// edited on working values and written into an action when the host is confirmed.
#pragma once

#include "designer/dialogs/indication_selectors.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

#include <array>
#include <functional>
#include <vector>

// The controls of one outcome group: element 0 the pass branch, element 1 the fail branch.
struct BranchControls {
    int action, label, gotoList, reAction, reserveDisplay, indicationOn, selector, selectorSetup, messageOn, message;
};

class COutcomeBranches {
public:
    // gotoLabel and reActionLabel: the label's texts beside a Goto and a Re-Action # branch.
    COutcomeBranches(CDialog& host, const CDravikDoc& document, const std::array<BranchControls, 2>& ids,
                     const CFormAction& action, const char* gotoLabel = "Goto", const char* reActionLabel = "Action #");

    // The host binds these in its constructor.
    std::vector<CIndicationSelectors::Handler> Handlers();
    // Before the host's base OnInitDialog: the action lists' items and the Re-Action number
    // boxes that check themselves when left.
    void PrepareControls();
    // After it: the form lists and the indication selectors.
    void Open();
    // The host's DoDataExchange calls this.
    void Exchange(CDataExchange& dx);

    // The rules of a group; each reads the controls back first.
    void OnAction(int group);
    void OnIndication(int group);
    void OnMessage(int group);
    void RunAllRules();
    // Shows or hides every control of both groups (their frames and labels are the host's).
    void ShowGroups(bool show);

    // Runs after a group's action or form changes (a summary to rebuild).
    std::function<void()> onChange;

    // The eight pairs into the action; the project's indication list becomes the working one.
    void WriteTo(CFormAction& action) const;
    void WriteIndications(CDravikDoc& document) const { selectors.WriteBack(document); }
    const CIndicationSelectors& Selectors() const { return selectors; }

    std::array<int, 2> branchAction;
    std::array<int, 2> reAction;
    std::array<DWORD, 2> gotoFormIds;

private:
    void onForm(int group);

    CDialog& host;
    const CDravikDoc& document;
    std::array<BranchControls, 2> ids;
    const char* gotoLabel;
    const char* reActionLabel;
    CIndicationSelectors selectors;
    std::array<DWORD, 2> indicationIds;
    std::array<int, 2> reserveDisplay;
    std::array<int, 2> indicationOn;
    std::array<int, 2> messageOn;
    std::array<CString, 2> message;
    bool shown = true;
};
