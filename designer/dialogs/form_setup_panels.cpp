// The Form Setup dialog's action panels: the rows each action kind shows, what their lists
// hold and what each choice stores in the selected working action.
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_setup_dlg.h"
#include "designer/dialogs/form_setup_text.h"
#include "platform/ui/file_dialog.h"

#include <QTreeWidget>

#include "platform/ui/text_codec.h"

namespace {

// The handlers store the chosen position itself in the action, so the order of each text array
// below is the meaning of the stored number. Picking "Variable" in the first one stores 2, which
// buildDisplaySource tests for. Inserting or reordering an entry would change what existing
// actions mean.
constexpr const char* kDisplaySources[] = {"Fixed Data", "Lookup Data", "Variable"};
constexpr const char* kInputSources[] = {"Keypad & Reader", "Keypad", "Reader", "Date & Time"};
constexpr const char* kInputTargets[] = {"Variable", "Lookup Field"};
constexpr const char* kVerifyWith[] = {"Constant", "Variable", "Lookup file"};
constexpr const char* kLinkPorts[] = {"Linking port 1", "Linking port 2", "Linking port 3", "Linking port 4"};
constexpr const char* kOutputData[] = {"Variable", "File"};
constexpr const char* kNewItem = "New...";
constexpr int kButtonPixels = 76;
// Position of "Date & Time" in kInputSources. ActionPreviewLine tests the same number as a
// literal, so the two have to change together.
constexpr DWORD kDateTimeSource = 3;

// True for the two entries of kInputSources that involve the reader, 0 and 2.
bool readerSource(DWORD source) { return source == 0 || source == 2; }

// A file whose m_nWorkingFor is 1 appears in both kinds of list, 0 only in the ordinary one and 2
// only in the one for Record actions. fillDataFileList and chosenDataFileId both filter through
// here, and must be given the same forRecord for one row, or a position would lead to another
// file.
bool listsDataFile(const CDataFile& file, bool forRecord)
{
    return forRecord ? file.m_nWorkingFor == 1 || file.m_nWorkingFor == 2 : file.m_nWorkingFor == 0 || file.m_nWorkingFor == 1;
}

}  // namespace

// ---- rows and lists ----

void CFormSetupDlg::showRow(int row, const char* label, bool list)
{
    CDlgItem labelItem = GetDlgItem(IDC_ROW_LABEL + row);
    labelItem.SetWindowText(label);
    labelItem.ShowWindow(true);
    if (list) {
        GetDlgItem(IDC_ROW_LIST + row).ShowWindow(true);
        return;
    }
    // Only rows 1, 4 and 5 own an edit; on another row, a call without a list shows just the
    // label.
    const int edit = row == 1 ? IDC_CAPTION_EDIT : row == 4 ? IDC_PROMPT_EDIT : row == 5 ? IDC_PATH_EDIT : 0;
    if (edit != 0) GetDlgItem(edit).ShowWindow(true);
    // Rows 4 and 5 have an edit and a list in the same row, so showing the edit hides the list.
    // The list branch above does not do the reverse: a caller that switches such a row to its list
    // hides the edit itself, as buildInputSource does with the prompt.
    if (row == 4) GetDlgItem(IDC_ROW_LIST + 4).ShowWindow(false);
    if (row == 5) GetDlgItem(IDC_ROW_LIST + 5).ShowWindow(false);
}

// Over the right end of the row's list, so it sits on a row the panel leaves free.
void CFormSetupDlg::placeButton(int id, int row)
{
    const QWidget* list = GetDlgItem(IDC_ROW_LIST + row).widget();
    if (!list) return;
    const QRect rowRect = list->geometry();
    // QRect::right() is left + width - 1, hence the + 1. For a list at x 100 with width 200,
    // right() is 299 and the button starts at 224, ending flush with the list.
    GetDlgItem(id).MoveWindow(QRect(rowRect.right() + 1 - kButtonPixels, rowRect.top(), kButtonPixels, rowRect.height()));
}

void CFormSetupDlg::fillTextList(int row, std::span<const char* const> texts, DWORD selected)
{
    CDlgItem list = GetDlgItem(IDC_ROW_LIST + row);
    list.ResetContent();
    for (const char* text : texts) list.AddString(text);
    // A stored value beyond the texts clears the selection instead of picking a wrong entry.
    list.SetCurSel(selected < texts.size() ? static_cast<int>(selected) : -1);
}

// Lists the working variables in their stored order, optionally below "New...", and returns
// whether variableId was among them. Callers use the result to enable Advance or to clear an id
// that no longer matches. chosenVariableId turns a position back into an id by relying on this
// same order.
bool CFormSetupDlg::fillVariableList(int row, DWORD variableId, bool withNew)
{
    CDlgItem list = GetDlgItem(IDC_ROW_LIST + row);
    list.ResetContent();
    if (withNew) list.AddString(kNewItem);
    int selection = -1;
    for (const auto& variable : working.Variables()) {
        const int index = list.AddString(variable->m_strName);
        if (selection < 0 && variable->m_nId == variableId) selection = index;
    }
    list.SetCurSel(selection);
    return selection >= 0;
}

// Reverse of fillVariableList, and withNew must match the value used there. With "New..." on top,
// position 3 is variable index 2, while "New..." itself and an empty selection come out negative
// and give 0, the id for no variable.
DWORD CFormSetupDlg::chosenVariableId(int row, bool withNew) const
{
    const int position = GetDlgItem(IDC_ROW_LIST + row).GetCurSel() - (withNew ? 1 : 0);
    if (position < 0 || static_cast<size_t>(position) >= working.Variables().size()) return 0;
    return working.Variables()[static_cast<size_t>(position)]->m_nId;
}

// The pointer refers to the working copy's own item, so a change made through it reaches each
// action that uses the variable. Returns null for an unknown id.
CVariableItem* CFormSetupDlg::findVariable(DWORD id) const
{
    for (const auto& variable : working.Variables())
        if (variable->m_nId == id) return variable.get();
    return nullptr;
}

// Works like fillVariableList, but reads the document's files, not a working copy, and skips those
// that do not fit forRecord. List positions therefore differ from positions in m_DataFileList.
bool CFormSetupDlg::fillDataFileList(int row, DWORD fileId, bool forRecord)
{
    CDlgItem list = GetDlgItem(IDC_ROW_LIST + row);
    list.ResetContent();
    int selection = -1;
    for (const auto& file : document->m_DataFileList) {
        if (!listsDataFile(*file, forRecord)) continue;
        const int index = list.AddString(file->m_strCaption);
        if (selection < 0 && file->m_nId == fileId) selection = index;
    }
    list.SetCurSel(selection);
    return selection >= 0;
}

DWORD CFormSetupDlg::chosenDataFileId(int row, bool forRecord) const
{
    // Counts the selection down over the listed files only. With files of m_nWorkingFor 0, 2 and
    // 1, forRecord false and position 1, the first file lowers it to 0, the second is skipped and
    // the third is returned. An empty selection starts at -1, never meets 0 and yields 0.
    int position = GetDlgItem(IDC_ROW_LIST + row).GetCurSel();
    for (const auto& file : document->m_DataFileList) {
        if (!listsDataFile(*file, forRecord)) continue;
        if (position-- == 0) return file->m_nId;
    }
    return 0;
}

// Searches all files whatever their m_nWorkingFor; the build methods call it only after
// fillDataFileList has found the id in the filtered list.
const CDataFile* CFormSetupDlg::findDataFile(DWORD id) const
{
    for (const auto& file : document->m_DataFileList)
        if (file->m_nId == id) return file.get();
    return nullptr;
}

// Fields are numbered from 1, so field n is at position n - 1 and 0 means none chosen. A null file
// leaves the list empty. nameOnlyWhenSet decides how an untitled field 3 reads: "Field3" when
// true, "Field3-" when false.
void CFormSetupDlg::fillFieldList(int row, const CDataFile* file, DWORD fieldNo, bool nameOnlyWhenSet)
{
    CDlgItem list = GetDlgItem(IDC_ROW_LIST + row);
    list.ResetContent();
    // The cap keeps the index inside m_astrFieldTitle even if the file's field count is larger
    // than kMaxFields.
    const int count = file ? static_cast<int>(std::min<DWORD>(file->m_nFieldCount, kMaxFields)) : 0;
    for (int field = 1; field <= count; ++field) {
        const CString& name = file->m_astrFieldTitle[static_cast<size_t>(field - 1)];
        CString text;
        if (nameOnlyWhenSet && name.IsEmpty()) text.Format("Field%d", field);
        else text.Format("Field%d-%s", field, name.GetString());
        list.AddString(text);
    }
    list.SetCurSel(fieldNo >= 1 && static_cast<int>(fieldNo) <= count ? static_cast<int>(fieldNo) - 1 : -1);
}

// ---- the panel of the selected action ----

void CFormSetupDlg::OnSelChangeType()
{
    // Action number 0 stands for the form's own settings, where row 2 is the pause mode rather
    // than an action kind. The other handlers make the same test before they touch action().
    const int selection = GetDlgItem(IDC_ROW_LIST + 2).GetCurSel();
    if (SelectedAction() == 0) {
        if (selection >= 0) pauseMode = static_cast<DWORD>(selection);
        return;
    }
    if (selection >= 0) action().m_nKind = static_cast<DWORD>(selection);
    // The rows below depend on the kind, so the whole panel is built again, which also renames the
    // tree item and updates the preview.
    buildActionPanel();
}

// Rebuilds the Setting panel from the selected working action: everything is hidden, the shared
// defaults are set, then the kind's case shows its rows, and the build methods for sources and
// targets add the rows that depend on a further choice. Building can also change the action, since
// some references that are no longer listed are reset to 0.
void CFormSetupDlg::buildActionPanel()
{
    CFormAction& current = action();
    hidePanelControls();
    GetDlgItem(IDC_ROW_LABEL + 2).SetWindowText("Type:");
    showRow(3, "", true);
    GetDlgItem(IDC_ROW_LABEL + 4).SetWindowText("Prompt:");
    GetDlgItem(IDC_PROMPT_EDIT).SetWindowText(current.m_strCaption);
    CDlgItem advance = GetDlgItem(IDC_ADVANCE);
    // Advance starts out disabled with its usual caption because the previous kind may have left
    // it enabled or renamed to "Setup". Each case that uses it enables it again.
    advance.EnableWindow(false);
    advance.SetWindowText("Advance");

    const CString label = ActionTreeLabel(static_cast<int>(SelectedAction()), current.m_nKind);
    // The root's child index equals the action number, without subtracting 1, because child 0 is
    // not an action. The missing tree or item is tolerated.
    if (QTreeWidgetItem* root = tree ? tree->topLevelItem(0) : nullptr)
        if (QTreeWidgetItem* item = root->child(static_cast<int>(SelectedAction()))) item->setText(0, platform::ui::ToQString(label));
    GetDlgItem(IDC_ACTION_NAME).SetWindowText(ActionNameOfLabel(label));
    GetDlgItem(IDC_ACTION_NAME).ShowWindow(true);

    // For kinds without choices on the panel itself: the button takes the place of row 3, whose
    // label and list are hidden. placeButton still works then, as a hidden widget keeps its
    // geometry.
    auto setupButtonAtRow3 = [&](bool enabled) {
        showRow(3, "", true);
        GetDlgItem(IDC_ROW_LABEL + 3).ShowWindow(false);
        GetDlgItem(IDC_ROW_LIST + 3).ShowWindow(false);
        advance.SetWindowText("Setup");
        placeButton(IDC_ADVANCE, 3);
        advance.ShowWindow(true);
        advance.EnableWindow(enabled);
    };

    switch (current.m_nKind) {
    case ActionDisplay:
        showRow(3, "Data:", true);
        fillTextList(3, kDisplaySources, current.m_nDisplaySource);
        showRow(4, "Prompt:", false);
        GetDlgItem(IDC_DISPLAY_LABEL).ShowWindow(true);
        GetDlgItem(IDC_DISPLAY_TIME).ShowWindow(true);
        GetDlgItem(IDC_DISPLAY_TIME).SetCurSel(static_cast<int>(current.m_nDisplayMode));
        buildDisplaySource();
        break;
    case ActionInput:
        showRow(3, "Input:", true);
        fillTextList(3, kInputSources, current.m_nInputSource);
        GetDlgItem(IDC_DISPLAY_LABEL).ShowWindow(true);
        GetDlgItem(IDC_DISPLAY_TIME).ShowWindow(true);
        GetDlgItem(IDC_DISPLAY_TIME).SetCurSel(static_cast<int>(current.m_nDisplayMode));
        advance.ShowWindow(true);
        buildInputSource();
        break;
    case ActionLookup: {
        showRow(3, "File:", true);
        const bool found = fillDataFileList(3, current.m_nLookupFile, false);
        // A file id that the list does not offer is dropped, so the working action never keeps a
        // choice the user cannot see. The variable of Data Verify and the file of Record are
        // handled the same way.
        if (!found) current.m_nLookupFile = 0;
        placeButton(IDC_ADVANCE, 4);
        advance.ShowWindow(true);
        advance.EnableWindow(found && current.m_nLookupFile != 0);
        break;
    }
    case ActionDataVerify: {
        showRow(3, "Verified:", true);
        const bool found = fillVariableList(3, current.m_nVerifyVariable);
        if (!found) current.m_nVerifyVariable = 0;
        showRow(4, "Veri. with:", true);
        fillTextList(4, kVerifyWith, current.m_nVerifyKind);
        advance.ShowWindow(true);
        advance.EnableWindow(found);
        // Comes last because it moves Advance below the last row that the chosen comparison needs.
        // It leaves the enabled state set above alone, which depends only on the verified
        // variable.
        buildVerifyWith();
        break;
    }
    case ActionRecord: {
        showRow(3, "File:", true);
        const bool found = fillDataFileList(3, current.m_nRecordFile, true);
        if (!found) current.m_nRecordFile = 0;
        placeButton(IDC_ADVANCE, 4);
        advance.ShowWindow(true);
        advance.EnableWindow(found);
        break;
    }
    case ActionOutput:
        showRow(3, "Port:", true);
        fillTextList(3, kLinkPorts, current.m_nLinkPort);
        showRow(4, "Data:", true);
        fillTextList(4, kOutputData, current.m_nOutputSource);
        buildOutputData();
        break;
    case ActionOperand:
    case ActionValueCompare:
    case ActionImport: setupButtonAtRow3(true); break;
    case ActionRFTagCalling:
        // The button stays disabled while the project has no RF module, and the message tells the
        // user why whenever this panel is built.
        setupButtonAtRow3(document->m_bRFModule != 0);
        if (!document->m_bRFModule) AfxMessageBox(dlg_msg::kRfModuleNotSelected);
        break;
    default:
        GetDlgItem(IDC_ROW_LABEL + 3).ShowWindow(false);
        GetDlgItem(IDC_ROW_LIST + 3).ShowWindow(false);
        break;
    }
    // Done after the switch, so that the preview line reflects the kind and source just shown.
    setPreviewLine(static_cast<int>(SelectedAction()));
}

// ---- Display ----

void CFormSetupDlg::buildDisplaySource()
{
    // Runs for a new panel and again when the source changes, so rows 5 to 7 and the path edit are
    // cleared of the earlier source first. Fixed data (source 0) then needs no further row, as its
    // text is the prompt.
    CFormAction& current = action();
    for (int row = 5; row <= 7; ++row) {
        GetDlgItem(IDC_ROW_LABEL + row).ShowWindow(false);
        GetDlgItem(IDC_ROW_LIST + row).ShowWindow(false);
    }
    GetDlgItem(IDC_PATH_EDIT).ShowWindow(false);
    if (current.m_nDisplaySource == 1) {
        showRow(5, "Data File:", true);
        const bool found = fillDataFileList(5, current.m_nDisplayFile, false);
        // currentDataFile follows the file whose fields are listed, and is null when no listed
        // file matches; fillFieldList then shows an empty list.
        currentDataFile = found ? findDataFile(current.m_nDisplayFile) : nullptr;
        if (!found) current.m_nDisplayField = 0;
        showRow(6, "Field:", true);
        fillFieldList(6, currentDataFile, current.m_nDisplayField, false);
    } else if (current.m_nDisplaySource == 2) {
        showRow(5, "Variable:", true);
        fillVariableList(5, current.m_nDisplayVariable);
    }
}

// ---- Input ----

void CFormSetupDlg::buildInputSource()
{
    // Row 4 has two roles: the date and time source replaces the prompt with a list of formats,
    // and the other sources bring the prompt back. With date and time the type of the variable
    // itself is also set to 0, in the working copy shared by the form's actions.
    CFormAction& current = action();
    if (current.m_nInputSource == kDateTimeSource) {
        GetDlgItem(IDC_PROMPT_EDIT).ShowWindow(false);
        showRow(4, "Format:", true);
        fillTextList(4, DateTimeFormatTexts(), current.m_nDateTimeFormat);
        // The terminal hands the date and time over as text.
        if (CVariableItem* variable = findVariable(current.m_nInputVariable)) variable->m_nType = 0;
    } else {
        showRow(4, "Prompt:", false);
    }
    // Scanning options apply only when the reader takes part, so they are hidden for Keypad and
    // for Date & Time. Their stored values are kept and show again if the source changes back.
    const bool reader = readerSource(current.m_nInputSource);
    for (int id : {IDC_AUTO_SCAN, IDC_ENTER_CONFIRM, IDC_DATA_MAGIC, IDC_DATA_MAGIC_SETUP}) GetDlgItem(id).ShowWindow(reader);
    GetDlgItem(IDC_AUTO_SCAN).SetCheck(current.m_bAutoScan ? 1 : 0);
    GetDlgItem(IDC_ENTER_CONFIRM).SetCheck(current.m_bReadConfirm ? 1 : 0);
    GetDlgItem(IDC_DATA_MAGIC).SetCheck(current.m_bDataMagic ? 1 : 0);
    GetDlgItem(IDC_DATA_MAGIC_SETUP).EnableWindow(current.m_bDataMagic != 0);
    // Reads the boxes just set into the bound check members, so these hold the state of this
    // action and not of the one shown before.
    UpdateData(true);

    showRow(5, "Input to:", true);
    fillTextList(5, kInputTargets, current.m_nInputTarget);
    buildInputTarget();
}

// Fills the rows below "Input to:". A lookup field needs rows 6 and 7, which puts Advance on row
// 8; a variable needs only row 6, so row 7 is hidden first and Advance moves up into it.
void CFormSetupDlg::buildInputTarget()
{
    CFormAction& current = action();
    CDlgItem advance = GetDlgItem(IDC_ADVANCE);
    GetDlgItem(IDC_ROW_LABEL + 7).ShowWindow(false);
    GetDlgItem(IDC_ROW_LIST + 7).ShowWindow(false);
    if (current.m_nInputTarget == 1) {
        showRow(6, "Data File:", true);
        const bool found = fillDataFileList(6, current.m_nInputFile, false);
        if (!found) {
            // A field number has no meaning without its file, so both are cleared together.
            current.m_nInputFile = 0;
            current.m_nInputField = 0;
        }
        currentDataFile = found ? findDataFile(current.m_nInputFile) : nullptr;
        showRow(7, "Field:", true);
        fillFieldList(7, currentDataFile, current.m_nInputField, true);
        placeButton(IDC_ADVANCE, 8);
        // A file alone is not enough here: Advance also waits for a field.
        advance.EnableWindow(GetDlgItem(IDC_ROW_LIST + 7).GetCurSel() >= 0);
    } else {
        showRow(6, "Variable:", true);
        const bool found = fillVariableList(6, current.m_nInputVariable, true);
        placeButton(IDC_ADVANCE, 7);
        advance.EnableWindow(found);
    }
}

// Handles "New..." in the variable list. The new variable and a copy of the action go through the
// input setup dialog, and neither reaches the working copy unless that returns IDOK. With
// variables 1, 2 and 4 present the new one gets number 3 and the name m_Var3.
void CFormSetupDlg::createVariableForInput()
{
    const DWORD number = NextVariableNumber(working.Variables());
    auto variable = std::make_unique<CVariableItem>();
    variable->m_nId = number;
    variable->m_nType = 0;
    variable->m_strName.Format("m_Var%u", number);

    CFormAction edited = action();
    CDlgItem list = GetDlgItem(IDC_ROW_LIST + 6);
    if (runInputSetup(edited, *variable) != IDOK) {
        // After a cancel the list and the action agree that no variable is chosen. Advance was
        // already disabled by OnSelChangeRow6.
        list.SetCurSel(-1);
        action().m_nInputVariable = 0;
        return;
    }
    // Must come before m_nInputVariable is set below, because the assignment overwrites the whole
    // action with the copy.
    action() = edited;
    const size_t position = VariableInsertPosition(working.Variables(), number);
    // The + 1 skips "New...": number 3 among 1, 2 and 4 goes to vector position 2 and list
    // position 3. List and vector must receive it at matching places, or chosenVariableId would
    // return a neighbour. The name is read here, before the variable is moved into the vector.
    list.InsertString(static_cast<int>(position) + 1, variable->m_strName);
    list.SetCurSel(static_cast<int>(position) + 1);
    working.Variables().insert(working.Variables().begin() + static_cast<std::ptrdiff_t>(position), std::move(variable));
    action().m_nInputVariable = number;
    GetDlgItem(IDC_ADVANCE).EnableWindow(true);
}

// ---- Data Verify ----

void CFormSetupDlg::buildVerifyWith()
{
    // Row 5 takes a constant, a variable or a file according to m_nVerifyKind, and a file adds its
    // field on row 6. Advance is placed on the first row left free: 6, 6 or 7.
    CFormAction& current = action();
    for (int row = 5; row <= 7; ++row) {
        GetDlgItem(IDC_ROW_LABEL + row).ShowWindow(false);
        GetDlgItem(IDC_ROW_LIST + row).ShowWindow(false);
    }
    GetDlgItem(IDC_PATH_EDIT).ShowWindow(false);
    switch (current.m_nVerifyKind) {
    case 0:
        showRow(5, "Data:", false);
        // The constant borrows the edit that Output actions use for their path. OnSetFocusPath and
        // OnChangeConstant therefore check the kind before they treat its text as one or the
        // other.
        GetDlgItem(IDC_PATH_EDIT).SetWindowText(current.m_strVerifyConstant);
        placeButton(IDC_ADVANCE, 6);
        break;
    case 1:
        showRow(5, "Variable:", true);
        fillVariableList(5, current.m_nVerifyVariable2);
        placeButton(IDC_ADVANCE, 6);
        break;
    case 2: {
        showRow(5, "File:", true);
        const bool found = fillDataFileList(5, current.m_nVerifyFile, false);
        currentDataFile = found ? findDataFile(current.m_nVerifyFile) : nullptr;
        showRow(6, "Field:", true);
        fillFieldList(6, currentDataFile, current.m_nVerifyField, false);
        placeButton(IDC_ADVANCE, 7);
        break;
    }
    default: break;
    }
}

// ---- Output ----

void CFormSetupDlg::buildOutputData()
{
    // Browse and Advance belong to file output only, so both are hidden up front and shown again
    // in that branch. A variable needs just its list on row 5.
    CFormAction& current = action();
    for (int row = 5; row <= 7; ++row) {
        GetDlgItem(IDC_ROW_LABEL + row).ShowWindow(false);
        GetDlgItem(IDC_ROW_LIST + row).ShowWindow(false);
    }
    GetDlgItem(IDC_PATH_EDIT).ShowWindow(false);
    GetDlgItem(IDC_BROWSE_OUTPUT).ShowWindow(false);
    GetDlgItem(IDC_ADVANCE).ShowWindow(false);
    if (current.m_nOutputSource == 1) {
        showRow(5, "File:", false);
        showPathShort();
        placeButton(IDC_BROWSE_OUTPUT, 6);
        GetDlgItem(IDC_BROWSE_OUTPUT).ShowWindow(true);
        GetDlgItem(IDC_BROWSE_OUTPUT).EnableWindow(true);
        placeButton(IDC_ADVANCE, 7);
        GetDlgItem(IDC_ADVANCE).ShowWindow(true);
        GetDlgItem(IDC_ADVANCE).EnableWindow(true);
    } else if (current.m_nOutputSource == 0) {
        showRow(5, "Variable:", true);
        fillVariableList(5, current.m_nOutputVariable);
    }
}

// Without the focus the edit shows a shortened path, so its text must not be taken for the stored
// one. The full path stays in m_strOutputFile.
void CFormSetupDlg::showPathShort() { GetDlgItem(IDC_PATH_EDIT).SetWindowText(ShortPathText(action().m_strOutputFile)); }

// Swaps the shortened text for the full path while the user edits it. A non-null editedPath marks
// that state and tells OnKillFocusPath where to store the result.
void CFormSetupDlg::OnSetFocusPath()
{
    if (SelectedAction() == 0 || action().m_nKind != ActionOutput || action().m_nOutputSource != 1) return;
    editedPath = &action().m_strOutputFile;
    GetDlgItem(IDC_PATH_EDIT).SetWindowText(*editedPath);
}

void CFormSetupDlg::OnKillFocusPath()
{
    // A null pointer means the edit holds a verify constant or a shortened path, neither of which
    // may be stored as the output path.
    if (!editedPath) return;
    *editedPath = GetDlgItem(IDC_PATH_EDIT).GetWindowText();
    GetDlgItem(IDC_PATH_EDIT).SetWindowText(ShortPathText(*editedPath));
    // Clearing it makes a further loss of focus harmless; otherwise the shortened text would be
    // written over the full path.
    editedPath = nullptr;
}

void CFormSetupDlg::OnBrowseOutputFile()
{
    if (SelectedAction() == 0) return;
    platform::ui::FileDialogRequest request;
    request.defaultExtension = "*.*";
    request.filter = dlg_msg::kOutputFileFilter;
    const auto chosen = platform::ui::GetFileName(request);
    if (!chosen) return;
    const CString path(*chosen);
    // Only the part after the last separator has to obey the terminal's file name rules, so the
    // folder is not checked. A refusal leaves the action and the edit as they were.
    if (const char* refusal = TerminalFileNameError(FileNamePart(path))) {
        AfxMessageBox(refusal);
        return;
    }
    GetDlgItem(IDC_PATH_EDIT).SetWindowText(path);
    // Reuses the focus handler to store and shorten the path. The edit must already hold the full
    // text and editedPath must be set, since the handler returns at once when it is null.
    editedPath = &action().m_strOutputFile;
    OnKillFocusPath();
}

// ---- row handlers ----

void CFormSetupDlg::OnSelChangeRow3()
{
    // Row 3 holds a different list for each kind, so the selection is read according to the kind.
    // Where the position is the value, a negative one leaves the action unchanged; file and
    // variable lists go through the chosen... helpers, which give 0 for no selection.
    const int selection = GetDlgItem(IDC_ROW_LIST + 3).GetCurSel();
    if (SelectedAction() == 0) {
        storeFormChoice(3, nextFormId);
        return;
    }
    CFormAction& current = action();
    switch (current.m_nKind) {
    case ActionDisplay:
        if (selection >= 0) current.m_nDisplaySource = static_cast<DWORD>(selection);
        // The source decides which rows follow, and also the text of the preview line, so both are
        // refreshed.
        buildDisplaySource();
        setPreviewLine(static_cast<int>(SelectedAction()));
        break;
    case ActionInput:
        if (selection >= 0) current.m_nInputSource = static_cast<DWORD>(selection);
        buildInputSource();
        setPreviewLine(static_cast<int>(SelectedAction()));
        break;
    case ActionLookup:
        current.m_nLookupFile = chosenDataFileId(3, false);
        GetDlgItem(IDC_ADVANCE).EnableWindow(current.m_nLookupFile != 0);
        break;
    case ActionDataVerify:
        current.m_nVerifyVariable = chosenVariableId(3);
        GetDlgItem(IDC_ADVANCE).EnableWindow(selection >= 0);
        break;
    case ActionRecord:
        current.m_nRecordFile = chosenDataFileId(3, true);
        GetDlgItem(IDC_ADVANCE).EnableWindow(selection >= 0);
        break;
    case ActionOutput:
        if (selection >= 0) current.m_nLinkPort = static_cast<DWORD>(selection);
        break;
    default: break;
    }
}

// For the form itself row 4 is the form that Esc leads to. For an Input action the list is visible
// only with the date and time source, so the position is a format number.
void CFormSetupDlg::OnSelChangeRow4()
{
    const int selection = GetDlgItem(IDC_ROW_LIST + 4).GetCurSel();
    if (SelectedAction() == 0) {
        storeFormChoice(4, escFormId);
        return;
    }
    if (selection < 0) return;
    CFormAction& current = action();
    switch (current.m_nKind) {
    case ActionInput:
        current.m_nDateTimeFormat = static_cast<DWORD>(selection);
        setPreviewLine(static_cast<int>(SelectedAction()));
        break;
    case ActionDataVerify:
        current.m_nVerifyKind = static_cast<DWORD>(selection);
        buildVerifyWith();
        break;
    case ActionOutput:
        current.m_nOutputSource = static_cast<DWORD>(selection);
        buildOutputData();
        break;
    default: break;
    }
}

// What row 5 means depends on the kind and on the choice made above it, so both are checked. An
// Output action stores only its variable here; a file path goes through the focus handlers of the
// edit.
void CFormSetupDlg::OnSelChangeRow5()
{
    if (SelectedAction() == 0) return;
    const int selection = GetDlgItem(IDC_ROW_LIST + 5).GetCurSel();
    CFormAction& current = action();
    switch (current.m_nKind) {
    case ActionDisplay:
        if (current.m_nDisplaySource == 1) {
            current.m_nDisplayFile = chosenDataFileId(5, false);
            currentDataFile = findDataFile(current.m_nDisplayFile);
            // The field number is kept when the file changes: field 3 stays selected if the new
            // file has three or more fields.
            fillFieldList(6, currentDataFile, current.m_nDisplayField, false);
        } else if (current.m_nDisplaySource == 2) {
            current.m_nDisplayVariable = chosenVariableId(5);
        }
        break;
    case ActionInput:
        if (selection >= 0) current.m_nInputTarget = static_cast<DWORD>(selection);
        buildInputTarget();
        break;
    case ActionDataVerify:
        if (current.m_nVerifyKind == 1) {
            current.m_nVerifyVariable2 = chosenVariableId(5);
        } else if (current.m_nVerifyKind == 2) {
            current.m_nVerifyFile = chosenDataFileId(5, false);
            currentDataFile = findDataFile(current.m_nVerifyFile);
            fillFieldList(6, currentDataFile, current.m_nVerifyField, false);
        }
        break;
    case ActionOutput:
        if (current.m_nOutputSource == 0) current.m_nOutputVariable = chosenVariableId(5);
        break;
    default: break;
    }
}

// Choosing a file or variable here also decides whether Advance is available. Field lists have no
// entry for "none", so position 0 is field 1.
void CFormSetupDlg::OnSelChangeRow6()
{
    if (SelectedAction() == 0) return;
    const int selection = GetDlgItem(IDC_ROW_LIST + 6).GetCurSel();
    CFormAction& current = action();
    switch (current.m_nKind) {
    case ActionDisplay:
        if (current.m_nDisplaySource == 1 && selection >= 0) current.m_nDisplayField = static_cast<DWORD>(selection + 1);
        break;
    case ActionInput:
        if (current.m_nInputTarget == 0) {
            if (selection == 0) {
                // Disabled before the dialog opens; createVariableForInput enables it again only
                // once the variable has been added.
                GetDlgItem(IDC_ADVANCE).EnableWindow(false);
                createVariableForInput();
            } else if (selection > 0) {
                current.m_nInputVariable = chosenVariableId(6, true);
                GetDlgItem(IDC_ADVANCE).EnableWindow(true);
            }
        } else {
            current.m_nInputFile = chosenDataFileId(6, false);
            currentDataFile = findDataFile(current.m_nInputFile);
            // Row 7 has to be refilled before the next line, which reads its selection to decide
            // on Advance.
            fillFieldList(7, currentDataFile, current.m_nInputField, true);
            GetDlgItem(IDC_ADVANCE).EnableWindow(GetDlgItem(IDC_ROW_LIST + 7).GetCurSel() >= 0);
        }
        break;
    case ActionDataVerify:
        if (current.m_nVerifyKind == 2 && selection >= 0) current.m_nVerifyField = static_cast<DWORD>(selection + 1);
        break;
    default: break;
    }
}

// Only an Input action that writes to a lookup field uses row 7. Its field is the last choice
// needed, so Advance becomes available.
void CFormSetupDlg::OnSelChangeRow7()
{
    if (SelectedAction() == 0) return;
    const int selection = GetDlgItem(IDC_ROW_LIST + 7).GetCurSel();
    CFormAction& current = action();
    if (current.m_nKind == ActionInput && current.m_nInputTarget == 1 && selection >= 0) {
        current.m_nInputField = static_cast<DWORD>(selection + 1);
        GetDlgItem(IDC_ADVANCE).EnableWindow(true);
    }
}

// ---- edits and check boxes ----

void CFormSetupDlg::OnChangePrompt()
{
    if (SelectedAction() == 0) return;
    // The text is stored on each change without a length check, so that the preview follows the
    // typing; OnKillFocusPrompt applies the limit.
    action().m_strCaption = GetDlgItem(IDC_PROMPT_EDIT).GetWindowText();
    setPreviewLine(static_cast<int>(SelectedAction()));
}

void CFormSetupDlg::OnKillFocusPrompt()
{
    if (SelectedAction() == 0) return;
    CFormAction& current = action();
    // The limit concerns only the two kinds whose prompt appears in the preview.
    if (current.m_nKind != ActionDisplay && current.m_nKind != ActionInput) return;
    if (current.m_strCaption.GetLength() <= kPromptLimit) return;
    GetDlgItem(IDC_PROMPT_EDIT).SetWindowText(current.m_strCaption.Left(kPromptLimit));
    AfxMessageBox(dlg_msg::kPromptTooLong);
    // Returns the user to the prompt, so the shortened text can be corrected.
    GetDlgItem(IDC_PROMPT_EDIT).SetFocus();
}

void CFormSetupDlg::OnChangeConstant()
{
    if (SelectedAction() == 0) return;
    // The check matters because the same edit also shows output paths, whose text would otherwise
    // end up in the constant.
    CFormAction& current = action();
    if (current.m_nKind == ActionDataVerify && current.m_nVerifyKind == 0)
        current.m_strVerifyConstant = GetDlgItem(IDC_PATH_EDIT).GetWindowText();
}

void CFormSetupDlg::OnSelChangeDisplayTime()
{
    const int selection = GetDlgItem(IDC_DISPLAY_TIME).GetCurSel();
    if (SelectedAction() != 0 && selection >= 0) action().m_nDisplayMode = static_cast<DWORD>(selection);
}

void CFormSetupDlg::OnAutoScan()
{
    // autoScanCheck holds the old state until UpdateData(true) copies the box into it, so this has
    // to come first. The next two handlers depend on the same order.
    UpdateData(true);
    if (SelectedAction() != 0) action().m_bAutoScan = autoScanCheck;
}

void CFormSetupDlg::OnEnterToConfirm()
{
    UpdateData(true);
    if (SelectedAction() != 0) action().m_bReadConfirm = enterConfirmCheck;
}

void CFormSetupDlg::OnDataMagic()
{
    UpdateData(true);
    if (SelectedAction() == 0) return;
    action().m_bDataMagic = dataMagicCheck;
    // The setup button follows the box at once, in the same way as buildInputSource sets it for a
    // newly shown action.
    GetDlgItem(IDC_DATA_MAGIC_SETUP).EnableWindow(dataMagicCheck != 0);
}
