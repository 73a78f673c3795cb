// The Variable table dialog: the usage table and Delete.
#include "designer/dialogs/variable_table_dlg.h"

#include "designer/dialogs/dialog_messages.h"

#include <QTreeWidget>

#include <algorithm>

namespace {

// Shows which forms use which variables and deletes the selected one. OnInitDialog makes one
// column for each Action or Option Menu form and one row for each variable, and asks
// IsVariableUsed about each cell; for an Action form the question goes on to actionUses, action by
// action. Table rows and m_VariableList are tied only by position, because OnDelete uses the
// selected row as an index into the list, so both must keep the same order.
constexpr DialogControl kVariableTableControls[] = {
    {IDC_VARIABLE_TABLE, ControlKind::ListControl, 7, 7, 306, 150},
    {IDC_VARIABLE_DELETE, ControlKind::PushButton, 7, 163, 50, 14, "Delete"},
    {IDOK, ControlKind::DefPushButton, 263, 163, 50, 14, "OK"},
};
constexpr DialogTemplate kVariableTableTemplate{158, "Variable table", 320, 184, kVariableTableControls};

constexpr int kColumnPixels = 70;

// Headings and cells are both filtered by this test; if they differed, the marks would stand under
// the wrong forms.
bool formHasColumn(const CForm& form) { return form.m_nKind == ActionForm || form.m_nKind == OptionMenuForm; }

template <size_t N>
bool anyOf(const std::array<DWORD, N>& references, int count, DWORD id)
{
    // Only the first count entries are searched. The clamp keeps the end inside the array: a count
    // of -1 searches nothing, and one above N searches all N.
    const auto end = references.begin() + std::clamp(count, 0, static_cast<int>(N));
    return std::find(references.begin(), end, id) != end;
}

}  // namespace

CVariableTableDlg::CVariableTableDlg(CDravikDoc& document, QWidget* parent)
    : CDialog(kVariableTableTemplate, parent), m_pDocument(&document)
{
    OnClicked(IDC_VARIABLE_DELETE, [this] { OnDelete(); });
}

BOOL CVariableTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDlgItem table = GetDlgItem(IDC_VARIABLE_TABLE);
    if (auto* list = qobject_cast<QTreeWidget*>(table.widget())) list->setSelectionMode(QAbstractItemView::SingleSelection);
    table.InsertColumn(0, "Variable", kColumnPixels);
    int column = 1;
    for (const auto& form : m_pDocument->m_FormList)
        if (formHasColumn(*form)) table.InsertColumn(column++, form->m_strName, kColumnPixels);
    for (const auto& variable : m_pDocument->m_VariableList) {
        // The row must equal the variable's index in the list, so a sorted table would make
        // OnDelete remove another variable.
        const int row = table.AddString(variable->m_strName);
        column = 1;
        for (const auto& form : m_pDocument->m_FormList) {
            if (!formHasColumn(*form)) continue;
            if (IsVariableUsed(variable.get(), form.get())) table.SetItemText(row, column, "O");
            // Advances for an unused variable too, which leaves that cell blank and keeps later
            // marks in place.
            ++column;
        }
    }
    return TRUE;
}

int CVariableTableDlg::boundFields(DWORD fileId) const
{
    // The count is cut to kMaxFields. Variable numbers kept in an action beyond the file's fields,
    // or for a file that is gone, therefore do not count as uses.
    for (const auto& file : m_pDocument->m_DataFileList)
        if (file->m_nId == fileId) return static_cast<int>(std::min<DWORD>(file->m_nFieldCount, kMaxFields));
    return 0;
}

// A stored variable number counts only while the setting beside it selects a variable: a Display
// action with source 1 may still hold a number in m_nDisplayVariable, but that is no use.
bool CVariableTableDlg::actionUses(const CFormAction& a, DWORD id) const
{
    switch (a.m_nKind) {
    case ActionDisplay: return a.m_nDisplaySource == 2 && a.m_nDisplayVariable == id;
    case ActionInput: return a.m_nInputVariable == id;
    case ActionLookup:
        return a.m_nLookupPosVariable == id || anyOf(a.m_anLookupVariable, boundFields(a.m_nLookupFile), id);
    case ActionOperand:
        // The kind that means a variable differs by position: 0 for the result and the first
        // operand, 1 for the second. Value Compare below follows the same pattern.
        return (a.m_nResultKind == 0 && a.m_nResultVariable == id) || (a.m_nOperand1Kind == 0 && a.m_nOperand1Variable == id) ||
               (a.m_nOperand2Kind == 1 && a.m_nOperand2Variable == id);
    case ActionDataVerify: return a.m_nVerifyVariable == id || (a.m_nVerifyKind == 1 && a.m_nVerifyVariable2 == id);
    case ActionRecord: return anyOf(a.m_anRecordVariable, boundFields(a.m_nRecordFile), id);
    case ActionOutput:
    case ActionImport: return a.m_nOutputSource == 0 && a.m_nOutputVariable == id;
    case ActionValueCompare:
        return (a.m_nValue1Kind == 0 && a.m_nValue1Variable == id) || (a.m_nValue2Kind == 1 && a.m_nValue2Variable == id);
    case ActionRFTagCalling:
        // A mode other than 0 looks at the key variable alone. Mode 0 looks through the tag list,
        // which may be null, and passes over items whose id source is 0.
        if (a.m_nTagCallMode != 0) return a.m_nTagKeyVariable == id;
        return a.m_pTagList && std::any_of(a.m_pTagList->begin(), a.m_pTagList->end(), [id](const CRFTagItem& item) {
                   return item.m_nIdSource != 0 && item.m_nVariable == id;
               });
    default: return false;
    }
}

int CVariableTableDlg::IsVariableUsed(const CVariableItem* variable, const CForm* form) const
{
    if (!variable || !form) return 0;
    const DWORD id = variable->m_nId;
    if (form->m_nKind == OptionMenuForm) return form->m_nOptionVariable == id ? 1 : 0;
    if (form->m_nKind != ActionForm) return 0;
    return std::any_of(form->m_Actions.begin(), form->m_Actions.end(),
                       [&](const CFormAction& action) { return actionUses(action, id); })
               ? 1
               : 0;
}

void CVariableTableDlg::OnDelete()
{
    CDlgItem table = GetDlgItem(IDC_VARIABLE_TABLE);
    const int row = table.GetCurSel();
    auto& variables = m_pDocument->m_VariableList;
    if (row < 0 || row >= static_cast<int>(variables.size())) return;
    if (AfxMessageBox(dlg_msg::kDeleteVariableQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // Clears every reference to the number (data file bindings and convert entries too) and
    // marks the project modified: the deletion cannot be cancelled with the dialog.
    m_pDocument->DeleteVariable(variables[static_cast<size_t>(row)]->m_nId);
    // Keeps the rows in step with the shortened list: once row 2 is deleted, the former row 3 is
    // at index 2 in both.
    table.DeleteString(row);
}
