// CConvertEntryDlg: one entry of a convert table, a key word and the variable it fills.
#pragma once

#include "designer/project/data_objects.h"
#include "platform/ui/dialog.h"

#include <memory>
#include <vector>

inline constexpr int IDC_ENTRY_KEY = 1154;
inline constexpr int IDC_ENTRY_VARIABLE = 1156;

using VariableList = std::vector<std::unique_ptr<CVariableItem>>;

// Dialog 153 "Convert Data". Neither field is checked.
class CConvertEntryDlg : public CDialog {
public:
    CConvertEntryDlg(CConvertEntry& entry, const VariableList& variables, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    CConvertEntry* m_pEntry;
    const VariableList* m_pVariables;
    CString m_strKey;
};
