// The Lookup Advance Setup dialog: the field rows with their scroll bar, the variable lists
// with "New...", and OK handing the action, variables and indications back.
#include "designer/dialogs/lookup_advance_dlg.h"

#include "designer/dialogs/action_dialog_messages.h"
#include "designer/dialogs/branch_group_layout.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/field_rows_scroll.h"
#include "designer/dialogs/form_working_copy.h"
#include "designer/dialogs/variable_setup_dlg.h"

namespace {

// Edits a Lookup action on copies: actionCopy for the fields, workingVariables for the variables
// and branches for the two outcomes. Five rows of controls act as a window onto the data file's
// fields; firstRow says which field is on top, showRows fills the rows from actionCopy, and the
// row handlers write each change straight back to it. The variable lists mirror workingVariables
// by position, so whatever adds or renames a variable has to update every list. OK checks the key
// fields, then hands over the action, the indications and the variables; Cancel drops the copies.
constexpr int kRows = 5;
// A variable's list item is its position in workingVariables plus this, so position 3 is item 5.
constexpr int kFirstVariableItem = 2;  // after "None" and "New..."
constexpr int rowY(int row) { return 74 + 16 * row; }

// Row controls start disabled, and OnInitDialog enables the key box and variable list of rows that
// have a field. The field box stays disabled because it only displays text.
#define QV_LOOKUP_ROW(r)                                                                               \
    {IDC_LA_ROW_LABEL + (r), ControlKind::Static, 10, rowY(r) + 2, 20, 8},                            \
    {IDC_LA_ROW_KEY + (r), ControlKind::CheckBox, 40, rowY(r) + 1, 12, 10, "", CS_DISABLED},          \
    {IDC_LA_ROW_FIELD + (r), ControlKind::Edit, 70, rowY(r), 110, 12, "", CS_DISABLED},               \
    {IDC_LA_ROW_VARIABLE + (r), ControlKind::ComboBox, 186, rowY(r), 100, 100, "", CS_DISABLED}

constexpr DialogControl kLookupAdvanceControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 90, 8, "Lookup record # save to:"},
    {IDC_LA_RECORD_VARIABLE, ControlKind::ComboBox, 100, 7, 90, 100},
    {IDC_LA_RECORD_VARIABLE_SETUP, ControlKind::PushButton, 194, 6, 24, 14, "..."},
    {IDC_STATIC, ControlKind::Static, 7, 27, 90, 8, "Lookup start:"},
    {IDC_LA_START, ControlKind::ComboBox, 100, 25, 90, 60},
    {IDC_STATIC, ControlKind::Static, 7, 45, 90, 8, "Data File:"},
    {IDC_LA_DATA_FILE, ControlKind::Edit, 100, 43, 90, 12, "", CS_READONLY},
    {IDC_STATIC, ControlKind::Static, 28, 62, 38, 8, "Key Field"},
    {IDC_STATIC, ControlKind::Static, 70, 62, 110, 8, "Field"},
    {IDC_STATIC, ControlKind::Static, 186, 62, 100, 8, "Lookup / Save Var."},
    QV_LOOKUP_ROW(0),
    QV_LOOKUP_ROW(1),
    QV_LOOKUP_ROW(2),
    QV_LOOKUP_ROW(3),
    QV_LOOKUP_ROW(4),
    {IDC_LA_SCROLL, ControlKind::Static, 290, rowY(0), 10, 76},
    QV_OUTCOME_GROUP(kLookupBranches[0], 7, 158, "Data Found", "Indication"),
    QV_OUTCOME_GROUP(kLookupBranches[1], 157, 158, "Data Unfound", "Indication"),
    {IDOK, ControlKind::DefPushButton, 100, 276, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 160, 276, 50, 14, "Cancel"},
};
#undef QV_LOOKUP_ROW
constexpr DialogTemplate kLookupAdvanceTemplate{200, "Lookup Advance Setup", 310, 298, kLookupAdvanceControls};

constexpr const char* kStarts[] = {"From Head", "Current Position"};

// The result points into the document's own list and is null when no file has the id, which the
// dialog treats as a file without fields.
const CDataFile* findFile(const CDravikDoc& document, DWORD id)
{
    for (const auto& file : document.m_DataFileList)
        if (file->m_nId == id) return file.get();
    return nullptr;
}

}  // namespace

// Inside the constructor, action is the parameter, not the pointer member. The row handlers
// capture row by value because they run long after the loop has ended.
CLookupAdvanceDlg::CLookupAdvanceDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kLookupAdvanceTemplate, parent), action(&action), actionCopy(action), working(&working),
      dataFile(findFile(working.Document(), action.m_nLookupFile)), workingVariables(CopyVariables(working.Variables())),
      branches(*this, working.Document(), kLookupBranches, action), recordNoVariableId(action.m_nLookupPosVariable),
      lookupStart(static_cast<int>(action.m_nLookupStart))
{
    if (dataFile) dataFileText = dataFile->m_strCaption;
    for (auto& handler : branches.Handlers()) OnNotify(handler.id, handler.code, handler.run);
    for (int row = 0; row < kRows; ++row) {
        OnClicked(IDC_LA_ROW_KEY + row, [this, row] { OnRowKey(row); });
        OnNotify(IDC_LA_ROW_VARIABLE + row, Notify::SelChange, [this, row] { OnRowVariable(row); });
    }
    OnNotify(IDC_LA_RECORD_VARIABLE, Notify::SelChange, [this] { OnRecordVariable(); });
    OnClicked(IDC_LA_RECORD_VARIABLE_SETUP, [this] { OnRecordVariableSetup(); });
}

// Returning 0 without a data file is what disables all rows, keeps firstRow at 0 and leaves OnOK
// no key fields to check.
int CLookupAdvanceDlg::fieldCount() const { return dataFile ? FieldCount(*dataFile) : 0; }

BOOL CLookupAdvanceDlg::OnInitDialog()
{
    // The start list must have its entries before the base call, because the data exchange selects
    // one of them by index.
    for (const char* text : kStarts) GetDlgItem(IDC_LA_START).AddString(text);
    branches.PrepareControls();
    CDialog::OnInitDialog();
    // The data file went away since the action was set up: no rows to bind.
    if (!dataFile) AfxMessageBox(dlg_msg::kDataFileInvalid);
    AttachFieldRowsScrollBar(*this, IDC_LA_SCROLL, kRows, fieldCount(), [this](int position) { OnScroll(position); });
    for (int row = 0; row < kRows; ++row) {
        const bool inFile = row < fieldCount();
        GetDlgItem(IDC_LA_ROW_KEY + row).EnableWindow(inFile);
        GetDlgItem(IDC_LA_ROW_VARIABLE + row).EnableWindow(inFile);
    }
    // The extra round, with id one past the last row's list, stands for the record number list,
    // whose own id lies elsewhere. renameVariableItems walks the lists the same way.
    for (int id = IDC_LA_ROW_VARIABLE; id < IDC_LA_ROW_VARIABLE + kRows + 1; ++id) {
        CDlgItem list = GetDlgItem(id == IDC_LA_ROW_VARIABLE + kRows ? IDC_LA_RECORD_VARIABLE : id);
        list.AddString(kNoneListItem);
        list.AddString(kNewListItem);
        FillVariables(list, workingVariables, 0);
    }
    // Id 0 and an id whose variable no longer exists both end as -1 and so select "None".
    const int position = recordNoVariableId == 0 ? -1 : VariablePosition(workingVariables, recordNoVariableId);
    GetDlgItem(IDC_LA_RECORD_VARIABLE).SetCurSel(position < 0 ? 0 : position + kFirstVariableItem);
    branches.Open();
    // Run by hand to set the "..." button for the initial selection. Item 1 cannot be selected at
    // this point, so no new variable is asked for.
    OnRecordVariable();
    branches.RunAllRules();
    showRows();
    return TRUE;
}

// Only the start, the file caption and the branches are exchanged. The rows and the record
// variable are kept up to date by their handlers, as the same row controls serve different fields
// in turn.
void CLookupAdvanceDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, IDC_LA_START, lookupStart);
    DDX_Text(dx, IDC_LA_DATA_FILE, dataFileText);
    branches.Exchange(dx);
}

void CLookupAdvanceDlg::showRows()
{
    for (int row = 0; row < kRows; ++row) {
        // Fields count from 1 and the action's arrays from 0: with firstRow 3, row 4 shows field
        // 8, stored at index 7.
        const int field = firstRow + row + 1;
        CString label;
        label.Format("%d.", field);
        GetDlgItem(IDC_LA_ROW_LABEL + row).SetWindowText(label);
        GetDlgItem(IDC_LA_ROW_FIELD + row).SetWindowText(dataFile ? FieldItemText(*dataFile, field) : CString());
        const size_t index = static_cast<size_t>(field - 1);
        if (index >= kActionFields) continue;
        GetDlgItem(IDC_LA_ROW_KEY + row).SetCheck(actionCopy.m_abLookupKey[index] ? 1 : 0);
        const DWORD id = actionCopy.m_anLookupVariable[index];
        const int position = id == 0 ? -1 : VariablePosition(workingVariables, id);
        GetDlgItem(IDC_LA_ROW_VARIABLE + row).SetCurSel(position < 0 ? 0 : position + kFirstVariableItem);
    }
}

void CLookupAdvanceDlg::OnScroll(int position)
{
    // With 8 fields firstRow runs from 0 to 3, so the last position shows fields 4 to 8; with 5 or
    // fewer it stays 0. A row that has a field therefore keeps one at every position, and enabling
    // the rows once in OnInitDialog is enough.
    firstRow = std::clamp(position, 0, std::max(0, fieldCount() - kRows));
    showRows();
}

void CLookupAdvanceDlg::OnRowKey(int row)
{
    const size_t index = static_cast<size_t>(firstRow + row);
    if (index < kActionFields) actionCopy.m_abLookupKey[index] = GetDlgItem(IDC_LA_ROW_KEY + row).GetCheck() != 0;
}

void CLookupAdvanceDlg::OnRowVariable(int row)
{
    const size_t index = static_cast<size_t>(firstRow + row);
    CDlgItem list = GetDlgItem(IDC_LA_ROW_VARIABLE + row);
    const int item = list.GetCurSel();
    if (index >= kActionFields || item < 0) return;
    DWORD& stored = actionCopy.m_anLookupVariable[index];
    if (item == 1) {
        // newVariable leaves this list standing on "New...", so the result has to be selected
        // here: the new variable, or "None" with id 0 after a cancel.
        const auto id = newVariable();
        stored = id.value_or(0);
        if (!id) list.SetCurSel(0);
        else list.SetCurSel(VariablePosition(workingVariables, *id) + kFirstVariableItem);
        return;
    }
    const CVariableItem* variable = VariableAtItem(workingVariables, item, kFirstVariableItem);
    stored = variable ? variable->m_nId : 0;
}

void CLookupAdvanceDlg::OnRecordVariable()
{
    CDlgItem list = GetDlgItem(IDC_LA_RECORD_VARIABLE);
    const int item = list.GetCurSel();
    if (item == 1) {
        const auto id = newVariable();
        recordNoVariableId = id.value_or(0);
        // A cancel clears the selection altogether, which also disables the "..." button below.
        list.SetCurSel(id ? VariablePosition(workingVariables, *id) + kFirstVariableItem : -1);
    } else {
        const CVariableItem* variable = VariableAtItem(workingVariables, item, kFirstVariableItem);
        recordNoVariableId = variable ? variable->m_nId : 0;
    }
    GetDlgItem(IDC_LA_RECORD_VARIABLE_SETUP).EnableWindow(list.GetCurSel() >= kFirstVariableItem);
}

// Lists and workingVariables must grow at the same place, or items would stand for the wrong
// variables. An insertion moves later items down, so a selection at or after it moves too: for a
// new item 4, a list showing 5 goes to 6 and one showing 3 stays.
std::optional<DWORD> CLookupAdvanceDlg::newVariable()
{
    const auto position = AddNewVariable(workingVariables);
    if (!position) return std::nullopt;
    const CVariableItem& added = *workingVariables[*position];
    const int item = static_cast<int>(*position) + kFirstVariableItem;
    for (int row = 0; row < kRows; ++row) {
        CDlgItem list = GetDlgItem(IDC_LA_ROW_VARIABLE + row);
        const int shown = list.GetCurSel();
        list.InsertString(item, added.m_strName);
        list.SetCurSel(shown >= item ? shown + 1 : shown);
    }
    CDlgItem records = GetDlgItem(IDC_LA_RECORD_VARIABLE);
    const int shown = records.GetCurSel();
    records.InsertString(item, added.m_strName);
    records.SetCurSel(shown >= item ? shown + 1 : shown);
    return added.m_nId;
}

void CLookupAdvanceDlg::renameVariableItems(int position, const CString& name)
{
    const int item = position + kFirstVariableItem;
    for (int id = IDC_LA_ROW_VARIABLE; id <= IDC_LA_ROW_VARIABLE + kRows; ++id) {
        CDlgItem list = GetDlgItem(id == IDC_LA_ROW_VARIABLE + kRows ? IDC_LA_RECORD_VARIABLE : id);
        // The selection is read before the item is deleted and set again afterwards, as the
        // deletion may disturb it when that item is the one shown.
        const int shown = list.GetCurSel();
        list.DeleteString(item);
        list.InsertString(item, name);
        list.SetCurSel(shown);
    }
}

void CLookupAdvanceDlg::OnRecordVariableSetup()
{
    const int position = VariablePosition(workingVariables, recordNoVariableId);
    if (position < 0) return;
    CVariableItem& variable = *workingVariables[static_cast<size_t>(position)];
    // The setup dialog edits the variable inside workingVariables, so the change reaches the
    // form's working copy only when this dialog is confirmed too.
    if (CVariableSetupDlg(variable, workingVariables).DoModal() != IDOK) return;
    renameVariableItems(position, variable.m_strName);
    GetDlgItem(IDC_LA_RECORD_VARIABLE).SetCurSel(position + kFirstVariableItem);
    showRows();
}

void CLookupAdvanceDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // Goes through all the file's fields, including those scrolled out of view, and stops at the
    // first key field without a variable. Nothing has been handed back yet, so the user can
    // correct it or still cancel.
    for (int field = 1; field <= fieldCount(); ++field) {
        const size_t index = static_cast<size_t>(field - 1);
        if (actionCopy.m_abLookupKey[index] && actionCopy.m_anLookupVariable[index] == 0) {
            CString text;
            text.Format(dlg_msg::kKeyFieldWithoutVariableFormat, field);
            AfxMessageBox(text);
            return;
        }
    }
    actionCopy.m_nLookupPosVariable = recordNoVariableId;
    // A negative index means that no start is selected; the action then keeps its stored start.
    if (lookupStart >= 0) actionCopy.m_nLookupStart = static_cast<DWORD>(lookupStart);
    branches.WriteTo(actionCopy);
    *action = actionCopy;
    // OnIndicationsReplaced follows the write so that the working copy reacts to the new
    // indications. The variables go back as well, since the action may now hold ids of variables
    // created in this dialog.
    branches.WriteIndications(working->Document());
    working->OnIndicationsReplaced();
    ReplaceVariables(working->Variables(), workingVariables);
    EndDialog(IDOK);
}
