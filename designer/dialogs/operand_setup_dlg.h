// COperandSetupDlg: an Operand action's step, result = operand 1 operator operand 2, where
// each side is a variable or a lookup file's field and operand 2 may be a constant. New
// result variables are made and named here, on a copy of the Form Setup dialog's variables.
#pragma once

#include "designer/dialogs/action_lists.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

class CFormWorkingCopy;

inline constexpr int IDC_OP_RESULT_TYPE = 1315;
inline constexpr int IDC_OP_RESULT_LABEL = 1316;
inline constexpr int IDC_OP_RESULT_LIST = 1317;
inline constexpr int IDC_OP_RESULT_FIELD_LABEL = 1318;
inline constexpr int IDC_OP_RESULT_FIELD = 1320;
inline constexpr int IDC_OP_RESULT_SETUP = 1332;
inline constexpr int IDC_OP1_TYPE = 1319;
inline constexpr int IDC_OP1_LABEL = 1321;
inline constexpr int IDC_OP1_LIST = 1322;
inline constexpr int IDC_OP1_FIELD_LABEL = 1323;
inline constexpr int IDC_OP1_FIELD = 1324;
inline constexpr int IDC_OP_OPERATOR = 1325;
inline constexpr int IDC_OP2_TYPE = 1326;
inline constexpr int IDC_OP2_LABEL = 1327;
inline constexpr int IDC_OP2_CONSTANT = 1331;
inline constexpr int IDC_OP2_LIST = 1328;
inline constexpr int IDC_OP2_FIELD_LABEL = 1329;
inline constexpr int IDC_OP2_FIELD = 1330;
inline constexpr int IDC_OP_FORMULA = 1249;

// Dialog 225 "Setup".
class COperandSetupDlg : public CDialog {
public:
    COperandSetupDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent = nullptr);

    const CString& Formula() const { return formula; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    // One side of the step: its type list, label, variable or file list and field list.
    struct Side {
        int typeId, labelId, listId, fieldLabelId, fieldId;
        int lookupType;        // the type index of Lookup Field
        int firstVariableItem; // 1 where "New..." comes first
        int type;
        DWORD variableId, fileId, field;
    };
    void OnType(Side& side);
    void OnList(Side& side);
    void OnField(Side& side);
    void OnResultSetup();
    void newResultVariable();
    CString sideText(const Side& side) const;
    void rebuildFormula();

    CFormAction* action;
    CFormWorkingCopy* working;
    WorkingVariables workingVariables;
    Side result;
    Side operand1;
    Side operand2;
    int operatorIndex;
    CString constant;
    CString formula;
    bool opened = false;
};
