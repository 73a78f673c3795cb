// The Record field binding dialog: five rows over the data file's fields, a scroll bar,
// and the key field checks of OK.
#include "designer/dialogs/record_field_setup_dlg.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/field_rows_scroll.h"
#include "designer/dialogs/form_working_copy.h"

namespace {

// Edits a private copy of an action: which fields of a data file are keys and which variable each
// is bound to. Five rows of controls form a window over the fields, and firstRow maps row r to the
// 0-based field firstRow + r. The check box and list handlers store each change in the copy at
// once, so showRows can redraw the rows from it after a scroll without losing edits. OnOK tests
// the copy and closes; the caller's own action is never touched here.
constexpr int rowY(int row) { return 96 + 16 * row; }

// A row's controls are found as base id + row, so the five sets written out here must match
// kBindingRows. The scroll strip runs from rowY(0) = 96 for 76 units to 172, the bottom of the
// last row: rowY(4) + 12 = 160 + 12.
constexpr DialogControl kRecordFieldControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 44, 8, "Caption:"},
    {IDC_RF_CAPTION, ControlKind::Edit, 54, 7, 90, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 152, 9, 44, 8, "Working for:"},
    {IDC_RF_WORKING_FOR, ControlKind::Edit, 198, 7, 80, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 7, 27, 44, 8, "File:"},
    {IDC_RF_FILE, ControlKind::Edit, 54, 25, 224, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 7, 45, 44, 8, "Field NO:"},
    {IDC_RF_FIELD_COUNT, ControlKind::Edit, 54, 43, 30, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 92, 45, 44, 8, "Field Align:"},
    {IDC_RF_FIELD_ALIGN, ControlKind::Edit, 138, 43, 40, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_RF_WRITE_MODE, ControlKind::Edit, 198, 43, 80, 12, "", CS_READONLY | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 32, 80, 40, 8, "Key Field"},
    {IDC_STATIC, ControlKind::Static, 76, 80, 80, 8, "Field Title"},
    {IDC_STATIC, ControlKind::Static, 162, 80, 100, 8, "Variable"},
    {IDC_RF_ROW_LABEL + 0, ControlKind::Static, 7, rowY(0) + 2, 24, 8},
    {IDC_RF_ROW_KEY + 0, ControlKind::CheckBox, 40, rowY(0), 12, 10},
    {IDC_RF_ROW_TITLE + 0, ControlKind::Edit, 76, rowY(0), 80, 12, "", CS_READONLY},
    {IDC_RF_ROW_VARIABLE + 0, ControlKind::ComboBox, 162, rowY(0), 100, 100, "", CS_DISABLED},
    {IDC_RF_ROW_LABEL + 1, ControlKind::Static, 7, rowY(1) + 2, 24, 8},
    {IDC_RF_ROW_KEY + 1, ControlKind::CheckBox, 40, rowY(1), 12, 10},
    {IDC_RF_ROW_TITLE + 1, ControlKind::Edit, 76, rowY(1), 80, 12, "", CS_READONLY},
    {IDC_RF_ROW_VARIABLE + 1, ControlKind::ComboBox, 162, rowY(1), 100, 100, "", CS_DISABLED},
    {IDC_RF_ROW_LABEL + 2, ControlKind::Static, 7, rowY(2) + 2, 24, 8},
    {IDC_RF_ROW_KEY + 2, ControlKind::CheckBox, 40, rowY(2), 12, 10},
    {IDC_RF_ROW_TITLE + 2, ControlKind::Edit, 76, rowY(2), 80, 12, "", CS_READONLY},
    {IDC_RF_ROW_VARIABLE + 2, ControlKind::ComboBox, 162, rowY(2), 100, 100, "", CS_DISABLED},
    {IDC_RF_ROW_LABEL + 3, ControlKind::Static, 7, rowY(3) + 2, 24, 8},
    {IDC_RF_ROW_KEY + 3, ControlKind::CheckBox, 40, rowY(3), 12, 10},
    {IDC_RF_ROW_TITLE + 3, ControlKind::Edit, 76, rowY(3), 80, 12, "", CS_READONLY},
    {IDC_RF_ROW_VARIABLE + 3, ControlKind::ComboBox, 162, rowY(3), 100, 100, "", CS_DISABLED},
    {IDC_RF_ROW_LABEL + 4, ControlKind::Static, 7, rowY(4) + 2, 24, 8},
    {IDC_RF_ROW_KEY + 4, ControlKind::CheckBox, 40, rowY(4), 12, 10},
    {IDC_RF_ROW_TITLE + 4, ControlKind::Edit, 76, rowY(4), 80, 12, "", CS_READONLY},
    {IDC_RF_ROW_VARIABLE + 4, ControlKind::ComboBox, 162, rowY(4), 100, 100, "", CS_DISABLED},
    {IDC_RF_SCROLL, ControlKind::Static, 266, rowY(0), 10, 76},
    {IDOK, ControlKind::DefPushButton, 92, 184, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 148, 184, 50, 14, "Cancel"},
};
constexpr DialogTemplate kRecordFieldTemplate{217, "Setup", 286, 206, kRecordFieldControls};

// Values other than 0 and 1 share the last text, so there is a text for whatever number the data
// file holds.
const char* workingForText(DWORD workingFor)
{
    switch (workingFor) {
    case 0: return "Lookup Only";
    case 1: return "Lookup & Record";
    default: return "Record Only";
    }
}

}  // namespace

// The data file and the working copy are held by pointer and must outlive the dialog. The
// read-only texts are worked out once here and reach their boxes through DoDataExchange.
CRecordFieldSetupDlg::CRecordFieldSetupDlg(const CDataFile& dataFile, CFormAction action, CFormWorkingCopy& working,
                                           QWidget* parent)
    : CDialog(kRecordFieldTemplate, parent), action(std::move(action)), dataFile(&dataFile), working(&working),
      m_strCaption(dataFile.m_strCaption), m_strWorkingFor(workingForText(dataFile.m_nWorkingFor)),
      m_strFile(dataFile.m_strPath), m_strFieldAlign(dataFile.m_nFieldAlign == 0 ? "Left" : "Right"),
      m_strWriteMode(dataFile.m_nRecordFormat == 0 ? "Append" : "Overwrite")
{
    m_strFieldCount.Format("%u", dataFile.m_nFieldCount);
    for (int row = 0; row < kBindingRows; ++row) {
        // The row is captured by value, so each handler keeps its own number after the loop has
        // ended.
        OnClicked(IDC_RF_ROW_KEY + row, [this, row] { OnRowKey(row); });
        OnNotify(IDC_RF_ROW_VARIABLE + row, Notify::SelChange, [this, row] { OnRowVariable(row); });
    }
}

// The limit is applied while the count is still unsigned, so a huge stored count becomes
// kMaxFields instead of a negative int. OnOK relies on this bound when it indexes the field
// arrays.
int CRecordFieldSetupDlg::fieldCount() const { return static_cast<int>(std::min<DWORD>(dataFile->m_nFieldCount, kMaxFields)); }

BOOL CRecordFieldSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int count = fieldCount();
    m_pScrollBar = AttachFieldRowsScrollBar(*this, IDC_RF_SCROLL, kBindingRows, count,
                                            [this](int position) { OnScroll(position); });

    for (int row = 0; row < kBindingRows; ++row) {
        CDlgItem list = GetDlgItem(IDC_RF_ROW_VARIABLE + row);
        // With three fields rows 0 to 2 are enabled and rows 3 and 4 stay disabled. Scrolling
        // needs no update of this: with five or more fields the clamp in OnScroll keeps every row
        // on a field, and with fewer firstRow stays 0.
        list.EnableWindow(row + 1 <= count);
        // Item 0 stands for "no variable" and is stored as id 0, so variable i sits at item i + 1.
        // showRows and OnRowVariable both depend on that shift and on the list keeping the order
        // of insertion.
        list.AddString(dataFile->m_nRecordFormat == 1 ? "Reserve" : "Blank");
        for (const auto& variable : working->Variables()) list.AddString(variable->m_strName);
    }
    // Comes after the lists are filled, since a selection needs its item to exist.
    showRows();
    return TRUE;
}

void CRecordFieldSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_RF_CAPTION, m_strCaption);
    DDX_Text(dx, IDC_RF_WORKING_FOR, m_strWorkingFor);
    DDX_Text(dx, IDC_RF_FILE, m_strFile);
    DDX_Text(dx, IDC_RF_FIELD_COUNT, m_strFieldCount);
    DDX_Text(dx, IDC_RF_FIELD_ALIGN, m_strFieldAlign);
    DDX_Text(dx, IDC_RF_WRITE_MODE, m_strWriteMode);
    // m_anRowKey is indexed by visible row, not by field. showRows sets the boxes without it, so
    // it is current only straight after UpdateData(true).
    for (int row = 0; row < kBindingRows; ++row) DDX_Check(dx, IDC_RF_ROW_KEY + row, m_anRowKey[static_cast<size_t>(row)]);
}

void CRecordFieldSetupDlg::showRows()
{
    const auto& variables = working->Variables();
    for (int row = 0; row < kBindingRows; ++row) {
        const int field = firstRow + row;  // 0-based
        // Guards the field arrays, not the file's own count: rows past the last field still show a
        // number and whatever is stored for them.
        if (field >= kMaxFields) break;
        CString label;
        // The stored key field is 0-based and the label 1-based: a value of 2 marks the row
        // labelled "-> 3".
        if (static_cast<DWORD>(field) == dataFile->m_nKeyField) label.Format("-> %d", field + 1);
        else label.Format("%d", field + 1);
        GetDlgItem(IDC_RF_ROW_LABEL + row).SetWindowText(label);
        GetDlgItem(IDC_RF_ROW_TITLE + row).SetWindowText(dataFile->m_astrFieldTitle[static_cast<size_t>(field)]);
        GetDlgItem(IDC_RF_ROW_KEY + row).SetCheck(action.m_abFilterField[static_cast<size_t>(field)] ? 1 : 0);
        // Finds the list item from the stored id: the variable at index 2 gives item 3. Id 0 skips
        // the search, and an id that no variable has also ends at item 0, with the stored id left
        // as it is.
        int item = 0;
        const DWORD variableId = action.m_anFilterVariable[static_cast<size_t>(field)];
        for (size_t i = 0; variableId != 0 && i < variables.size(); ++i) {
            if (variables[i]->m_nId == variableId) {
                item = static_cast<int>(i) + 1;
                break;
            }
        }
        GetDlgItem(IDC_RF_ROW_VARIABLE + row).SetCurSel(item);
    }
}

void CRecordFieldSetupDlg::OnScroll(int position)
{
    // When fieldCount() is 8 the position runs from 0 to 3, and 3 shows fields 4 to 8. The inner
    // max keeps the upper limit at 0 for fewer than five fields; std::clamp must not get an upper
    // limit below the lower one.
    firstRow = std::clamp(position, 0, std::max(0, fieldCount() - kBindingRows));
    showRows();
}

void CRecordFieldSetupDlg::OnRowKey(int row)
{
    // Reads the boxes into m_anRowKey first; the line below would otherwise copy the state from
    // before the click.
    UpdateData(true);
    const int field = firstRow + row;
    if (field < kMaxFields) action.m_abFilterField[static_cast<size_t>(field)] = m_anRowKey[static_cast<size_t>(row)];
}

void CRecordFieldSetupDlg::OnRowVariable(int row)
{
    const int field = firstRow + row;
    const int item = GetDlgItem(IDC_RF_ROW_VARIABLE + row).GetCurSel();
    const auto& variables = working->Variables();
    // A negative item means that nothing is selected, and the binding is left alone. It must be
    // ruled out before the casts to size_t below.
    if (field >= kMaxFields || item < 0) return;
    // Stores the variable's id, not its place in the list. Item 0 clears the binding, and item 3
    // stores the id of variables[2].
    action.m_anFilterVariable[static_cast<size_t>(field)] =
        item == 0 || static_cast<size_t>(item) > variables.size() ? 0 : variables[static_cast<size_t>(item - 1)]->m_nId;
}

void CRecordFieldSetupDlg::OnOK()
{
    bool anyKey = false;
    // Counts from 1 because the number goes into the message as the user sees it. The first key
    // field without a variable ends the check and leaves the dialog open; a variable on a field
    // that is no key is not checked.
    for (int field = 1; field <= fieldCount(); ++field) {
        if (!action.m_abFilterField[static_cast<size_t>(field - 1)]) continue;
        if (action.m_anFilterVariable[static_cast<size_t>(field - 1)] == 0) {
            CString text;
            text.Format(dlg_msg::kKeyFieldWithoutVariableFormat, field);
            AfxMessageBox(text);
            return;
        }
        anyKey = true;
    }
    if (!anyKey) {
        AfxMessageBox(dlg_msg::kNoKeyField);
        return;
    }
    EndDialog(IDOK);
}
