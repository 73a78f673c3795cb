// The Option Menu Setup dialog: working copies, the five option rows over ten (or more)
// options, the reference file, the variable choice, the preview and confirming.
#include "designer/dialogs/option_menu_setup_dlg.h"

#include "designer/app/screen_preview.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_setup_text.h"
#include "designer/dialogs/form_target_list.h"
#include "designer/dialogs/variable_setup_dlg.h"
#include "designer/project/screen_cells.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Keeps copies of the form's option settings and the document's variables, lets the handlers
// change them, and writes them back in OnOK. A handler typically stores its control's value, then
// calls DrawPreview for the screen image and UpdateControls for what is shown and enabled. The
// five visible rows are a window on the options that begins at firstRow. The flag ready holds the
// handlers off until the window is built, and filling does so while UpdateControls writes the rows
// itself. With a reference file, the lists are filled from its records instead of by typing.
constexpr int rowY(int row) { return 162 + 15 * row; }

// The key list and the input box of a row lie on the same spot; UpdateControls shows the key list
// for "With Keypad" and the input box for "With Data".
#define QV_OPTION_ROW(r)                                                                   \
    {IDC_OPT_ROW_LABEL + (r), ControlKind::Static, 204, rowY(r) + 2, 36, 8},               \
    {IDC_OPT_KEY + (r), ControlKind::ComboBox, 242, rowY(r), 60, 100},                     \
    {IDC_OPT_INPUT + (r), ControlKind::Edit, 242, rowY(r), 60, 12},                        \
    {IDC_OPT_PROMPT + (r), ControlKind::Edit, 306, rowY(r), 80, 12},                       \
    {IDC_OPT_REFER_TEXT + (r), ControlKind::Edit, 390, rowY(r), 60, 12}

// The count box and the data file list also share a place, chosen by the text source. The scroll
// entry is a plain Static that OnInitDialog replaces with a real scroll bar.
constexpr DialogControl kOptionMenuControls[] = {
    {IDC_OPT_HEAD, ControlKind::Static, 12, 8, 180, 12, "Option Menu"},
    {IDC_STATIC, ControlKind::Static, 204, 10, 70, 8, "Caption:"},
    {IDC_OPT_CAPTION, ControlKind::Edit, 276, 8, 120, 12},
    {IDC_STATIC, ControlKind::Static, 204, 26, 70, 8, "Prompt:"},
    {IDC_OPT_TITLE, ControlKind::Edit, 276, 24, 120, 12},
    {IDC_STATIC, ControlKind::Static, 204, 42, 70, 8, "Format:"},
    {IDC_OPT_FORMAT, ControlKind::ComboBox, 276, 40, 60, 60},
    {IDC_STATIC, ControlKind::Static, 204, 58, 70, 8, "Option Input saved:"},
    {IDC_OPT_VARIABLE, ControlKind::ComboBox, 276, 56, 100, 100},
    {IDC_OPT_VARIABLE_EDIT, ControlKind::PushButton, 380, 55, 20, 14, "..."},
    {IDC_STATIC, ControlKind::Static, 204, 74, 70, 8, "Option Selection:"},
    {IDC_OPT_SELECTION, ControlKind::ComboBox, 276, 72, 70, 60},
    {IDC_OPT_INPUT_TYPE, ControlKind::ComboBox, 350, 72, 50, 60},
    {IDC_STATIC, ControlKind::Static, 204, 90, 70, 8, "Text Data:"},
    {IDC_OPT_TEXT_SOURCE, ControlKind::ComboBox, 276, 88, 70, 60},
    {IDC_OPT_COUNT_LABEL, ControlKind::Static, 204, 106, 70, 8, "Option NO:"},
    {IDC_OPT_COUNT, ControlKind::Edit, 276, 104, 40, 12, "", CS_NUMBER},
    {IDC_OPT_DATA_FILE, ControlKind::ComboBox, 276, 104, 100, 100},
    {IDC_OPT_REFER, ControlKind::CheckBox, 306, 121, 100, 10, "Option Input refer to "},
    {IDC_OPT_FIELD + 0, ControlKind::ComboBox, 242, 134, 60, 100},
    {IDC_OPT_FIELD + 1, ControlKind::ComboBox, 306, 134, 80, 100},
    {IDC_OPT_FIELD + 2, ControlKind::ComboBox, 390, 134, 60, 100},
    {IDC_OPT_KEY_HEAD, ControlKind::Static, 242, 151, 60, 8, "Key"},
    {IDC_STATIC, ControlKind::Static, 306, 151, 80, 8, "Option Prompt:"},
    QV_OPTION_ROW(0), QV_OPTION_ROW(1), QV_OPTION_ROW(2), QV_OPTION_ROW(3), QV_OPTION_ROW(4),
    {IDC_OPT_SCROLL, ControlKind::Static, 454, rowY(0), 10, 72},
    {IDC_STATIC, ControlKind::Static, 204, 244, 36, 8, "Next to:"},
    {IDC_OPT_NEXT, ControlKind::ComboBox, 242, 242, 110, 100},
    {IDC_STATIC, ControlKind::Static, 204, 260, 36, 8, "ESC:"},
    {IDC_OPT_ESC, ControlKind::ComboBox, 242, 258, 110, 100},
    {IDC_OPT_PASSWORD, ControlKind::CheckBox, 204, 276, 52, 10, "Password"},
    {IDC_OPT_PASSWORD_SETUP, ControlKind::PushButton, 258, 274, 20, 14, "..."},
    {IDOK, ControlKind::DefPushButton, 176, 296, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 240, 296, 50, 14, "Cancel"},
};
#undef QV_OPTION_ROW
constexpr DialogTemplate kOptionMenuTemplate{kOptionMenuSetupDialogId, dlg_msg::kOptionMenuSetupCaption, 470, 318,
                                             kOptionMenuControls};

// QRect built from two corner points includes both, so this is 322 by 322 pixels (341 - 20 + 1).
const QRect kPreviewRect(QPoint(20, 48), QPoint(341, 369));

constexpr const char* kFormatNames[] = {"Type1", "Type2", "Type3"};
constexpr const char* kSelectionNames[] = {"With Keypad", "With Data"};
constexpr const char* kInputTypeNames[] = {"Keypad", "Reader", "Both"};
constexpr const char* kTextSourceNames[] = {"Define", "Reference File"};
// The index is the value stored for an option's key: 0 for none, 1 to 9 for those keys and 10 for
// the 0 key.
constexpr const char* kKeyNames[] = {"None",  "Key 1", "Key 2", "Key 3", "Key 4", "Key 5",
                                     "Key 6", "Key 7", "Key 8", "Key 9", "Key 0"};
constexpr int kWithData = 1;
constexpr int kReferenceFile = 1;
constexpr int kOneColumn = 0;
// Caps the count at 999, which also bounds the size the three option lists can be given by typing.
constexpr int kLargestCountDigits = 3;

}  // namespace

COptionMenuSetupDlg::COptionMenuSetupDlg(CForm& form, CDravikDoc& document, QWidget* parent)
    : CDialog(kOptionMenuTemplate, parent), form(&form), document(&document), caption(form.m_strName),
      title(form.m_strTitle), menuFormat(static_cast<int>(form.m_nMenuFormat)),
      optionSelection(static_cast<int>(form.m_nOptionSelect)), optionInputType(static_cast<int>(form.m_nOptionInputSource)),
      optionTextSource(static_cast<int>(form.m_nOptionTextSource)), optionCount(static_cast<int>(form.m_nOptionCount)),
      optionDataFileId(form.m_nOptionRefFile), optionInputField(form.m_nOptionInputField),
      optionPromptField(form.m_nOptionPromptField), optionReferField(form.m_nOptionReferField),
      inputList(form.m_OptionInputList), promptList(form.m_OptionPromptList), referList(form.m_OptionReferList),
      optionReferOn(form.m_bOptionRefer ? 1 : 0), optionVariableId(form.m_nOptionVariable),
      passwordOn(form.m_bPassword ? 1 : 0), password(PasswordOf(form))
{
    for (size_t i = 0; i < kOptionSlots; ++i) optionKeys[i] = static_cast<int>(form.m_anOptionKey[i]);
    // Every row the dialog shows has its entry, however short a damaged file left a list.
    for (auto* list : {&inputList, &promptList, &referList})
        if (list->size() < kOptionSlots) list->resize(kOptionSlots);
    // Copies each variable itself, not just the pointer, so renaming one in CVariableSetupDlg
    // leaves the document alone until OnOK.
    for (const auto& variable : document.m_VariableList) variables.push_back(std::make_unique<CVariableItem>(*variable));

    // The handlers are attached before the window is filled, so those that react to text test
    // ready first.
    OnNotify(IDC_OPT_CAPTION, Notify::Changed, [this] { OnCaptionChange(); });
    OnNotify(IDC_OPT_TITLE, Notify::Changed, [this] { OnTitleChange(); });
    OnNotify(IDC_OPT_FORMAT, Notify::SelChange, [this] { OnFormatChange(); });
    OnNotify(IDC_OPT_SELECTION, Notify::SelChange, [this] { OnSelectionChange(); });
    OnNotify(IDC_OPT_INPUT_TYPE, Notify::SelChange, [this] { OnInputTypeChange(); });
    OnNotify(IDC_OPT_TEXT_SOURCE, Notify::SelChange, [this] { OnTextSourceChange(); });
    OnNotify(IDC_OPT_COUNT, Notify::Changed, [this] { OnCountChange(); });
    OnClicked(IDC_OPT_REFER, [this] { OnReferCheck(); });
    OnNotify(IDC_OPT_DATA_FILE, Notify::SelChange, [this] { OnDataFileChange(); });
    for (int which = 0; which < 3; ++which) OnNotify(IDC_OPT_FIELD + which, Notify::SelChange, [this, which] { OnFieldChange(which); });
    for (int row = 0; row < kOptionRows; ++row) {
        OnNotify(IDC_OPT_KEY + row, Notify::SelChange, [this, row] { OnKeyChange(row); });
        OnNotify(IDC_OPT_INPUT + row, Notify::Changed, [this, row] { OnRowTextChange(row, IDC_OPT_INPUT, inputList, true); });
        OnNotify(IDC_OPT_PROMPT + row, Notify::Changed, [this, row] { OnRowTextChange(row, IDC_OPT_PROMPT, promptList, true); });
        // Passes false for redraw because the preview shows inputs and prompts but not this third
        // text.
        OnNotify(IDC_OPT_REFER_TEXT + row, Notify::Changed, [this, row] { OnRowTextChange(row, IDC_OPT_REFER_TEXT, referList, false); });
    }
    OnNotify(IDC_OPT_VARIABLE, Notify::SelChange, [this] { OnVariableChange(); });
    OnClicked(IDC_OPT_VARIABLE_EDIT, [this] { OnVariableEdit(); });
    OnClicked(IDC_OPT_PASSWORD, [this] { OnPasswordCheck(); });
    OnClicked(IDC_OPT_PASSWORD_SETUP, [this] { OnPasswordSetup(); });
}

int COptionMenuSetupDlg::DoModal()
{
    const int result = CDialog::DoModal();
    // The window took its children with it.
    preview = nullptr;
    scrollBar = nullptr;
    // Makes DrawPreview and UpdateControls return at once, now that the controls they work on are
    // gone.
    ready = false;
    return result;
}

BOOL COptionMenuSetupDlg::OnInitDialog()
{
    auto fill = [this](int id, std::span<const char* const> names) {
        for (const char* name : names) GetDlgItem(id).AddString(name);
    };
    // The lists need their entries before CDialog::OnInitDialog, whose data exchange selects by
    // index.
    fill(IDC_OPT_FORMAT, kFormatNames);
    fill(IDC_OPT_SELECTION, kSelectionNames);
    fill(IDC_OPT_INPUT_TYPE, kInputTypeNames);
    fill(IDC_OPT_TEXT_SOURCE, kTextSourceNames);
    for (int row = 0; row < kOptionRows; ++row) fill(IDC_OPT_KEY + row, kKeyNames);
    // The prompt row holds the prompt, its colon and the key typed; an option's row its
    // number, a full stop and its prompt.
    const int rowText = ProjectScreenColumns(*document) - kRowMarkCells;
    GetDlgItem(IDC_OPT_TITLE).LimitText(rowText);
    for (int row = 0; row < kOptionRows; ++row) GetDlgItem(IDC_OPT_PROMPT + row).LimitText(rowText);
    CDialog::OnInitDialog();
    // Takes the title back from the length-limited box, so the preview draws what the box holds.
    title = GetDlgItem(IDC_OPT_TITLE).GetWindowText();
    if (auto* count = qobject_cast<QLineEdit*>(GetDlgItem(IDC_OPT_COUNT).widget())) count->setMaxLength(kLargestCountDigits);

    scrollBar = SubclassDlgItem<QScrollBar>(IDC_OPT_SCROLL, Qt::Vertical);
    scrollBar->setSingleStep(1);
    scrollBar->setPageStep(kOptionRows);
    // Naming the scroll bar as context ends the connection when the bar is destroyed.
    QObject::connect(scrollBar, &QScrollBar::valueChanged, scrollBar, [this](int position) { OnScroll(position); });

    // Made a child of the dialog's window, which deletes it; DoModal then clears the pointer.
    preview = new CScreenPreview(static_cast<int>(form->m_nKind), document->m_bStatusBar,
                                 static_cast<int>(document->m_nCharWidth), static_cast<int>(document->m_nFontSize),
                                 document->m_strFontFace, document->m_nFontCharSet, GetWindow());
    preview->setGeometry(kPreviewRect);
    preview->show();
    preview->SetLayout(menuFormat);

    CDlgItem dataFiles = GetDlgItem(IDC_OPT_DATA_FILE);
    // Items are added in the order of m_DataFileList, and loadReferenceFile relies on that when it
    // uses the selected item as an index. If an id occurs twice, the first file is taken.
    for (const auto& file : document->m_DataFileList) {
        const int item = dataFiles.AddString(file->m_strCaption);
        if (!dataFile && file->m_nId == optionDataFileId) {
            dataFiles.SetCurSel(item);
            dataFile = file.get();
        }
    }
    CDlgItem variableList = GetDlgItem(IDC_OPT_VARIABLE);
    // This entry takes item 0, so variable i sits at item i + 1 throughout the dialog.
    variableList.AddString(dlg_msg::kNewIndicationItem);
    int variableItem = -1;
    for (const auto& variable : variables) {
        const int item = variableList.AddString(variable->m_strName);
        // Id 0 means that no variable is chosen, so it is not looked up.
        if (variableItem < 0 && optionVariableId != 0 && variable->m_nId == optionVariableId) variableItem = item;
    }
    variableList.SetCurSel(variableItem);
    FillFormTargetList(GetDlgItem(IDC_OPT_NEXT), *document, form->m_anItemTarget[0]);
    FillFormTargetList(GetDlgItem(IDC_OPT_ESC), *document, form->m_nEscForm);

    // Must come before the calls below, as OnCaptionChange, UpdateControls and DrawPreview do
    // nothing while it is false.
    ready = true;
    OnCaptionChange();
    OnPasswordCheck();
    GetDlgItem(IDC_OPT_VARIABLE_EDIT).EnableWindow(variableItem > 0);
    // Loads the reference file or sizes the lists to the count, so that the rows and the preview
    // drawn next have their data.
    applyTextSourceRule();
    UpdateControls();
    DrawPreview();
    return TRUE;
}

// Covers the controls that map straight to one member. Rows, fields and the variable are kept up
// to date by their handlers, and the two form targets are read in OnOK.
void COptionMenuSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_OPT_CAPTION, caption);
    DDX_Text(dx, IDC_OPT_TITLE, title);
    DDX_CBIndex(dx, IDC_OPT_FORMAT, menuFormat);
    DDX_CBIndex(dx, IDC_OPT_SELECTION, optionSelection);
    DDX_CBIndex(dx, IDC_OPT_INPUT_TYPE, optionInputType);
    DDX_CBIndex(dx, IDC_OPT_TEXT_SOURCE, optionTextSource);
    DDX_Text(dx, IDC_OPT_COUNT, optionCount);
    DDX_Check(dx, IDC_OPT_REFER, optionReferOn);
    DDX_Check(dx, IDC_OPT_PASSWORD, passwordOn);
}

// ---- Edits ----

void COptionMenuSetupDlg::OnCaptionChange()
{
    if (!ready) return;
    caption = GetDlgItem(IDC_OPT_CAPTION).GetWindowText();
    GetDlgItem(IDC_OPT_HEAD).SetWindowText(caption);
}

void COptionMenuSetupDlg::OnTitleChange()
{
    if (!ready) return;
    title = GetDlgItem(IDC_OPT_TITLE).GetWindowText();
    DrawPreview();
}

void COptionMenuSetupDlg::OnFormatChange()
{
    if (const int selection = GetDlgItem(IDC_OPT_FORMAT).GetCurSel(); selection >= 0) menuFormat = selection;
    DrawPreview();
    // The rows depend on the format as well: in one column some options do not fit the screen and
    // are disabled.
    UpdateControls();
}

void COptionMenuSetupDlg::OnSelectionChange()
{
    if (const int selection = GetDlgItem(IDC_OPT_SELECTION).GetCurSel(); selection >= 0) optionSelection = selection;
    // The two selections have different scroll ranges, so the rows start again from the first
    // option.
    firstRow = 0;
    // Options matched by their data are listed one per line.
    if (optionSelection == kWithData) {
        menuFormat = kOneColumn;
        GetDlgItem(IDC_OPT_FORMAT).SetCurSel(kOneColumn);
    }
    DrawPreview();
    UpdateControls();
}

void COptionMenuSetupDlg::OnInputTypeChange()
{
    if (const int selection = GetDlgItem(IDC_OPT_INPUT_TYPE).GetCurSel(); selection >= 0) optionInputType = selection;
}

void COptionMenuSetupDlg::OnTextSourceChange()
{
    if (const int selection = GetDlgItem(IDC_OPT_TEXT_SOURCE).GetCurSel(); selection >= 0) optionTextSource = selection;
    applyTextSourceRule();
    DrawPreview();
}

// Brings the lists in line with where the texts come from. A reference file sets their size by its
// records; "Define" with data uses the typed count. Keypad options have ten fixed slots and need
// no resizing here.
void COptionMenuSetupDlg::applyTextSourceRule()
{
    if (optionTextSource == kReferenceFile) {
        loadReferenceFile();
        return;
    }
    if (optionSelection == kWithData) resizeOptionLists(static_cast<size_t>(std::max(optionCount, 0)));
    UpdateControls();
}

void COptionMenuSetupDlg::OnCountChange()
{
    if (!ready || filling) return;
    const CString text = GetDlgItem(IDC_OPT_COUNT).GetWindowText();
    if (text.IsEmpty()) return;  // the user is typing a new number
    optionCount = std::atoi(text.GetString());
    resizeOptionLists(static_cast<size_t>(optionCount));
    UpdateControls();
    DrawPreview();
}

void COptionMenuSetupDlg::OnReferCheck()
{
    optionReferOn = GetDlgItem(IDC_OPT_REFER).GetCheck();
    UpdateControls();
}

void COptionMenuSetupDlg::OnKeyChange(int row)
{
    // With firstRow at 5, row 2 edits index 7, the eighth option.
    const size_t option = static_cast<size_t>(firstRow + row);
    const int selection = GetDlgItem(IDC_OPT_KEY + row).GetCurSel();
    // There are ten key slots, so the index is checked before it is used on the array.
    if (option >= kOptionSlots || selection < 0) return;
    optionKeys[option] = selection;
    DrawPreview();
    UpdateControls();
}

// Stores what was typed in a row into the list passed in, which is one of the three members.
void COptionMenuSetupDlg::OnRowTextChange(int row, int idBase, std::vector<CString>& list, bool redraw)
{
    // UpdateControls sets these same boxes; without the test its own writes would come back here
    // as edits.
    if (!ready || filling) return;
    const size_t option = static_cast<size_t>(firstRow + row);
    // A project whose lists are shorter than its option count gets the entries it edits.
    for (auto* each : {&inputList, &promptList, &referList})
        if (each->size() <= option) each->resize(option + 1);
    // The resizing above may move the strings but not the vector object, so the reference to the
    // list still holds.
    list[option] = GetDlgItem(idBase + row).GetWindowText();
    if (redraw) DrawPreview();
}

void COptionMenuSetupDlg::OnScroll(int position)
{
    if (!ready || filling) return;
    firstRow = std::clamp(position, 0, scrollLimit());
    // No redraw of the preview is needed, since its text does not depend on firstRow.
    UpdateControls();
}

// Sizes the three lists together, so that one index means the same option in each.
void COptionMenuSetupDlg::resizeOptionLists(size_t count)
{
    for (auto* list : {&inputList, &promptList, &referList}) ResizeOptionList(*list, count);
}

// ---- Reference file ----

void COptionMenuSetupDlg::OnDataFileChange()
{
    loadReferenceFile();
    DrawPreview();
}

// Rebuilds the three field lists, reads the chosen file whole into fileBuffer, sizes the option
// lists to its records and then copies the input and prompt columns through applyFieldRule. With
// no file selected the field lists offer just "Define".
void COptionMenuSetupDlg::loadReferenceFile()
{
    for (int which = 0; which < 3; ++which) {
        CDlgItem list = GetDlgItem(IDC_OPT_FIELD + which);
        list.ResetContent();
        // Being item 0, "Define" makes item k stand for field k, and field 0 for texts typed by
        // hand.
        list.AddString("Define");
    }
    // Drops the previous file first: if the new one cannot be opened, the record count stays 0 and
    // applyFieldRule copies nothing.
    fileBuffer.clear();
    recordCount = 0;
    const int selection = GetDlgItem(IDC_OPT_DATA_FILE).GetCurSel();
    if (selection < 0 || static_cast<size_t>(selection) >= document->m_DataFileList.size()) {
        for (int which = 0; which < 3; ++which) GetDlgItem(IDC_OPT_FIELD + which).SetCurSel(0);
    } else {
        dataFile = document->m_DataFileList[static_cast<size_t>(selection)].get();
        optionDataFileId = dataFile->m_nId;
        const DWORD fields = std::min<DWORD>(dataFile->m_nFieldCount, kMaxFields);
        for (DWORD k = 1; k <= fields; ++k) {
            const CString& name = dataFile->m_astrFieldTitle[k - 1];
            CString text;
            if (name.IsEmpty()) text.Format("Field %u", k);
            else text.Format("Field %u-%s", k, name.GetString());
            for (int which = 0; which < 3; ++which) GetDlgItem(IDC_OPT_FIELD + which).AddString(text);
        }
        recordLength = ReferenceRecordLength(*dataFile);
        std::ifstream in(dataFile->m_strPath.str(), std::ios::binary);
        if (in) {
            fileBuffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // Whole records are counted: 30 bytes at 12 per record give 2. The length is at least
            // 2, so the division is defined.
            recordCount = fileBuffer.size() / recordLength;
            resizeOptionLists(recordCount);
        }
        for (int which = 0; which < 3; ++which) {
            const DWORD field = fieldNumber(which);
            // A stored field number beyond the file's fields selects "Define". For the input and
            // prompt fields, applyFieldRule below then stores that 0.
            GetDlgItem(IDC_OPT_FIELD + which).SetCurSel(fields > 0 && field <= fields ? static_cast<int>(field) : 0);
        }
    }
    applyFieldRule(0, true);
    applyFieldRule(1, true);
}

void COptionMenuSetupDlg::OnFieldChange(int which) { applyFieldRule(which, which != 2); }

// Takes the field chosen for one column and copies that field of each record into the column's
// list. Field 0 leaves the list's texts as they are, ready for typing.
void COptionMenuSetupDlg::applyFieldRule(int which, bool redraw)
{
    if (const int selection = GetDlgItem(IDC_OPT_FIELD + which).GetCurSel(); selection >= 0)
        fieldNumber(which) = static_cast<DWORD>(selection);
    const DWORD field = fieldNumber(which);
    if (dataFile && !fileBuffer.empty() && field > 0) {
        std::vector<CString>& list = fieldList(which);
        // Tests both limits because the list can be longer than the record count: it keeps at
        // least ten entries.
        for (size_t record = 0; record < recordCount && record < list.size(); ++record)
            list[record] = ReferenceFieldText(fileBuffer, *dataFile, record, field);
    }
    if (redraw) DrawPreview();
    UpdateControls();
}

// The numbers follow the order of the IDC_OPT_FIELD controls. Here and in fieldNumber a reference
// is returned, so applyFieldRule changes the member itself.
std::vector<CString>& COptionMenuSetupDlg::fieldList(int which)
{
    return which == 0 ? inputList : which == 1 ? promptList : referList;
}

DWORD& COptionMenuSetupDlg::fieldNumber(int which)
{
    return which == 0 ? optionInputField : which == 1 ? optionPromptField : optionReferField;
}

// ---- Variable ----

void COptionMenuSetupDlg::OnVariableChange()
{
    CDlgItem list = GetDlgItem(IDC_OPT_VARIABLE);
    // Switched off first and on again just where a variable ends up selected, so the early returns
    // leave it disabled.
    GetDlgItem(IDC_OPT_VARIABLE_EDIT).EnableWindow(false);
    const int selection = list.GetCurSel();
    if (selection > 0 && static_cast<size_t>(selection) <= variables.size()) {
        // Item 1 is the first variable, at index 0, because of the "new" entry above it.
        optionVariableId = variables[static_cast<size_t>(selection - 1)]->m_nId;
        GetDlgItem(IDC_OPT_VARIABLE_EDIT).EnableWindow(true);
        return;
    }
    if (selection != 0) return;

    // From here on the "new" entry was picked. The variable is set up outside the list and joins
    // it after OK, so on Cancel it is simply destroyed.
    const DWORD number = NextVariableNumber(variables);
    auto variable = std::make_unique<CVariableItem>();
    variable->m_nId = number;
    variable->m_nType = 0;
    variable->m_strName.Format("m_Var%u", number);
    CVariableSetupDlg setup(*variable, variables, GetWindow());
    if (setup.DoModal() != IDOK) {
        // Clears the selection and the id together, so that the "new" entry does not remain
        // selected.
        list.SetCurSel(-1);
        optionVariableId = 0;
        return;
    }
    const size_t position = VariableInsertPosition(variables, number);
    // The list box and the vector must receive the variable at matching places, or later
    // selections would pick the wrong one. The name is read here, before the variable is moved
    // into the vector.
    list.InsertString(static_cast<int>(position) + 1, variable->m_strName);
    list.SetCurSel(static_cast<int>(position) + 1);
    variables.insert(variables.begin() + static_cast<std::ptrdiff_t>(position), std::move(variable));
    optionVariableId = number;
    GetDlgItem(IDC_OPT_VARIABLE_EDIT).EnableWindow(true);
}

void COptionMenuSetupDlg::OnVariableEdit()
{
    // Searches by id, and the dialog edits the variable found in the copied list directly. The
    // entry is then deleted and inserted again at the same item to show a changed name.
    const auto found = std::find_if(variables.begin(), variables.end(),
                                    [&](const auto& variable) { return variable->m_nId == optionVariableId; });
    if (optionVariableId == 0 || found == variables.end()) return;
    CVariableSetupDlg setup(**found, variables, GetWindow());
    if (setup.DoModal() != IDOK) return;
    const int item = static_cast<int>(found - variables.begin()) + 1;
    CDlgItem list = GetDlgItem(IDC_OPT_VARIABLE);
    list.DeleteString(item);
    list.InsertString(item, (*found)->m_strName);
    list.SetCurSel(item);
}

// ---- Password ----

void COptionMenuSetupDlg::OnPasswordCheck()
{
    GetDlgItem(IDC_OPT_PASSWORD_SETUP).EnableWindow(GetDlgItem(IDC_OPT_PASSWORD).GetCheck() != 0);
}

// Works on the dialog's own copy of the password, which reaches the form through StorePassword in
// OnOK.
void COptionMenuSetupDlg::OnPasswordSetup() { EditPassword(password, *document, GetWindow()); }

// ---- Preview and rows ----

size_t COptionMenuSetupDlg::dataOptionCount() const
{
    return optionTextSource == kReferenceFile ? recordCount : static_cast<size_t>(std::max(optionCount, 0));
}

void COptionMenuSetupDlg::DrawPreview()
{
    if (!preview || !ready) return;
    // The question mark stands after the prompt and its colon: "Item" shows as "Item:?", an empty
    // title as "?".
    preview->TitleLine().m_strText = title.IsEmpty() ? CString("?") : title + ":?";
    preview->TitleLine().Render();
    preview->SetLayout(menuFormat);
    OptionPreviewInput input;
    input.withData = optionSelection == kWithData;
    input.menuFormat = menuFormat;
    input.bigFont = document->m_nFontSize != 0;
    input.dataOptions = dataOptionCount();
    input.keys = optionKeys;
    // The input borrows the lists by pointer, which is enough because the body text is built
    // before this method returns.
    input.inputs = &inputList;
    input.prompts = &promptList;
    preview->SetBodyText(OptionPreviewBody(input));
    preview->update();
}

// The screen holds the prompt line and as many option lines as its rows leave: in one
// column the ninth option needs the status bar off and the tenth never fits.
bool COptionMenuSetupDlg::optionAvailable(int option) const
{
    if (menuFormat != kOneColumn) return true;
    const int rows = document->m_nFontSize != 0 ? 8 : 10;
    // One row goes to the prompt line and one to the status bar if it is on. In the large font
    // with the bar this leaves 8 - 1 - 1 = 6, so indexes 0 to 5 are available.
    return option < rows - 1 - (document->m_bStatusBar ? 1 : 0);
}

// Highest value for firstRow, at which the last option sits in the bottom row. For keypad options
// it is 10 less the visible rows; with fewer data options than rows it is 0 and nothing scrolls.
int COptionMenuSetupDlg::scrollLimit() const
{
    if (optionSelection != kWithData) return kOptionSlots - kOptionRows;
    return std::max(0, static_cast<int>(dataOptionCount()) - kOptionRows);
}

// Sets what is shown, enabled and written in the rows from the members alone, so it can be called
// after a change to them without regard to which one changed. It alters no option data, but may
// pull firstRow back into range.
void COptionMenuSetupDlg::UpdateControls()
{
    if (!ready) return;
    const bool withData = optionSelection == kWithData;
    const bool fromFile = optionTextSource == kReferenceFile;
    GetDlgItem(IDC_OPT_INPUT_TYPE).ShowWindow(withData);
    GetDlgItem(IDC_OPT_DATA_FILE).ShowWindow(fromFile);
    GetDlgItem(IDC_OPT_FIELD + 0).ShowWindow(withData && fromFile);
    GetDlgItem(IDC_OPT_FIELD + 1).ShowWindow(fromFile);
    GetDlgItem(IDC_OPT_FIELD + 2).ShowWindow(fromFile);
    GetDlgItem(IDC_OPT_COUNT).ShowWindow(withData && !fromFile);
    GetDlgItem(IDC_OPT_COUNT_LABEL).ShowWindow(withData || fromFile);
    GetDlgItem(IDC_OPT_COUNT_LABEL).SetWindowText(fromFile ? "Data File:" : "Option NO:");
    GetDlgItem(IDC_OPT_FORMAT).EnableWindow(!withData);
    GetDlgItem(IDC_OPT_FIELD + 2).EnableWindow(optionReferOn != 0);
    GetDlgItem(IDC_OPT_KEY_HEAD).SetWindowText(withData ? "Option Input" : "Key");

    // The number of options may have shrunk since the last call, so the position is limited before
    // it reaches the scroll bar and the rows.
    firstRow = std::clamp(firstRow, 0, scrollLimit());
    filling = true;
    {
        // Without the blocker, setRange and setValue could emit valueChanged and enter OnScroll in
        // the middle of the update.
        const QSignalBlocker blocker(scrollBar);
        scrollBar->setRange(0, scrollLimit());
        scrollBar->setValue(firstRow);
    }
    const size_t options = dataOptionCount();
    const bool referOn = optionReferOn != 0;
    for (int row = 0; row < kOptionRows; ++row) {
        const int option = firstRow + row;
        const size_t index = static_cast<size_t>(option);
        CString label;
        label.Format("Option %d", option + 1);
        GetDlgItem(IDC_OPT_ROW_LABEL + row).SetWindowText(label);
        GetDlgItem(IDC_OPT_KEY + row).ShowWindow(!withData);
        GetDlgItem(IDC_OPT_INPUT + row).ShowWindow(withData);
        // Rows beyond the end of a list are shown blank; the index is tested because the lists may
        // be shorter than the option count.
        GetDlgItem(IDC_OPT_INPUT + row).SetWindowText(index < inputList.size() ? inputList[index] : CString());
        GetDlgItem(IDC_OPT_PROMPT + row).SetWindowText(index < promptList.size() ? promptList[index] : CString());
        GetDlgItem(IDC_OPT_REFER_TEXT + row).SetWindowText(index < referList.size() ? referList[index] : CString());

        bool keyOn = false, inputOn = false, promptOn = false, referBoxOn = false;
        if (!withData) {
            const bool available = optionAvailable(option);
            // An option without a key takes no part in the keypad menu, so its prompt and refer
            // boxes stay disabled until a key is chosen.
            const bool keyed = index < kOptionSlots && optionKeys[index] != 0;
            GetDlgItem(IDC_OPT_KEY + row).SetCurSel(index < kOptionSlots ? optionKeys[index] : -1);
            keyOn = available;
            // A field number other than 0 means the text comes from the file, so the box is closed
            // to typing. The same rule governs the input and refer boxes below.
            promptOn = available && keyed && (!fromFile || optionPromptField == 0);
            referBoxOn = available && keyed && referOn && (!fromFile || optionReferField == 0);
        } else {
            // Rows past the last option stay visible but disabled: with 3 options, the fourth and
            // fifth rows.
            const bool live = options > index;
            inputOn = live && (!fromFile || optionInputField == 0);
            promptOn = live && (!fromFile || optionPromptField == 0);
            referBoxOn = live && referOn && (!fromFile || optionReferField == 0);
        }
        GetDlgItem(IDC_OPT_KEY + row).EnableWindow(keyOn);
        GetDlgItem(IDC_OPT_INPUT + row).EnableWindow(inputOn);
        GetDlgItem(IDC_OPT_PROMPT + row).EnableWindow(promptOn);
        GetDlgItem(IDC_OPT_REFER_TEXT + row).EnableWindow(referBoxOn);
    }
    filling = false;
}

// ---- Confirming ----

void COptionMenuSetupDlg::OnOK()
{
    // If the controls' values cannot be read, the dialog stays open and the form is unchanged.
    if (!UpdateData(true)) return;
    form->m_strName = caption;
    form->m_strTitle = title;
    form->m_nMenuFormat = static_cast<DWORD>(menuFormat);
    // Negative counts become 0 before the cast, which would otherwise make them very large.
    form->m_nOptionCount = static_cast<DWORD>(std::max(optionCount, 0));
    form->m_nOptionSelect = static_cast<DWORD>(optionSelection);
    form->m_nOptionTextSource = static_cast<DWORD>(optionTextSource);
    form->m_nOptionInputSource = static_cast<DWORD>(optionInputType);
    form->m_bPassword = passwordOn ? TRUE : FALSE;
    form->m_nOptionRefFile = optionDataFileId;
    form->m_nOptionInputField = optionInputField;
    form->m_nOptionPromptField = optionPromptField;
    form->m_bOptionRefer = optionReferOn ? TRUE : FALSE;
    form->m_nOptionReferField = optionReferField;
    form->m_nOptionVariable = optionVariableId;
    StorePassword(password, *form);
    for (size_t i = 0; i < kOptionSlots; ++i) form->m_anOptionKey[i] = static_cast<DWORD>(optionKeys[i]);
    // An option menu has one "Next to" target for its options, kept in the first item target.
    form->m_anItemTarget[0] = ChosenFormTarget(GetDlgItem(IDC_OPT_NEXT), *document);
    form->m_nEscForm = ChosenFormTarget(GetDlgItem(IDC_OPT_ESC), *document);
    form->m_OptionInputList = inputList;
    form->m_OptionPromptList = promptList;
    form->m_OptionReferList = referList;
    // Passes the edited variables to the document, which gives up its former ones. Pointers to
    // those old variables are invalid from here on; ids are what the form stores.
    document->m_VariableList = std::move(variables);
    variables.clear();
    EndDialog(IDOK);
}
