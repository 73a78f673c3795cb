// CFieldInputSetupDlg: an Input action into a data file field: its initial value, whether
// the input is looked up, and for Data Found and Data Unfound what the form does next, the
// indication and the message. Works on the Form Setup dialog's working action itself.
#pragma once

#include "designer/dialogs/indication_selectors.h"
#include "designer/dialogs/outcome_branches.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

#include <array>

class CFormWorkingCopy;

inline constexpr int IDC_FIELD_INPUT_FILE = 1279;
inline constexpr int IDC_FIELD_INPUT_FIELD = 1364;
inline constexpr int IDC_INPUT_AND_LOOKUP = 1363;
// 1304 and 1296 are the Initial summary and its "..." button, as in the Input Setup dialog.

// The controls of the outcome groups Data Found (0) and Data Unfound (1).
inline constexpr std::array<BranchControls, 2> kBranchControls{{
    {1310, 1285, 1281, 1282, 1404, 1352, 1398, 1399, 1402, 1353},
    {1311, 1291, 1292, 1293, 1405, 1358, 1400, 1401, 1371, 1359},
}};

class CFieldInputSetupDlg : public CDialog {
public:
    CFieldInputSetupDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent = nullptr);

    const CString& InitialSummary() const { return initialSummary; }
    void UpdateInitialSummary();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnInputAndLookup();
    void OnBranchAction(int group);
    void OnIndication(int group);
    void OnMessage(int group);
    void OnInitialSetup();
    DWORD chosenForm(int listId) const;

    CFormAction* action;
    CFormWorkingCopy* working;
    const CDataFile* dataFile;
    CIndicationSelectors selectors;
    std::array<DWORD, 2> indicationIds;
    CString dataFileText;
    CString fieldText;
    CString initialSummary;
    int inputAndLookup;
    std::array<int, 2> branchAction;
    std::array<int, 2> reAction;
    std::array<int, 2> reserveDisplay;
    std::array<int, 2> indicationOn;
    std::array<int, 2> messageOn;
    std::array<CString, 2> message;
};
