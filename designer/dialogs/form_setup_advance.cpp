// The Form Setup dialog's Advance (or Setup) button and the Rodu Duvor "..." button: which
// setup dialog opens for the selected action and what comes back from it.
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_setup_dlg.h"
#include "designer/dialogs/field_input_setup_dlg.h"
#include "designer/dialogs/input_setup_dlg.h"

namespace {

constexpr const char* kLookupAdvanceSetup = "Lookup Advance Setup";
constexpr const char* kOperandSetup = "Operand setup";
constexpr const char* kDataVerify = "Data Verify";
constexpr const char* kRecordSetup = "Record Setup";
constexpr const char* kConvertData = "Convert Data";
constexpr const char* kValueCompare = "Value Compare";
constexpr const char* kRfTagCallingSetup = "RF Tag Calling Setup";
constexpr const char* kImport = "Import";
constexpr const char* kInputDataMagicSetup = "Input Rodu Duvor Setup";

}  // namespace

void CFormSetupDlg::showDialogMissing(const char* dialogName)
{
    CString text;
    text.Format(dlg_msg::kActionDialogNotAvailableFormat, dialogName);
    AfxMessageBox(text, MB_ICONINFORMATION);
}

// The Input Setup dialog on an independent copy of the action: edited takes the confirmed
// copy, the variable its name and type.
int CFormSetupDlg::runInputSetup(CFormAction& edited, CVariableItem& variable)
{
    CInputSetupDlg dialog(edited, variable, *this);
    const int result = dialog.DoModal();
    if (result == IDOK) edited = dialog.action;
    return result;
}

void CFormSetupDlg::OnAdvance()
{
    if (selectedAction == 0) return;
    CFormAction& current = action();
    switch (current.m_nKind) {
    case ActionInput:
        if (current.m_nInputTarget == 0) {
            CVariableItem* variable = findVariable(current.m_nInputVariable);
            if (!variable) return;
            CFormAction edited = current;
            if (runInputSetup(edited, *variable) != IDOK) return;
            current = edited;
            CDlgItem list = GetDlgItem(IDC_ROW_LIST + 6);
            const int item = list.GetCurSel();
            if (item > 0) {
                list.DeleteString(item);
                list.InsertString(item, variable->m_strName);
                list.SetCurSel(item);
            }
        } else {
            // The dialog writes into the working action itself.
            CFieldInputSetupDlg(current, *this).DoModal();
        }
        break;
    case ActionLookup: showDialogMissing(kLookupAdvanceSetup); break;
    case ActionOperand: showDialogMissing(kOperandSetup); break;
    case ActionDataVerify: showDialogMissing(kDataVerify); break;
    case ActionRecord:
        if (!findDataFile(current.m_nRecordFile)) {
            AfxMessageBox(dlg_msg::kRecordFileInvalid);
            return;
        }
        showDialogMissing(kRecordSetup);
        break;
    case ActionOutput: showDialogMissing(kConvertData); break;
    case ActionValueCompare: showDialogMissing(kValueCompare); break;
    case ActionRFTagCalling: showDialogMissing(kRfTagCallingSetup); break;
    case ActionImport: showDialogMissing(kImport); break;
    default: break;
    }
}

void CFormSetupDlg::OnDataMagicSetup()
{
    if (selectedAction == 0) return;
    showDialogMissing(kInputDataMagicSetup);
}
