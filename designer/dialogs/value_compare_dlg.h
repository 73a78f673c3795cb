// CValueCompareDlg: the two values a Value Compare action compares, the operator, and what
// the form does when the comparison is true or false, with a summary of the whole.
#pragma once

#include "designer/dialogs/outcome_branches.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

class CFormWorkingCopy;

inline constexpr int IDC_VC_TYPE1 = 1336;
inline constexpr int IDC_VC_LABEL1 = 1338;
inline constexpr int IDC_VC_LIST1 = 1337;
inline constexpr int IDC_VC_FIELD_LABEL1 = 1339;
inline constexpr int IDC_VC_FIELD1 = 1360;
inline constexpr int IDC_VC_OPERATOR = 1341;
inline constexpr int IDC_VC_TYPE2 = 1344;
inline constexpr int IDC_VC_LABEL2 = 1342;
inline constexpr int IDC_VC_CONSTANT = 1345;
inline constexpr int IDC_VC_LIST2 = 1346;
inline constexpr int IDC_VC_FIELD_LABEL2 = 1343;
inline constexpr int IDC_VC_FIELD2 = 1347;
inline constexpr int IDC_VC_SUMMARY = 1362;
// Compare TRUE (0) and Compare FALSE (1).
inline constexpr std::array<BranchControls, 2> kCompareBranches{{
    {1361, 1349, 1350, 1351, 1404, 1352, 1398, 1399, 1402, 1353},
    {1354, 1355, 1357, 1356, 1405, 1358, 1400, 1401, 1371, 1359},
}};

// Dialog 227 "Value Compare".
class CValueCompareDlg : public CDialog {
public:
    CValueCompareDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent = nullptr);

    // Lines ended by CR LF.
    const CString& Summary() const { return summary; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    // One compared value: its type list, label, variable or file list and field list.
    struct Value {
        int typeId, labelId, listId, fieldLabelId, fieldId;
        int type;
        DWORD variableId, fileId, field;
    };
    void OnType(Value& value);
    void OnList(Value& value);
    void OnField(Value& value);
    int lookupType(const Value& value) const { return &value == &value1 ? 1 : 2; }
    CString valueText(const Value& value, const char* trailer) const;
    CString branchText(int group) const;
    void rebuildSummary();

    CFormAction* action;
    CFormWorkingCopy* working;
    COutcomeBranches branches;
    Value value1;
    Value value2;
    int compareOperator;
    CString constant;
    CString summary;
    bool opened = false;
};
