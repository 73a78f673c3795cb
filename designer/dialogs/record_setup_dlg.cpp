// The Record Setup dialog: the data file's definition, five rows over its fields with a
// scroll bar, and the key checks of OK.
#include "designer/dialogs/record_setup_dlg.h"

#include "designer/dialogs/action_lists.h"
#include "designer/dialogs/action_dialog_messages.h"
#include "designer/dialogs/field_rows_scroll.h"
#include "designer/dialogs/form_working_copy.h"

namespace {

// Binds the fields of a record action's data file to variables and, for an Overwrite file, marks
// its key fields. The constructor copies both settings from the action into fieldVariables and
// keyFlags, which are indexed by 0-based field. Five rows show the part of them that starts at
// firstRow; the row handlers write into the arrays and showRows redraws from them after a scroll.
// OnOK tests the keys, then writes only the key flags to the action and leaves fieldVariables for
// the caller to fetch.
constexpr int kRows = 5;
constexpr int rowY(int row) { return 86 + 16 * row; }

// One row's four controls, with ids of base + r. The last line has no comma, so each use in the
// table supplies it. The check box and the list start disabled until OnInitDialog finds a field
// for the row.
#define QV_RECORD_ROW(r)                                                                                   \
    {IDC_RS_ROW_LABEL + (r), ControlKind::Static, 12, rowY(r) + 2, 24, 8},                                \
    {IDC_RS_ROW_KEY + (r), ControlKind::CheckBox, 54, rowY(r) + 1, 12, 10, "", CS_DISABLED},              \
    {IDC_RS_ROW_TITLE + (r), ControlKind::Edit, 92, rowY(r), 86, 12, "", CS_READONLY | CS_DISABLED},      \
    {IDC_RS_ROW_VARIABLE + (r), ControlKind::ComboBox, 184, rowY(r), 96, 100, "", CS_DISABLED}

constexpr DialogControl kRecordSetupControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 44, 8, "Caption:"},
    {IDC_RS_CAPTION, ControlKind::Edit, 54, 7, 90, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 152, 9, 44, 8, "Working for:"},
    {IDC_RS_WORKING_FOR, ControlKind::Edit, 198, 7, 94, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 7, 27, 44, 8, "File:"},
    {IDC_RS_FILE, ControlKind::Edit, 54, 25, 238, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 7, 45, 44, 8, "Field NO:"},
    {IDC_RS_FIELD_COUNT, ControlKind::Edit, 54, 43, 30, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 92, 45, 44, 8, "Field Align:"},
    {IDC_RS_FIELD_ALIGN, ControlKind::Edit, 138, 43, 40, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_RS_WRITE_MODE, ControlKind::Edit, 198, 43, 94, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 7, 70, 28, 8, "Field"},
    {IDC_STATIC, ControlKind::Static, 34, 70, 54, 8, "Overwrite key"},
    {IDC_STATIC, ControlKind::Static, 92, 70, 86, 8, "Field Title"},
    {IDC_STATIC, ControlKind::Static, 184, 70, 96, 8, "Record Variable"},
    QV_RECORD_ROW(0),
    QV_RECORD_ROW(1),
    QV_RECORD_ROW(2),
    QV_RECORD_ROW(3),
    QV_RECORD_ROW(4),
    {IDC_RS_SCROLL, ControlKind::Static, 284, rowY(0), 10, 76},
    {IDOK, ControlKind::DefPushButton, 92, 174, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 152, 174, 50, 14, "Cancel"},
};
#undef QV_RECORD_ROW
constexpr DialogTemplate kRecordSetupTemplate{207, "Record Setup", 300, 196, kRecordSetupControls};

}  // namespace

// The caller's action is kept by pointer because OnOK writes to it, so it must outlive the dialog,
// as must the data file and the working copy.
CRecordSetupDlg::CRecordSetupDlg(const CDataFile& dataFile, CFormAction& action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kRecordSetupTemplate, parent), fieldVariables(action.m_anRecordVariable), dataFile(&dataFile),
      action(&action), working(&working), keyFlags(action.m_abRecordKey)
{
    for (int row = 0; row < kRows; ++row) {
        OnClicked(IDC_RS_ROW_KEY + row, [this, row] { OnRowKey(row); });
        OnNotify(IDC_RS_ROW_VARIABLE + row, Notify::SelChange, [this, row] { OnRowVariable(row); });
    }
}

// OnOK indexes keyFlags and fieldVariables up to this count with no bound of its own, so it must
// not exceed kActionFields.
int CRecordSetupDlg::fieldCount() const { return FieldCount(*dataFile); }

BOOL CRecordSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDC_RS_CAPTION).SetWindowText(dataFile->m_strCaption);
    GetDlgItem(IDC_RS_WORKING_FOR).SetWindowText(dataFile->m_nWorkingFor == 1 ? "Lookup & Record" : "Record Only");
    GetDlgItem(IDC_RS_FILE).SetWindowText(dataFile->m_strPath);
    GetDlgItem(IDC_RS_WRITE_MODE).SetWindowText(overwrite() ? "Overwrite" : "Append");
    CString count;
    count.Format("%u", dataFile->m_nFieldCount);
    GetDlgItem(IDC_RS_FIELD_COUNT).SetWindowText(count);
    GetDlgItem(IDC_RS_FIELD_ALIGN).SetWindowText(dataFile->m_nFieldAlign == 1 ? "Right" : "Left");

    // The number of rows that have a field: three fields give 3, twelve give 5.
    const int count5 = std::min(kRows, fieldCount());
    for (int row = 0; row < kRows; ++row) {
        CDlgItem list = GetDlgItem(IDC_RS_ROW_VARIABLE + row);
        list.EnableWindow(row < count5);
        // A key can be ticked only where the row has a field and the file is an Overwrite file;
        // the variable list needs just the field.
        GetDlgItem(IDC_RS_ROW_KEY + row).EnableWindow(row < count5 && overwrite());
        // Item 0 is the choice of no variable, so each variable sits one item below its position.
        // showRows adds that 1 and OnRowVariable passes it as an offset; the three must agree.
        list.AddString(overwrite() ? "Reserve" : "Blank");
        for (const auto& variable : working->Variables()) list.AddString(variable->m_strName);
    }
    scrollBar = AttachFieldRowsScrollBar(*this, IDC_RS_SCROLL, kRows, fieldCount(), [this](int position) { OnScroll(position); });
    // Selects items in the lists, so it has to follow the loop that fills them.
    showRows();
    return TRUE;
}

void CRecordSetupDlg::showRows()
{
    for (int row = 0; row < kRows; ++row) {
        const size_t field = static_cast<size_t>(firstRow + row);  // 0-based
        // Stops at the end of the arrays, which matters for the rows beyond a short file's last
        // field.
        if (field >= kActionFields) break;
        CString number;
        number.Format("%d", static_cast<int>(field) + 1);
        GetDlgItem(IDC_RS_ROW_LABEL + row).SetWindowText(number);
        GetDlgItem(IDC_RS_ROW_KEY + row).SetCheck(keyFlags[field] ? 1 : 0);
        GetDlgItem(IDC_RS_ROW_TITLE + row).SetWindowText(dataFile->m_astrFieldTitle[field]);
        // Id 0 skips the search and gives position -1, which the next line turns into item 0. A
        // variable at position 2 selects item 3.
        const int position = fieldVariables[field] == 0 ? -1 : VariablePosition(working->Variables(), fieldVariables[field]);
        GetDlgItem(IDC_RS_ROW_VARIABLE + row).SetCurSel(position + 1);
    }
}

void CRecordSetupDlg::OnScroll(int position)
{
    // With 7 fields the last position is 2, which shows fields 3 to 7. With fewer than five the
    // inner max holds the upper limit at 0, so the window cannot move.
    firstRow = std::clamp(position, 0, std::max(0, fieldCount() - kRows));
    showRows();
}

void CRecordSetupDlg::OnRowKey(int row)
{
    const size_t field = static_cast<size_t>(firstRow + row);
    // The flag goes to the field now under the row, so it stays with that field when the rows
    // scroll.
    if (field < kActionFields) keyFlags[field] = GetDlgItem(IDC_RS_ROW_KEY + row).GetCheck() != 0;
}

void CRecordSetupDlg::OnRowVariable(int row)
{
    const size_t field = static_cast<size_t>(firstRow + row);
    const int item = GetDlgItem(IDC_RS_ROW_VARIABLE + row).GetCurSel();
    // With no selection the field keeps the variable it had.
    if (field >= kActionFields || item < 0) return;
    // The offset of 1 skips the "Reserve" or "Blank" item; when no variable comes back, the
    // binding is cleared to 0.
    const CVariableItem* variable = VariableAtItem(working->Variables(), item, 1);
    fieldVariables[field] = variable ? variable->m_nId : 0;
}

// Key flags count only where the user can change them: the file's own fields, in an
// Overwrite file. A flag left over from another file or mode must not block OK.
void CRecordSetupDlg::OnOK()
{
    bool anyKey = false;
    // An Append file skips both key checks, so it can be accepted with no key at all.
    if (overwrite()) {
        // Runs from 1 so that the message can name the field as the rows number it. The first key
        // field without a variable stops OK with the dialog still open.
        for (int field = 1; field <= fieldCount(); ++field) {
            if (!keyFlags[static_cast<size_t>(field - 1)]) continue;
            if (fieldVariables[static_cast<size_t>(field - 1)] == 0) {
                CString text;
                text.Format(dlg_msg::kRecordKeyWithoutVariableFormat, field);
                AfxMessageBox(text);
                return;
            }
            anyKey = true;
        }
        if (!anyKey) {
            AfxMessageBox(dlg_msg::kRecordNoKeyField);
            return;
        }
    }
    // Reached only after the checks, so a refused OK leaves the action's key flags as they were.
    action->m_abRecordKey = keyFlags;
    EndDialog(IDOK);
}
