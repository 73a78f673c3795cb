// CRFTagCallingSetupDlg: an RF Tag Calling action: the tags called, either listed (fixed
// IDs or variables holding them) or found in a reference data file by a variable's value
// with its Valid data and Invalid data branches, and the beep pattern each call hands over.
#pragma once

#include "designer/dialogs/outcome_branches.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

#include <array>
#include <vector>

class CFormWorkingCopy;

inline constexpr int IDC_RF_TAG_CALL = 1211;
inline constexpr int IDC_RF_ID_FORMAT = 1469;
inline constexpr int IDC_RF_ROW3_LABEL = 3001;
inline constexpr int IDC_RF_SOURCE = 1490;
inline constexpr int IDC_RF_ROW4_LABEL = 3002;
inline constexpr int IDC_RF_PREFIX = 1470;
inline constexpr int IDC_RF_PARTIAL = 1436;
inline constexpr int IDC_RF_FULL = 1473;
inline constexpr int IDC_RF_HINT = 1474;
inline constexpr int IDC_RF_VARIABLE = 1443;
inline constexpr int IDC_RF_DATA_FILE = 1393;
inline constexpr int IDC_RF_SEARCH_LABEL = 3003;
inline constexpr int IDC_RF_SEARCH_FIELD = 1444;
inline constexpr int IDC_RF_ID_LABEL = 3004;
inline constexpr int IDC_RF_ID_FIELD = 1445;
inline constexpr int IDC_RF_MULTI_TAG = 1491;
inline constexpr int IDC_RF_PARTIAL_PICTURE = 1467;
inline constexpr int IDC_RF_FULL_PICTURE = 1468;
inline constexpr int IDC_RF_ADD = 1105;
inline constexpr int IDC_RF_REMOVE = 1171;
inline constexpr int IDC_RF_TAGS = 1488;
inline constexpr int IDC_RF_BEEP1 = 1446;  // then Beep 2, Beep 3, Stop, Loop
inline constexpr int IDC_RF_VALID_FRAME = 3005;
inline constexpr int IDC_RF_VALID_ACTION_LABEL = 3006;
inline constexpr int IDC_RF_INVALID_FRAME = 3007;
inline constexpr int IDC_RF_INVALID_ACTION_LABEL = 3008;
// Valid data (0) and Invalid data (1).
inline constexpr std::array<BranchControls, 2> kRfTagBranches{{
    {1453, 1454, 1456, 1455, 1404, 1457, 1458, 1459, 1460, 1461},
    {1212, 1463, 1465, 1464, 1405, 1437, 1438, 1439, 1440, 1442},
}};

// Dialog 275 "RF Tag Calling Setup".
class CRFTagCallingSetupDlg : public CDialog {
public:
    CRFTagCallingSetupDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent = nullptr);

    const std::vector<CRFTagItem>& WorkingTags() const { return workingTags; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnTagCall();
    void layout();
    void OnDataFile();
    void OnSearchField();
    void OnIdField();
    void OnAdd();
    void OnRemove();
    void refreshList();
    const CVariableItem* chosenVariable() const;
    bool assignTag() const { return callMode == 0; }

    CFormAction* action;
    CFormWorkingCopy* working;
    const CDataFile* refFile = nullptr;
    COutcomeBranches branches;
    int callMode;
    int idFormat;
    int idSource = 0;
    CString partialText = "000000";
    CString fullText;
    DWORD searchField;
    DWORD idField;
    int multiTag;
    std::array<int, 5> beeps;  // Beep 1 to 3, Stop, Loop as list indexes
    std::vector<CRFTagItem> workingTags;
    std::vector<size_t> rowTags;  // the working tag each row of the list shows
};
