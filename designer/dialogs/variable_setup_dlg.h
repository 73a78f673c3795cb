// CVariableSetupDlg: names and types one project variable. OK refuses a name that breaks
// the variable name rules within the caller's variable list.
#pragma once

#include "designer/project/data_objects.h"
#include "platform/ui/dialog.h"

#include <memory>
#include <vector>

inline constexpr int IDC_VARIABLE_NAME = 1028;
inline constexpr int IDC_VARIABLE_TYPE = 1211;

// Dialog 241 "Variable Setup".
class CVariableSetupDlg : public CDialog {
public:
    // variables: the list the variable belongs to (or will join), which its name must not
    // repeat.
    CVariableSetupDlg(CVariableItem& variable, const std::vector<std::unique_ptr<CVariableItem>>& variables,
                      QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    CVariableItem* m_pVariable;
    const std::vector<std::unique_ptr<CVariableItem>>* m_pVariables;
    CString m_strName;
    int m_nType;
};
