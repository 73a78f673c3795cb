// CVariableTableDlg: every project variable against the Action and Option Menu forms that
// use it, and deleting a variable with every reference to it.
#pragma once

#include "designer/project/document.h"
#include "platform/ui/dialog.h"

inline constexpr int IDC_VARIABLE_TABLE = 1600;
inline constexpr int IDC_VARIABLE_DELETE = 1108;

// Dialog 158 "Variable table". Deletions take effect at once.
class CVariableTableDlg : public CDialog {
public:
    explicit CVariableTableDlg(CDravikDoc& document, QWidget* parent = nullptr);

    // 1 when the form uses the variable where its settings make the reference count.
    int IsVariableUsed(const CVariableItem* variable, const CForm* form) const;

protected:
    BOOL OnInitDialog() override;

private:
    void OnDelete();
    // Fields of the data file numbered fileId that an action binds (0 without that file).
    int boundFields(DWORD fileId) const;
    bool actionUses(const CFormAction& action, DWORD id) const;

    CDravikDoc* m_pDocument;
};
