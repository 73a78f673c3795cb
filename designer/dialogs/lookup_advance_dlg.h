// CLookupAdvanceDlg: a Lookup action's key fields and the variables each field is compared
// with or copied into, the variable of the found record's number, where the search starts,
// and what the form does when the record is found or not. New variables are made here.
#pragma once

#include "designer/dialogs/action_lists.h"
#include "designer/dialogs/outcome_branches.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

class CFormWorkingCopy;

inline constexpr int IDC_LA_RECORD_VARIABLE = 1374;
inline constexpr int IDC_LA_RECORD_VARIABLE_SETUP = 1377;
inline constexpr int IDC_LA_START = 1375;
inline constexpr int IDC_LA_DATA_FILE = 1279;
inline constexpr int IDC_LA_ROW_LABEL = 3001;     // + row 0 to 4
inline constexpr int IDC_LA_ROW_KEY = 1305;       // + row
inline constexpr int IDC_LA_ROW_FIELD = 1098;     // + row
inline constexpr int IDC_LA_ROW_VARIABLE = 1264;  // + row
inline constexpr int IDC_LA_SCROLL = 1287;
// Data Found (0) and Data Unfound (1).
inline constexpr std::array<BranchControls, 2> kLookupBranches{{
    {1310, 1285, 1281, 1282, 1404, 1352, 1398, 1399, 1402, 1353},
    {1311, 1291, 1292, 1293, 1405, 1358, 1400, 1401, 1371, 1359},
}};

// Dialog 200 "Lookup Advance Setup".
class CLookupAdvanceDlg : public CDialog {
public:
    CLookupAdvanceDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void showRows();
    void OnScroll(int position);
    void OnRowKey(int row);
    void OnRowVariable(int row);
    void OnRecordVariable();
    void OnRecordVariableSetup();
    // "New..." in a variable list: the new variable, entered into every list; none when the
    // user cancelled.
    std::optional<DWORD> newVariable();
    void renameVariableItems(int position, const CString& name);
    int fieldCount() const;

    CFormAction* action;
    CFormAction actionCopy;
    CFormWorkingCopy* working;
    const CDataFile* dataFile;
    WorkingVariables workingVariables;
    COutcomeBranches branches;
    int firstRow = 0;
    DWORD recordNoVariableId;
    int lookupStart;
    CString dataFileText;
};
