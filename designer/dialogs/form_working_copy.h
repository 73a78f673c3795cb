// CFormWorkingCopy: what the Form Setup dialog edits before the user confirms: copies of the
// form's 20 actions, the project's variables and convert tables, and which action is selected.
// The action setup dialogs the Form Setup dialog opens get this, not the dialog.
#pragma once

#include "designer/project/document.h"

#include <array>
#include <memory>
#include <vector>

class CFormWorkingCopy {
public:
    CFormWorkingCopy(const CForm& form, CDravikDoc& document);

    CDravikDoc& Document() const { return *document; }
    std::vector<std::unique_ptr<CVariableItem>>& Variables() { return variables; }
    const std::vector<std::unique_ptr<CVariableItem>>& Variables() const { return variables; }
    std::array<CConvertTable, kConvertTableSlots>& ConvertTables() { return convertTables; }
    std::array<CFormAction, kActionsPerForm>& Actions() { return actions; }
    const CFormAction& WorkingAction(int number) const { return actions[static_cast<size_t>(number - 1)]; }

    // 0 is the form's Setting, 1 to 20 an action.
    DWORD SelectedAction() const { return selectedAction; }
    void SelectAction(DWORD number) { selectedAction = number; }
    CFormAction& CurrentAction() { return actions[static_cast<size_t>(selectedAction - 1)]; }

    // An action dialog that replaced the project's indication list calls this: the project has
    // changed whatever the Form Setup dialog returns.
    void OnIndicationsReplaced();

    // On OK: the actions into the form, the variables and convert tables into the project.
    void WriteBack(CForm& form);
    void Discard();

private:
    CDravikDoc* document;
    std::array<CFormAction, kActionsPerForm> actions;
    std::vector<std::unique_ptr<CVariableItem>> variables;
    std::array<CConvertTable, kConvertTableSlots> convertTables;
    DWORD selectedAction = 0;
};
