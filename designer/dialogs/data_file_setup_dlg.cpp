// The Data File Setup dialog: its controls, the five field rows over the fields, the file
// field and the checks of OK.
#include "designer/dialogs/data_file_setup_dlg.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/field_rows_scroll.h"
#include "designer/dialogs/form_setup_text.h"
#include "designer/dialogs/terminal_file_field.h"


#include <algorithm>

namespace {

// Edits a copy of one data file record, showing its fields through a window of five rows that
// slides over at most twenty. The constructor copies the record, OnInitDialog fills the controls,
// and the row handlers store each edit in the copied arrays at m_nFirstRow plus the row, so
// scrolling loses nothing. Changes to the count or scroll position move the window and refill the
// rows, with m_bSettingControls raised so that text set by code isn't taken for typing. OnOK runs
// its checks and only then writes the copies back, so Cancel leaves the record as it was.
constexpr int rowY(int row) { return 130 + 16 * row; }

// Row controls are reached as base id plus row, so the five ids of each kind must stay
// consecutive. CS_GROUP on the first key radio starts a new group, separate from Append and
// Overwrite, and DDX_Radio counts its index from that first button. rowY spaces the rows 16 units
// apart: row 0 is at 130, row 4 at 194.
constexpr DialogControl kDataFileControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 40, 8, "Caption:"},
    {IDC_DF_CAPTION, ControlKind::Edit, 52, 7, 110, 12},
    {IDC_STATIC, ControlKind::Static, 170, 9, 46, 8, "Working for:"},
    {IDC_DF_WORKING_FOR, ControlKind::ComboBox, 218, 7, 80, 60},
    {IDC_STATIC, ControlKind::Static, 7, 27, 40, 8, "File:"},
    {IDC_DF_FILE, ControlKind::Edit, 52, 25, 228, 12},
    {IDC_DF_BROWSE, ControlKind::PushButton, 283, 25, 15, 12, "..."},
    {IDC_STATIC, ControlKind::Static, 52, 40, 110, 8, "(FAT16, 8.3 format)"},
    {IDC_STATIC, ControlKind::Static, 7, 60, 40, 8, "Field NO:"},
    {IDC_DF_FIELD_COUNT, ControlKind::Edit, 52, 58, 30, 12, "", CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, 92, 60, 44, 8, "Field Align:"},
    {IDC_DF_FIELD_ALIGN, ControlKind::ComboBox, 138, 58, 50, 40},
    {IDC_STATIC, ControlKind::GroupBox, 196, 50, 102, 28, "Record Format"},
    {IDC_DF_APPEND, ControlKind::RadioButton, 202, 62, 44, 10, "Append", CS_GROUP},
    {IDC_DF_OVERWRITE, ControlKind::RadioButton, 248, 62, 48, 10, "Overwrite"},
    {IDC_STATIC, ControlKind::Static, 7, 90, 66, 8, "Terminal Location:"},
    {IDC_DF_LOCATION, ControlKind::ComboBox, 76, 88, 84, 60},
    {IDC_DF_LOCATION_TEXT, ControlKind::Static, 168, 86, 130, 24},
    {IDC_STATIC, ControlKind::Static, 7, 118, 66, 8, "Data Manager Key"},
    {IDC_STATIC, ControlKind::Static, 80, 118, 30, 8, "Length"},
    {IDC_STATIC, ControlKind::Static, 118, 118, 80, 8, "Field Title"},
    {IDC_DF_ROW_KEY + 0, ControlKind::RadioButton, 34, rowY(0) + 1, 12, 10, "", CS_GROUP},
    {IDC_DF_ROW_KEY + 1, ControlKind::RadioButton, 34, rowY(1) + 1, 12, 10},
    {IDC_DF_ROW_KEY + 2, ControlKind::RadioButton, 34, rowY(2) + 1, 12, 10},
    {IDC_DF_ROW_KEY + 3, ControlKind::RadioButton, 34, rowY(3) + 1, 12, 10},
    {IDC_DF_ROW_KEY + 4, ControlKind::RadioButton, 34, rowY(4) + 1, 12, 10},
    {IDC_DF_ROW_LABEL + 0, ControlKind::Static, 10, rowY(0) + 2, 18, 8, "1."},
    {IDC_DF_ROW_LABEL + 1, ControlKind::Static, 10, rowY(1) + 2, 18, 8, "2."},
    {IDC_DF_ROW_LABEL + 2, ControlKind::Static, 10, rowY(2) + 2, 18, 8, "3."},
    {IDC_DF_ROW_LABEL + 3, ControlKind::Static, 10, rowY(3) + 2, 18, 8, "4."},
    {IDC_DF_ROW_LABEL + 4, ControlKind::Static, 10, rowY(4) + 2, 18, 8, "5."},
    {IDC_DF_ROW_LENGTH + 0, ControlKind::Edit, 80, rowY(0), 30, 12, "", CS_NUMBER},
    {IDC_DF_ROW_LENGTH + 1, ControlKind::Edit, 80, rowY(1), 30, 12, "", CS_NUMBER},
    {IDC_DF_ROW_LENGTH + 2, ControlKind::Edit, 80, rowY(2), 30, 12, "", CS_NUMBER},
    {IDC_DF_ROW_LENGTH + 3, ControlKind::Edit, 80, rowY(3), 30, 12, "", CS_NUMBER},
    {IDC_DF_ROW_LENGTH + 4, ControlKind::Edit, 80, rowY(4), 30, 12, "", CS_NUMBER},
    {IDC_DF_ROW_TITLE + 0, ControlKind::Edit, 118, rowY(0), 160, 12},
    {IDC_DF_ROW_TITLE + 1, ControlKind::Edit, 118, rowY(1), 160, 12},
    {IDC_DF_ROW_TITLE + 2, ControlKind::Edit, 118, rowY(2), 160, 12},
    {IDC_DF_ROW_TITLE + 3, ControlKind::Edit, 118, rowY(3), 160, 12},
    {IDC_DF_ROW_TITLE + 4, ControlKind::Edit, 118, rowY(4), 160, 12},
    {IDC_DF_SCROLL, ControlKind::Static, 284, rowY(0), 10, 76},
    {IDOK, ControlKind::DefPushButton, 192, 216, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 248, 216, 50, 14, "Cancel"},
};
constexpr DialogTemplate kDataFileTemplate{134, "Data File Setup", 305, 237, kDataFileControls};

// The position of each text is the number stored in the record, so reordering these lists would
// change the meaning of saved projects. Index 0 here is also the one applyRowRule tests for.
constexpr const char* kWorkingForTexts[] = {"Lookup Only", "Lookup & Record", "Record Only"};
constexpr const char* kAlignTexts[] = {"Left", "Right"};
constexpr const char* kLocationTexts[] = {"C:", "D:", "E:(Factory Option)"};
// Runs parallel to kLocationTexts: the drive's combo index picks its description, so both lists
// must keep the same order and length.
constexpr const char* kLocationDescriptions[] = {
    "DDR Ram\r\nFiles will be lost if the battery is drained!",
    "Nand Flash\r\nThe Disk has limited write cycles!",
    "SD Card\r\nCheck your device is correct!",
};
constexpr int kMaxFieldLength = 255;

// The leading digits as a number (0 without any); anything above the limit as limit + 1.
int leadingNumber(const CString& text, int limit)
{
    // Capping at limit + 1 on every digit keeps the product small, so a long input can't overflow,
    // while still marking it as too large. With limit 255, "9999" goes 9, 99, 256, 256, and "12ab"
    // stops at 12.
    int value = 0;
    for (char ch : text.view()) {
        if (ch < '0' || ch > '9') break;
        value = std::min(value * 10 + (ch - '0'), limit + 1);
    }
    return value;
}

}  // namespace

// Everything editable is copied here, while the pointers to the record and the document are kept
// for OnOK and OnBrowse. Both objects must therefore outlive the dialog. The DWORD choices become
// int because the combo and radio exchanges work with int indexes, where -1 means no selection.
CDataFileSetupDlg::CDataFileSetupDlg(CDataFile& dataFile, CDravikDoc& document, QWidget* parent)
    : CDialog(kDataFileTemplate, parent), m_pDataFile(&dataFile), m_nKeyField(static_cast<int>(dataFile.m_nKeyField)),
      m_anFieldLength(dataFile.m_anFieldLength), m_astrFieldTitle(dataFile.m_astrFieldTitle), m_strPath(dataFile.m_strPath),
      m_pDocument(&document), m_strCaption(dataFile.m_strCaption), m_nWorkingFor(static_cast<int>(dataFile.m_nWorkingFor)),
      m_nFieldCount(dataFile.m_nFieldCount), m_nRecordFormat(static_cast<int>(dataFile.m_nRecordFormat)),
      m_nFieldAlign(static_cast<int>(dataFile.m_nFieldAlign)), m_nLocation(static_cast<int>(dataFile.m_nLocation))
{
    OnNotify(IDC_DF_WORKING_FOR, Notify::SelChange, [this] { OnSelChangeWorkingFor(); });
    OnNotify(IDC_DF_FIELD_COUNT, Notify::Changed, [this] { OnChangeFieldCount(); });
    OnNotify(IDC_DF_LOCATION, Notify::SelChange, [this] { OnSelChangeLocation(); });
    OnClicked(IDC_DF_BROWSE, [this] { OnBrowse(); });
    // Each lambda captures row by value, since the loop variable is gone by the time a control
    // reports a change.
    for (int row = 0; row < kFieldRows; ++row) {
        OnClicked(IDC_DF_ROW_KEY + row, [this, row] { OnKeyRadio(row); });
        OnNotify(IDC_DF_ROW_LENGTH + row, Notify::Changed, [this, row] { OnChangeLength(row); });
        OnNotify(IDC_DF_ROW_TITLE + row, Notify::Changed, [this, row] { OnChangeTitle(row); });
    }
}

int CDataFileSetupDlg::DoModal()
{
    const int result = CDialog::DoModal();
    m_pScrollBar = nullptr;  // went with the window
    return result;
}

// The fields the rows can show: the count, never beyond the record's 20.
int CDataFileSetupDlg::shownFields() const { return static_cast<int>(std::min<DWORD>(m_nFieldCount, kMaxFields)); }

BOOL CDataFileSetupDlg::OnInitDialog()
{
    // The window starts at field 0, so only key fields 0 to 4 have a radio to check. A key field
    // of 7 gives -1, no button checked, while m_nKeyField still holds 7.
    m_nKeyRow = m_nKeyField < kFieldRows ? m_nKeyField : -1;
    // The combos need their texts before the base class loads the controls, because an index can't
    // be selected in an empty list.
    for (const char* text : kWorkingForTexts) GetDlgItem(IDC_DF_WORKING_FOR).AddString(text);
    for (const char* text : kAlignTexts) GetDlgItem(IDC_DF_FIELD_ALIGN).AddString(text);
    for (const char* text : kLocationTexts) GetDlgItem(IDC_DF_LOCATION).AddString(text);
    m_pScrollBar = AttachFieldRowsScrollBar(*this, IDC_DF_SCROLL, kFieldRows, shownFields(),
                                            [this](int position) { OnScroll(position); });
    AttachPathField(*this, IDC_DF_FILE, m_strPath);

    // Loading the count would otherwise trigger OnChangeFieldCount, whose UpdateData(true) would
    // read half-filled controls back over the members.
    m_bSettingControls = true;
    CDialog::OnInitDialog();
    m_bSettingControls = false;
    // These run after the load because they read the combo selections it has just set. The row
    // lengths, row titles and location description aren't part of DoDataExchange, so they have to
    // be filled here.
    applyRowRule();
    fillRows(false);
    OnSelChangeLocation();
    return TRUE;
}

void CDataFileSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_DF_CAPTION, m_strCaption);
    DDX_CBIndex(dx, IDC_DF_WORKING_FOR, m_nWorkingFor);
    DDX_Text(dx, IDC_DF_FIELD_COUNT, m_nFieldCount);
    // The cap comes before the cast so that a huge count such as 3000000000 stays positive and
    // fails against the upper bound instead of turning negative.
    DDV_MinMaxInt(dx, static_cast<int>(std::min<DWORD>(m_nFieldCount, INT32_MAX)), 0, kMaxFields);
    DDX_Radio(dx, IDC_DF_APPEND, m_nRecordFormat);
    // This exchanges the visible row, not the key field itself. The field number lives in
    // m_nKeyField, which OnKeyRadio alone changes, so a key scrolled out of view isn't lost.
    DDX_Radio(dx, IDC_DF_ROW_KEY, m_nKeyRow);
    DDX_CBIndex(dx, IDC_DF_FIELD_ALIGN, m_nFieldAlign);
    DDX_CBIndex(dx, IDC_DF_LOCATION, m_nLocation);
}

void CDataFileSetupDlg::applyRowRule()
{
    // "Lookup Only" never writes, so it has no record format.
    const bool writes = GetDlgItem(IDC_DF_WORKING_FOR).GetCurSel() != 0;
    GetDlgItem(IDC_DF_APPEND).EnableWindow(writes);
    GetDlgItem(IDC_DF_OVERWRITE).EnableWindow(writes);
    // Five fields fit without scrolling, so the bar appears from six on.
    if (m_pScrollBar) m_pScrollBar->setVisible(m_nFieldCount > kFieldRows);
    for (int row = 0; row < kFieldRows; ++row) {
        // Comparing the row rather than the field is enough: with fewer than five fields the
        // window always ends up at field 0, and with five or more every row is in use.
        const bool used = static_cast<DWORD>(row) < m_nFieldCount;
        for (int id : {IDC_DF_ROW_LABEL, IDC_DF_ROW_KEY, IDC_DF_ROW_LENGTH, IDC_DF_ROW_TITLE})
            GetDlgItem(id + row).EnableWindow(used);
    }
}

void CDataFileSetupDlg::fillRows(bool withLabels)
{
    // Without the flag, blanking an unused row would reach OnChangeLength and OnChangeTitle and
    // overwrite the stored length with 0 and the title with nothing. The flag is cleared
    // unconditionally at the end, so a caller can't rely on it staying raised across this call.
    m_bSettingControls = true;
    for (int row = 0; row < kFieldRows; ++row) {
        const int field = m_nFirstRow + row;
        // Fields past the count show blank but keep their values in the arrays, so raising the
        // count again brings them back.
        const bool exists = field < shownFields();
        CString text;
        if (withLabels) {
            text.Format("%d", field + 1);
            GetDlgItem(IDC_DF_ROW_LABEL + row).SetWindowText(text);
        }
        text.Empty();
        if (exists) text.Format("%u", m_anFieldLength[static_cast<size_t>(field)]);
        GetDlgItem(IDC_DF_ROW_LENGTH + row).SetWindowText(text);
        GetDlgItem(IDC_DF_ROW_TITLE + row).SetWindowText(exists ? m_astrFieldTitle[static_cast<size_t>(field)] : CString());
    }
    m_bSettingControls = false;
}

void CDataFileSetupDlg::showKeyRow()
{
    // With key field 6, a window starting at 4 checks row 2, while one starting at 0 gives 6,
    // outside the rows, so every radio is cleared.
    m_nKeyRow = m_nKeyField - m_nFirstRow;
    if (m_nKeyRow < 0 || m_nKeyRow >= kFieldRows) m_nKeyRow = -1;
    for (int row = 0; row < kFieldRows; ++row) GetDlgItem(IDC_DF_ROW_KEY + row).SetCheck(row == m_nKeyRow);
}

void CDataFileSetupDlg::OnSelChangeWorkingFor() { applyRowRule(); }

void CDataFileSetupDlg::OnChangeFieldCount()
{
    // An emptied field is being retyped; OK will refuse it if it stays empty.
    if (m_bSettingControls || GetDlgItem(IDC_DF_FIELD_COUNT).GetWindowText().IsEmpty()) return;
    // The count may be out of range here, and the test further down deals with that. Until it is
    // corrected m_nFieldCount holds the refused number, which is why array access goes through the
    // capped shownFields().
    UpdateData(true);
    const int lastFirstRow = std::max(0, shownFields() - kFieldRows);
    {
        // The typing goes on in the count field: no scroll message takes the focus.
        const QSignalBlocker blocker(m_pScrollBar);
        m_pScrollBar->setRange(0, lastFirstRow);
    }
    // With a count of 25 the rows stay as they were, and the range check in DoDataExchange stops
    // OK.
    if (m_nFieldCount > kMaxFields) return;
    applyRowRule();
    // A smaller count can leave the window past the end. With the window at 7 and a new count of
    // 6, the last start is 1, so the rows move to fields 1 to 5 and need new numbers and a new key
    // row. Otherwise the labels are still right.
    const bool moved = m_nFirstRow > lastFirstRow;
    m_nFirstRow = std::min(m_nFirstRow, lastFirstRow);
    // Rows that come into use show their fields.
    fillRows(moved);
    if (moved) showKeyRow();
}

void CDataFileSetupDlg::OnScroll(int position)
{
    m_pScrollBar->setFocus();  // an edited row takes no more typing
    // Twenty fields allow starts 0 to 15, which keeps the last row at index 19, inside the arrays.
    m_nFirstRow = std::clamp(position, 0, std::max(0, shownFields() - kFieldRows));
    fillRows(true);
    showKeyRow();
}

void CDataFileSetupDlg::OnKeyRadio(int row)
{
    m_nKeyRow = row;
    // Row 2 in a window starting at 4 makes field 6 the key.
    m_nKeyField = row + m_nFirstRow;
}

void CDataFileSetupDlg::OnChangeLength(int row)
{
    if (m_bSettingControls) return;
    const auto field = static_cast<size_t>(m_nFirstRow + row);
    if (field >= kMaxFields) return;
    // An emptied box counts as length 0. Typing "300" stores 3, then 30, and the last digit is
    // refused, so the box returns to 30.
    const int length = leadingNumber(GetDlgItem(IDC_DF_ROW_LENGTH + row).GetWindowText(), kMaxFieldLength);
    if (length <= kMaxFieldLength) {
        m_anFieldLength[field] = static_cast<DWORD>(length);
        return;
    }
    AfxMessageBox(dlg_msg::kFieldLengthRange, MB_ICONWARNING);
    // The field shows the length kept, not the one refused.
    m_bSettingControls = true;
    CString kept;
    kept.Format("%u", m_anFieldLength[field]);
    GetDlgItem(IDC_DF_ROW_LENGTH + row).SetWindowText(kept);
    m_bSettingControls = false;
}

void CDataFileSetupDlg::OnChangeTitle(int row)
{
    if (m_bSettingControls) return;
    const auto field = static_cast<size_t>(m_nFirstRow + row);
    // The bound is the array size, not the field count.
    if (field < kMaxFields) m_astrFieldTitle[field] = GetDlgItem(IDC_DF_ROW_TITLE + row).GetWindowText();
}

void CDataFileSetupDlg::OnBrowse()
{
    const auto chosen = PickTerminalFile(*m_pDocument, dlg_msg::kDataFileDialogTitle, dlg_msg::kDataFileFilter);
    if (!chosen) return;
    // Only the dialog's copy changes here; the record gets the path in OnOK.
    m_strPath = *chosen;
    ShowPath(*this, IDC_DF_FILE, m_strPath);
}

void CDataFileSetupDlg::OnSelChangeLocation()
{
    const int location = GetDlgItem(IDC_DF_LOCATION).GetCurSel();
    if (location >= 0 && location < static_cast<int>(std::size(kLocationDescriptions)))
        GetDlgItem(IDC_DF_LOCATION_TEXT).SetWindowText(kLocationDescriptions[location]);
}

void CDataFileSetupDlg::OnOK()
{
    // The path isn't part of DoDataExchange, so text typed into its box has to be fetched
    // separately before the checks use it.
    TakeTypedPath(*this, IDC_DF_FILE, m_strPath);
    if (!UpdateData(true)) return;
    if (m_strCaption.IsEmpty()) {
        AfxMessageBox(dlg_msg::kDataFileCaptionEmpty, MB_ICONWARNING);
        GetDlgItem(IDC_DF_CAPTION).SetFocus();
        return;
    }
    if (!IsValidCaption(m_strCaption)) {
        AfxMessageBox(dlg_msg::kCaptionInvalid, MB_ICONWARNING);
        return;
    }
    if (m_strPath.IsEmpty()) {
        AfxMessageBox(dlg_msg::kDataFileEmpty, MB_ICONWARNING);
        GetDlgItem(IDC_DF_FILE).SetFocus();
        return;
    }
    // Every failed check returns without EndDialog, leaving the dialog open and the record
    // unchanged.
    if (!CheckTerminalFileName(m_strPath)) return;

    CDataFile& file = *m_pDataFile;
    file.m_strCaption = m_strCaption;
    // A combo or radio group without a selection gives -1, which would become 4294967295 as a
    // DWORD, so it is stored as 0, the first choice.
    file.m_nWorkingFor = static_cast<DWORD>(std::max(m_nWorkingFor, 0));
    file.m_strPath = m_strPath;
    file.m_nFieldCount = m_nFieldCount;
    file.m_nFieldAlign = static_cast<DWORD>(std::max(m_nFieldAlign, 0));
    file.m_nRecordFormat = static_cast<DWORD>(std::max(m_nRecordFormat, 0));
    file.m_nLocation = static_cast<DWORD>(std::max(m_nLocation, 0));
    file.m_nKeyField = static_cast<DWORD>(std::max(m_nKeyField, 0));
    // The whole arrays go back, including entries beyond the field count.
    file.m_anFieldLength = m_anFieldLength;
    file.m_astrFieldTitle = m_astrFieldTitle;
    EndDialog(IDOK);
}
