// CDataVerifyDlg: the digit range a Data Verify action compares and what the form does when
// the data is identical or different, with a description of the whole check.
#pragma once

#include "designer/dialogs/outcome_branches.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

class CFormWorkingCopy;

inline constexpr int IDC_VERIFY_ALL = 3101;
inline constexpr int IDC_VERIFY_ASSIGNED = 3102;
inline constexpr int IDC_VERIFY_FROM = 1224;
inline constexpr int IDC_VERIFY_TO = 1225;
inline constexpr int IDC_VERIFY_DESCRIPTION = 1249;
// Data Identical (0) and Data Difference (1).
inline constexpr std::array<BranchControls, 2> kVerifyBranches{{
    {1220, 3001, 1221, 1257, 1404, 1352, 1398, 1399, 1402, 1353},
    {1222, 3002, 1223, 1258, 1405, 1358, 1400, 1401, 1371, 1359},
}};

// Dialog 202 "Data Verify".
class CDataVerifyDlg : public CDialog {
public:
    CDataVerifyDlg(const CFormAction& action, CFormWorkingCopy& working, QWidget* parent = nullptr);

    // What the caller takes on IDOK: the digit range and both branches.
    void WriteResults(CFormAction& action) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnRange();
    void OnDigits();
    void describe();

    const CFormAction* action;
    CFormWorkingCopy* working;
    COutcomeBranches branches;
    const CVariableItem* verified = nullptr;
    const CVariableItem* comparedVariable = nullptr;
    const CDataFile* comparedFile = nullptr;
    int range;
    DWORD fromDigit;
    DWORD toDigit;
    CString description;
    bool opened = false;
};
