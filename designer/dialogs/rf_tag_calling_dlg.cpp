// The RF Tag Calling Setup dialog: the layout of the two call modes, the tag list, the
// reference data file's lines, and OK.
#include "designer/dialogs/rf_tag_calling_dlg.h"

#include "designer/app/filter_edit.h"
#include "designer/dialogs/action_dialog_messages.h"
#include "designer/dialogs/action_lists.h"
#include "designer/dialogs/branch_group_layout.h"
#include "designer/dialogs/form_working_copy.h"
#include "designer/dialogs/rf_tag_text.h"
#include "designer/project/whole_file.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Edits an RF tag call in one of two modes that share a window. Assign Tag builds a list of fixed
// or variable tag IDs in workingTags, a copy of the action's list; Ref. Data File takes a
// variable, a data file and two of its fields, and shows the file's first lines as a preview. A
// change of mode runs OnTagCall, where layout reads the controls and shows those of the mode, and
// refreshList fills the list. Add, Remove and the field lists end in refreshList too. The action
// is written only in OnOK.
constexpr int kRow3 = 46;
constexpr int kRow4 = 64;
constexpr int kVariableX = 74;

// Controls of different modes lie on top of each other: on row 4 the prefix and partial box, the
// full ID box and the data file list share one place, and both pictures another. layout has to run
// before the dialog is usable, as it leaves one of them visible at most.
constexpr DialogControl kRfTagControls[] = {
    {IDC_STATIC, ControlKind::Static, 10, 12, 60, 8, "Tag Call:"},
    {IDC_RF_TAG_CALL, ControlKind::ComboBox, 74, 10, 100, 60},
    {IDC_STATIC, ControlKind::Static, 10, 30, 60, 8, "Tag ID Format:"},
    {IDC_RF_ID_FORMAT, ControlKind::ComboBox, 74, 28, 100, 60},
    {IDC_RF_ROW3_LABEL, ControlKind::Static, 10, kRow3 + 2, 60, 8, "Tag Type:"},
    {IDC_RF_SOURCE, ControlKind::ComboBox, 74, kRow3, 100, 60},
    {IDC_RF_ROW4_LABEL, ControlKind::Static, 10, kRow4 + 2, 60, 8, "Tag ID:"},
    {IDC_RF_PREFIX, ControlKind::Static, 74, kRow4 + 2, 32, 8, dlg_msg::kRfTagPrefix},
    {IDC_RF_PARTIAL, ControlKind::Edit, 108, kRow4, 66, 12},
    {IDC_RF_FULL, ControlKind::Edit, 74, kRow4, 100, 12},
    {IDC_RF_VARIABLE, ControlKind::ComboBox, kVariableX, kRow3, 100, 100},
    {IDC_RF_DATA_FILE, ControlKind::ComboBox, 74, kRow4, 100, 100},
    {IDC_RF_HINT, ControlKind::Static, 10, 82, 164, 8, dlg_msg::kRfTagHint},
    {IDC_RF_SEARCH_LABEL, ControlKind::Static, 10, 84, 60, 8, "Search Field:"},
    {IDC_RF_SEARCH_FIELD, ControlKind::ComboBox, 74, 82, 100, 100},
    {IDC_RF_ID_LABEL, ControlKind::Static, 10, 102, 60, 8, "ID Field:"},
    {IDC_RF_ID_FIELD, ControlKind::ComboBox, 74, 100, 100, 100},
    {IDC_RF_MULTI_TAG, ControlKind::CheckBox, 74, 118, 80, 10, "Multi-tag"},
    {IDC_RF_PARTIAL_PICTURE, ControlKind::Picture, 232, 6, 150, 50},
    {IDC_RF_FULL_PICTURE, ControlKind::Picture, 232, 6, 150, 50},
    {IDC_RF_ADD, ControlKind::PushButton, 182, 62, 40, 14, "->"},
    {IDC_RF_REMOVE, ControlKind::PushButton, 182, 80, 40, 14, "Remove"},
    {IDC_RF_TAGS, ControlKind::ListControl, 232, 62, 182, 76},
    {IDC_STATIC, ControlKind::GroupBox, 7, 142, 407, 30, "Tag Indication"},
    {IDC_STATIC, ControlKind::Static, 13, 156, 28, 8, "Beep 1:"},
    {IDC_RF_BEEP1, ControlKind::ComboBox, 41, 154, 46, 60},
    {IDC_STATIC, ControlKind::Static, 93, 156, 28, 8, "Beep 2:"},
    {IDC_RF_BEEP1 + 1, ControlKind::ComboBox, 121, 154, 46, 60},
    {IDC_STATIC, ControlKind::Static, 173, 156, 28, 8, "Beep 3:"},
    {IDC_RF_BEEP1 + 2, ControlKind::ComboBox, 201, 154, 46, 60},
    {IDC_STATIC, ControlKind::Static, 253, 156, 22, 8, "Stop:"},
    {IDC_RF_BEEP1 + 3, ControlKind::ComboBox, 275, 154, 46, 60},
    {IDC_STATIC, ControlKind::Static, 327, 156, 22, 8, "Loop:"},
    {IDC_RF_BEEP1 + 4, ControlKind::ComboBox, 349, 154, 52, 60},
    QV_OUTCOME_GROUP_IDS(kRfTagBranches[0], 7, 178, "Valid data", "Inidcation", IDC_RF_VALID_FRAME,
                         IDC_RF_VALID_ACTION_LABEL),
    QV_OUTCOME_GROUP_IDS(kRfTagBranches[1], 157, 178, "Invalid data", "Indication", IDC_RF_INVALID_FRAME,
                         IDC_RF_INVALID_ACTION_LABEL),
    {IDOK, ControlKind::DefPushButton, 308, 266, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 364, 266, 50, 14, "Cancel"},
};
constexpr DialogTemplate kRfTagTemplate{275, "RF Tag Calling Setup", 421, 296, kRfTagControls};

// The order of these texts is the meaning of the numbers stored in the action. The first text of
// kIdFormats has to stay at kPartial and the first of kSources at kFixed; the lengths and loops
// are stored as index + 1.
constexpr const char* kCallModes[] = {"Assign Tag", "Ref. Data File"};
constexpr const char* kIdFormats[] = {"Partial ID", "Full ID"};
constexpr const char* kSources[] = {"Fixed", "Variable"};
constexpr const char* kLengths[] = {"100 ms.", "200 ms.", "300 ms."};
constexpr const char* kLoops[] = {"1 time", "2 times", "3 times"};
constexpr int kPartial = 0;
constexpr int kFull = 1;
constexpr int kFixed = 0;
constexpr size_t kShownLines = 9;

// A tag with its ID printed on it: the six digits alone, or behind the prefix.
QPixmap tagPicture(bool full)
{
    QPixmap pixmap(240, 72);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRoundedRect(QRect(4, 6, 166, 58), 8, 8);
    painter.drawEllipse(QPoint(20, 35), 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(30, 6, 138, 58), Qt::AlignCenter, QString(full ? dlg_msg::kRfTagPrefix : "") + "1A2B3C");
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(176, 6, 62, 58), Qt::AlignVCenter | Qt::AlignLeft, full ? "Full ID" : "Partial ID");
    return pixmap;
}

// Turns a stored 1 to 3 into a list index of 0 to 2. Any other value, such as 0 or 7, selects the
// first entry, and OnOK then stores it as 1.
int listIndex(DWORD value) { return value >= 1 && value <= 3 ? static_cast<int>(value) - 1 : 0; }

}  // namespace

// The format starts as partial only for a reference file action that stores 0; Assign Tag starts
// with full IDs, in line with the 1 that OnOK stores for that mode. An action without a tag list
// gives an empty workingTags. The action and the working copy are held by pointer and must outlive
// the dialog.
CRFTagCallingSetupDlg::CRFTagCallingSetupDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kRfTagTemplate, parent), action(&action), working(&working),
      branches(*this, working.Document(), kRfTagBranches, action, "Goto:", "Action #:"),
      callMode(static_cast<int>(action.m_nTagCallMode == 0 ? 0 : 1)),
      idFormat(action.m_nTagCallMode != 0 && action.m_nTagIdFormat == 0 ? kPartial : kFull),
      fullText(FullTagIdOfPartial("000000")), searchField(action.m_nTagSearchField), idField(action.m_nTagIdField),
      multiTag(action.m_bMultiTag ? 1 : 0),
      beeps{listIndex(action.m_nTagBeep1), listIndex(action.m_nTagBeep2), listIndex(action.m_nTagBeep3),
            listIndex(action.m_nTagStop), listIndex(action.m_nTagLoop)},
      workingTags(action.m_pTagList.value_or(std::vector<CRFTagItem>{}))
{
    // The branch groups supply their own handlers, which are registered on this dialog in the same
    // way as its own.
    for (auto& handler : branches.Handlers()) OnNotify(handler.id, handler.code, handler.run);
    OnNotify(IDC_RF_TAG_CALL, Notify::SelChange, [this] { OnTagCall(); });
    OnNotify(IDC_RF_ID_FORMAT, Notify::SelChange, [this] { layout(); });
    OnNotify(IDC_RF_SOURCE, Notify::SelChange, [this] { layout(); });
    OnNotify(IDC_RF_DATA_FILE, Notify::SelChange, [this] { OnDataFile(); });
    OnNotify(IDC_RF_SEARCH_FIELD, Notify::SelChange, [this] { OnSearchField(); });
    OnNotify(IDC_RF_ID_FIELD, Notify::SelChange, [this] { OnIdField(); });
    OnClicked(IDC_RF_ADD, [this] { OnAdd(); });
    OnClicked(IDC_RF_REMOVE, [this] { OnRemove(); });
}

BOOL CRFTagCallingSetupDlg::OnInitDialog()
{
    // These lists get their texts first because DoDataExchange selects in them by index, and an
    // index needs its item.
    for (const char* text : kCallModes) GetDlgItem(IDC_RF_TAG_CALL).AddString(text);
    for (const char* text : kIdFormats) GetDlgItem(IDC_RF_ID_FORMAT).AddString(text);
    for (const char* text : kSources) GetDlgItem(IDC_RF_SOURCE).AddString(text);
    // The five lists have consecutive ids: items 0 to 3 are the three beeps and the stop and take
    // lengths, item 4 is the loop and takes counts.
    for (int i = 0; i < 5; ++i)
        for (const char* text : i < 4 ? kLengths : kLoops) GetDlgItem(IDC_RF_BEEP1 + i).AddString(text);
    // Both ID boxes get their input limits here, although only one shows at a time, because layout
    // switches between them without setting them up again.
    if (auto* edit = SubclassDlgItem<CFilterEdit>(IDC_RF_PARTIAL)) {
        edit->SetMode(CFilterEdit::Hexadecimal);
        edit->setMaxLength(kTagIdDigits);
    }
    if (auto* edit = SubclassDlgItem<CFilterEdit>(IDC_RF_FULL)) {
        edit->SetMode(CFilterEdit::FreeThenHex);
        edit->setMaxLength(kFullTagIdLength);
    }
    branches.PrepareControls();
    CDialog::OnInitDialog();
    GetDlgItem(IDC_RF_PARTIAL_PICTURE).SetPicture(tagPicture(false));
    GetDlgItem(IDC_RF_FULL_PICTURE).SetPicture(tagPicture(true));

    FillVariables(GetDlgItem(IDC_RF_VARIABLE), working->Variables(), action->m_nTagKeyVariable);
    CDlgItem files = GetDlgItem(IDC_RF_DATA_FILE);
    // The first file with the stored id is selected, and without a match nothing is. OnDataFile
    // uses the item number as an index into m_DataFileList, so this list must keep the document's
    // order.
    int selection = -1;
    for (const auto& file : working->Document().m_DataFileList) {
        const int item = files.AddString(file->m_strCaption);
        if (selection < 0 && file->m_nId == action->m_nTagFile) {
            selection = item;
            refFile = file.get();
        }
    }
    files.SetCurSel(selection);
    branches.Open();
    CDlgItem tags = GetDlgItem(IDC_RF_TAGS);
    tags.InsertColumn(0, "Ref. Data", 120);
    tags.InsertColumn(1, "Tag ID", 120);
    // Does the first layout and fill. It reads the controls back into the members, so it must come
    // after they have been given their starting values.
    OnTagCall();
    return TRUE;
}

void CRFTagCallingSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, IDC_RF_TAG_CALL, callMode);
    DDX_CBIndex(dx, IDC_RF_ID_FORMAT, idFormat);
    DDX_CBIndex(dx, IDC_RF_SOURCE, idSource);
    DDX_Text(dx, IDC_RF_PARTIAL, partialText);
    // Each length check follows the exchange of its own text, so it tests the value just read.
    DDV_MaxChars(dx, partialText, kTagIdDigits);
    DDX_Text(dx, IDC_RF_FULL, fullText);
    DDV_MaxChars(dx, fullText, kFullTagIdLength);
    DDX_Check(dx, IDC_RF_MULTI_TAG, multiTag);
    for (int i = 0; i < 5; ++i) DDX_CBIndex(dx, IDC_RF_BEEP1 + i, beeps[static_cast<size_t>(i)]);
    branches.Exchange(dx);
}

void CRFTagCallingSetupDlg::OnTagCall()
{
    // Must come first: it reads the mode from its list, and the steps after it depend on the mode.
    layout();
    OnDataFile();
    branches.RunAllRules();
    // Needed although OnDataFile also refreshes, because that returns early when no data file is
    // chosen and the tag list would then keep the other mode's rows.
    refreshList();
}

void CRFTagCallingSetupDlg::layout()
{
    // Brings callMode, idSource and idFormat up to date with the lists; the visibility below is
    // worked out from these three.
    UpdateData(true);
    const bool assign = assignTag();
    const bool fixed = idSource == kFixed;
    const bool partial = idFormat == kPartial;
    for (int id : {IDC_RF_SOURCE, IDC_RF_ADD, IDC_RF_REMOVE}) GetDlgItem(id).ShowWindow(assign);
    // A typed ID has one of two forms: the fixed prefix with a short box behind it, or one box for
    // the full ID. With a variable as the source neither form is shown.
    GetDlgItem(IDC_RF_PREFIX).ShowWindow(assign && fixed && partial);
    GetDlgItem(IDC_RF_PARTIAL).ShowWindow(assign && fixed && partial);
    GetDlgItem(IDC_RF_FULL).ShowWindow(assign && fixed && !partial);
    GetDlgItem(IDC_RF_HINT).ShowWindow(assign && fixed);
    // The pictures depend on the format alone, so they stay visible for variable tags as well.
    GetDlgItem(IDC_RF_PARTIAL_PICTURE).ShowWindow(assign && partial);
    GetDlgItem(IDC_RF_FULL_PICTURE).ShowWindow(assign && !partial);
    for (int id : {IDC_RF_DATA_FILE, IDC_RF_SEARCH_LABEL, IDC_RF_SEARCH_FIELD, IDC_RF_ID_LABEL, IDC_RF_ID_FIELD, IDC_RF_MULTI_TAG})
        GetDlgItem(id).ShowWindow(!assign);
    for (int id : {IDC_RF_VALID_FRAME, IDC_RF_VALID_ACTION_LABEL, IDC_RF_INVALID_FRAME, IDC_RF_INVALID_ACTION_LABEL})
        GetDlgItem(id).ShowWindow(!assign);
    branches.ShowGroups(!assign);

    // The variable list sits on the row of the label that names it.
    CDlgItem variables = GetDlgItem(IDC_RF_VARIABLE);
    // The one list of variables serves both modes: always in Ref. Data File, and in Assign Tag
    // only while the source is Variable.
    variables.ShowWindow(!assign || !fixed);
    if (QWidget* list = variables.widget()) {
        // Takes the height from a control that already lies on the wanted row and is hidden in
        // this mode: the data file list on row 4 for Assign Tag, the source list on row 3
        // otherwise. The widgets give pixels, so no dialog units need converting.
        const QWidget* row = GetDlgItem(assign ? IDC_RF_DATA_FILE : IDC_RF_SOURCE).widget();
        if (row) variables.MoveWindow(QRect(list->x(), row->y(), list->width(), list->height()));
    }
    GetDlgItem(IDC_RF_ROW3_LABEL).SetWindowText(assign ? "Tag Type:" : "Variable.:");
    GetDlgItem(IDC_RF_ROW4_LABEL).SetWindowText(assign ? (fixed ? "Tag ID:" : "Variable:") : "Ref. Data File:");
}

void CRFTagCallingSetupDlg::OnDataFile()
{
    CDlgItem search = GetDlgItem(IDC_RF_SEARCH_FIELD);
    CDlgItem id = GetDlgItem(IDC_RF_ID_FIELD);
    // Both field lists stay disabled if the early return below finds no data file selected.
    search.EnableWindow(false);
    id.EnableWindow(false);
    const int item = GetDlgItem(IDC_RF_DATA_FILE).GetCurSel();
    const auto& files = working->Document().m_DataFileList;
    if (item < 0 || static_cast<size_t>(item) >= files.size()) return;
    refFile = files[static_cast<size_t>(item)].get();
    search.EnableWindow(true);
    id.EnableWindow(true);
    FillFields(search, refFile, searchField, false);
    FillFields(id, refFile, idField, false);
    refreshList();
}

void CRFTagCallingSetupDlg::OnSearchField()
{
    const int item = GetDlgItem(IDC_RF_SEARCH_FIELD).GetCurSel();
    // Fields are numbered from 1, so item 0 is field 1. The number 0 is left to mean that no field
    // is chosen, which refreshList and OnOK rely on.
    if (item >= 0) searchField = static_cast<DWORD>(item + 1);
    refreshList();
}

void CRFTagCallingSetupDlg::OnIdField()
{
    const int item = GetDlgItem(IDC_RF_ID_FIELD).GetCurSel();
    if (item >= 0) idField = static_cast<DWORD>(item + 1);
    refreshList();
}

const CVariableItem* CRFTagCallingSetupDlg::chosenVariable() const
{
    // The offset is 0 because this list has no entry for "no variable", unlike the row lists of
    // the record dialogs. The result can be null, so callers must test it.
    return VariableAtItem(working->Variables(), GetDlgItem(IDC_RF_VARIABLE).GetCurSel(), 0);
}

// Partial IDs are kept as full ones, padded to six digits: the generated program calls a
// fixed tag by the last six characters of its text.
void CRFTagCallingSetupDlg::OnAdd()
{
    // A failed exchange, such as a text over its length limit, adds nothing.
    if (!UpdateData(true)) return;
    CRFTagItem tag;
    // Kept for variable tags too, where it decides between "Variable-Partial" and "Variable-Full"
    // in the list. A fixed tag is listed by its text alone.
    tag.m_nIdFormat = idFormat == kPartial ? 0 : 1;
    if (idSource != kFixed) {
        const CVariableItem* variable = chosenVariable();
        if (!variable) return;
        tag.m_nIdSource = 1;
        tag.m_nVariable = variable->m_nId;
    } else {
        const CString& typed = idFormat == kPartial ? partialText : fullText;
        if (typed.IsEmpty()) return;
        tag.m_strIdText = idFormat == kPartial ? FullTagIdOfPartial(typed) : PaddedFullTagId(typed);
    }
    // The same ID may be added more than once. The action's own list does not change until OK.
    workingTags.push_back(tag);
    refreshList();
}

void CRFTagCallingSetupDlg::OnRemove()
{
    const int row = GetDlgItem(IDC_RF_TAGS).GetCurSel();
    // Also covers Ref. Data File mode, where refreshList leaves rowTags empty.
    if (row < 0 || static_cast<size_t>(row) >= rowTags.size()) return;
    // The row number is not the tag's index, because refreshList gives no row to a tag whose
    // variable it can't find. If that is tag 1 of three, rowTags is {0, 2} and removing row 1
    // erases tag 2.
    workingTags.erase(workingTags.begin() + static_cast<std::ptrdiff_t>(rowTags[static_cast<size_t>(row)]));
    // Erasing shifts the indexes of the later tags, so rowTags has to be rebuilt before the next
    // removal.
    refreshList();
}

void CRFTagCallingSetupDlg::refreshList()
{
    CDlgItem tags = GetDlgItem(IDC_RF_TAGS);
    tags.ResetContent();
    // Cleared together with the rows, and before any of the returns below, so that no old index
    // outlives its row.
    rowTags.clear();
    if (!assignTag()) {
        tags.InsertColumn(0, "Data Field", 120);
        tags.InsertColumn(1, "ID Field", 120);
        // Without a file or a search field, or if the file can't be read, the preview keeps its
        // headings and has no rows.
        if (!refFile || searchField == 0) return;
        std::vector<std::uint8_t> bytes;
        if (ReadWholeFile(refFile->m_strPath, bytes) != FileRead::Ok) return;
        // A view over the bytes, not a copy, so the buffer has to stay alive and unchanged until
        // the loop is done.
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        for (std::string_view line : CompleteLines(text, kShownLines)) {
            const int row = tags.AddString(LineField(*refFile, line, searchField));
            // Without an ID field the rows still show the search field, with the second column
            // left empty.
            if (idField != 0) tags.SetItemText(row, 1, LineField(*refFile, line, idField));
        }
        return;
    }
    tags.InsertColumn(0, "Ref. Data", 120);
    tags.InsertColumn(1, "Tag ID", 120);
    for (size_t i = 0; i < workingTags.size(); ++i) {
        const CRFTagItem& tag = workingTags[i];
        // Stays -1 for a tag whose variable is not in the working list: it gets no row but remains
        // in workingTags.
        int row = -1;
        if (tag.m_nIdSource == 0) {
            row = tags.AddString("Fixed");
            tags.SetItemText(row, 1, tag.m_strIdText);
        } else if (const CVariableItem* variable = WorkingVariableById(working->Variables(), tag.m_nVariable)) {
            row = tags.AddString(tag.m_nIdFormat == 0 ? "Variable-Partial" : "Variable-Full");
            tags.SetItemText(row, 1, variable->m_strName);
        }
        // Rows are appended in the order of the tags, so entry n of rowTags belongs to row n;
        // OnRemove depends on this.
        if (row >= 0) rowTags.push_back(i);
    }
}

void CRFTagCallingSetupDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // With no mode selected the index is negative and is stored as 0, Assign Tag.
    action->m_nTagCallMode = static_cast<DWORD>(callMode < 0 ? 0 : callMode);
    if (assignTag()) {
        // Assign Tag clears the reference settings, so that nothing from an earlier Ref. Data File
        // setup stays in the action. The format is set to 1 here because each tag carries its own.
        action->m_nTagIdFormat = 1;
        action->m_nTagKeyVariable = 0;
        action->m_nTagFile = 0;
        action->m_nTagSearchField = 0;
        action->m_nTagIdField = 0;
        action->m_bMultiTag = FALSE;
    } else {
        action->m_nTagIdFormat = idFormat == kPartial ? 0 : 1;
        const CVariableItem* variable = chosenVariable();
        action->m_nTagKeyVariable = variable ? variable->m_nId : 0;
        // Both are needed: a selected item, and a file for it. Without them the file and both
        // fields are stored as 0, so no field number is kept without its file.
        const bool chosen = GetDlgItem(IDC_RF_DATA_FILE).GetCurSel() >= 0 && refFile;
        action->m_nTagFile = chosen ? refFile->m_nId : 0;
        action->m_nTagSearchField = chosen ? searchField : 0;
        action->m_nTagIdField = chosen ? idField : 0;
        action->m_bMultiTag = multiTag;
    }
    branches.WriteTo(*action);
    // Must follow the order of beeps, which is also the order of the five lists: three beeps, the
    // stop, the loop.
    DWORD* lengths[] = {&action->m_nTagBeep1, &action->m_nTagBeep2, &action->m_nTagBeep3, &action->m_nTagStop, &action->m_nTagLoop};
    // The reverse of listIndex: index 2, "300 ms.", is stored as 3. A list with no selection has a
    // negative index and leaves the stored value alone.
    for (size_t i = 0; i < 5; ++i)
        if (beeps[i] >= 0) *lengths[i] = static_cast<DWORD>(beeps[i] + 1);
    branches.WriteIndications(working->Document());
    // Comes after the indications have been written, so the working copy is told about the
    // replacement once it has taken place.
    working->OnIndicationsReplaced();
    // In Ref. Data File mode the action keeps the tag list it had, and changes made to workingTags
    // are dropped.
    if (assignTag()) action->m_pTagList = workingTags;
    EndDialog(IDOK);
}
