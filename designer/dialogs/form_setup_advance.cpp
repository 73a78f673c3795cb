// The Form Setup dialog's Advance (or Setup) button and the Rodu Duvor "..." button: which
// setup dialog opens for the selected action and what comes back from it.
#include "designer/dialogs/convert_data_dlg.h"
#include "designer/dialogs/data_verify_dlg.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/field_input_setup_dlg.h"
#include "designer/dialogs/form_setup_dlg.h"
#include "designer/dialogs/import_dlg.h"
#include "designer/dialogs/input_data_magic_dlg.h"
#include "designer/dialogs/input_setup_dlg.h"
#include "designer/dialogs/lookup_advance_dlg.h"
#include "designer/dialogs/operand_setup_dlg.h"
#include "designer/dialogs/record_setup_dlg.h"
#include "designer/dialogs/rf_tag_calling_dlg.h"
#include "designer/dialogs/value_compare_dlg.h"

// The Input Setup dialog on an independent copy of the action: edited takes the confirmed
// copy, the variable its name and type.
int CFormSetupDlg::runInputSetup(CFormAction& edited, CVariableItem& variable)
{
    CInputSetupDlg dialog(edited, variable, working);
    const int result = dialog.DoModal();
    if (result == IDOK) edited = dialog.action;
    return result;
}

void CFormSetupDlg::OnAdvance()
{
    if (SelectedAction() == 0) return;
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
            CFieldInputSetupDlg(current, working).DoModal();
        }
        break;
    // These dialogs write into the working action themselves when confirmed.
    case ActionLookup: CLookupAdvanceDlg(current, working).DoModal(); break;
    case ActionOperand: COperandSetupDlg(current, working).DoModal(); break;
    case ActionValueCompare: CValueCompareDlg(current, working).DoModal(); break;
    case ActionRFTagCalling: CRFTagCallingSetupDlg(current, working).DoModal(); break;
    case ActionImport: CImportDlg(current, working).DoModal(); break;
    case ActionDataVerify: {
        CDataVerifyDlg dialog(current, working);
        if (dialog.DoModal() == IDOK) dialog.WriteResults(current);
        break;
    }
    case ActionRecord: {
        const CDataFile* file = findDataFile(current.m_nRecordFile);
        if (!file) {
            AfxMessageBox(dlg_msg::kRecordFileInvalid);
            return;
        }
        CRecordSetupDlg dialog(*file, current, working);
        if (dialog.DoModal() == IDOK) current.m_anRecordVariable = dialog.fieldVariables;
        break;
    }
    case ActionOutput: {
        CConvertDataDlg dialog(current, working);
        if (dialog.DoModal() != IDOK) break;
        current.m_bConvert = dialog.convertOn;
        current.m_nConvertTable = dialog.tableId;
        break;
    }
    default: break;
    }
}

void CFormSetupDlg::OnDataMagicSetup()
{
    if (SelectedAction() == 0) return;
    CInputDataMagicDlg(action(), *document).DoModal();
}
