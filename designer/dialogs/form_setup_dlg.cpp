// The Form Setup dialog's frame: working copies, the action tree with Up and Down, the
// Setting panel, the preview, and confirming or cancelling.
#include "designer/dialogs/form_setup_dlg.h"

#include "designer/app/screen_preview.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/focus_edit.h"
#include "designer/dialogs/form_setup_text.h"
#include "platform/ui/text_codec.h"

#include <QTreeWidget>

namespace {

// Rows count from 1 and are 16 units apart: rowY(1) is 8 and rowY(8) is 120, so the Advance button
// at 136 sits one step below the last row.
constexpr int rowY(int row) { return 8 + 16 * (row - 1); }

// Wider than designed where Linux fonts need it: the tree, so that a label such as
// "Action 18(Compare)" shows whole below its root (the panel beside it moves right by as
// much), and the row controls, for the longest date and time format.
constexpr int kTreeWidth = 120;
// 90 is the tree width for which the panel's x positions are written, so the shift is 120 - 90 =
// 30. The tree ends at 196 + 120 = 316 and the row labels start at panelX(289) = 319; widening the
// tree moves the panel along and keeps this gap of 3.
constexpr int kPanelShift = kTreeWidth - 90;
constexpr int panelX(int x) { return x + kPanelShift; }
constexpr int kRowWidth = 96;

// Some controls share a place on purpose: the row 4 list with the prompt, the row 5 list with the
// path, and the row 7 list with its edit box. The panel code has to show one of each pair at a
// time. Labels and lists are addressed as base id plus row number, so those ids must stay
// consecutive.
constexpr DialogControl kFormSetupControls[] = {
    {IDC_FORM_CAPTION_TEXT, ControlKind::Static, 7, 8, 184, 12},
    {IDC_ACTION_TREE, ControlKind::ListControl, 196, 8, kTreeWidth, 222},
    {IDC_ACTION_UP, ControlKind::PushButton, 201, 234, 35, 14, "Up"},
    {IDC_ACTION_DOWN, ControlKind::PushButton, 247, 233, 35, 14, "Down"},
    {IDC_ACTION_NAME, ControlKind::Static, panelX(336), 8, 68, 12},
    {IDC_ROW_LABEL + 1, ControlKind::Static, panelX(289), rowY(1), 40, 12},
    {IDC_ROW_LABEL + 2, ControlKind::Static, panelX(289), rowY(2), 40, 12},
    {IDC_ROW_LABEL + 3, ControlKind::Static, panelX(289), rowY(3), 40, 12},
    {IDC_ROW_LABEL + 4, ControlKind::Static, panelX(289), rowY(4), 40, 12},
    {IDC_ROW_LABEL + 5, ControlKind::Static, panelX(289), rowY(5), 40, 12},
    {IDC_ROW_LABEL + 6, ControlKind::Static, panelX(289), rowY(6), 40, 12},
    {IDC_ROW_LABEL + 7, ControlKind::Static, panelX(289), rowY(7), 40, 12},
    {IDC_ROW_LABEL + 8, ControlKind::Static, panelX(289), rowY(8), 40, 12},
    {IDC_CAPTION_EDIT, ControlKind::Edit, panelX(334), rowY(1), kRowWidth, 12},
    {IDC_PROMPT_EDIT, ControlKind::Edit, panelX(334), rowY(4), kRowWidth, 12},
    {IDC_PATH_EDIT, ControlKind::Edit, panelX(334), rowY(5), kRowWidth, 12},
    {IDC_ROW7_EDIT, ControlKind::Edit, panelX(334), rowY(7), kRowWidth, 12, "", CS_HIDDEN},
    {IDC_ROW_LIST + 2, ControlKind::ComboBox, panelX(334), rowY(2), kRowWidth, 100},
    {IDC_ROW_LIST + 3, ControlKind::ComboBox, panelX(334), rowY(3), kRowWidth, 100},
    {IDC_ROW_LIST + 4, ControlKind::ComboBox, panelX(334), rowY(4), kRowWidth, 100},
    {IDC_ROW_LIST + 5, ControlKind::ComboBox, panelX(334), rowY(5), kRowWidth, 100},
    {IDC_ROW_LIST + 6, ControlKind::ComboBox, panelX(334), rowY(6), kRowWidth, 100},
    {IDC_ROW_LIST + 7, ControlKind::ComboBox, panelX(334), rowY(7), kRowWidth, 100},
    {IDC_ROW_LIST + 8, ControlKind::ComboBox, panelX(334), rowY(8), kRowWidth, 100, "", CS_HIDDEN},
    {IDC_ADVANCE, ControlKind::PushButton, panelX(379), 136, 36, 14, "Advance"},
    {IDC_BROWSE_OUTPUT, ControlKind::PushButton, panelX(379), 154, 36, 14, "..."},
    // The check boxes are as wide as their texts need; the Rodu Duvor "..." follows its box.
    {IDC_ENTER_CONFIRM, ControlKind::CheckBox, panelX(325), 180, 110, 10, "\"Enter\" to confirm in Reader"},
    {IDC_AUTO_SCAN, ControlKind::CheckBox, panelX(325), 193, 100, 10, "Auto Scan"},
    {IDC_DATA_MAGIC, ControlKind::CheckBox, panelX(325), 208, 56, 10, "Rodu Duvor"},
    {IDC_DATA_MAGIC_SETUP, ControlKind::PushButton, panelX(383), 206, 36, 14, "..."},
    {IDC_DISPLAY_LABEL, ControlKind::Static, panelX(320), 225, 32, 12, "Display:"},
    {IDC_DISPLAY_TIME, ControlKind::ComboBox, panelX(355), 225, 70, 100},
    {IDOK, ControlKind::DefPushButton, 157, 255, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 213, 255, 50, 14, "Cancel"},
};
// Wide enough for the longest check box and a margin like the template's.
constexpr DialogTemplate kFormSetupTemplate{142, dlg_msg::kFormSetupCaption, panelX(325) + 110 + 6, 276,
                                           kFormSetupControls};

// Both points belong to the rectangle, as QRect counts its corners in: 328 - 7 + 1 = 322 wide and
// 364 - 43 + 1 = 322 high.
const QRect kPreviewRect(QPoint(7, 43), QPoint(328, 364));
// OnSelChangedTree works out the selection from an item's text, so a changed label must still suit
// ActionNumberOfLabel.
constexpr const char* kRootLabel = "Action Form";
constexpr const char* kSettingLabel = "Setting";

}  // namespace

// Caption, pause mode and the two target forms are edited as members and the actions in working;
// the form itself is written in OnOK. The form and the document are kept as pointers, so both must
// outlive the dialog.
CFormSetupDlg::CFormSetupDlg(CForm& form, CDravikDoc& document, QWidget* parent)
    : CDialog(kFormSetupTemplate, parent), caption(form.m_strName), pauseMode(form.m_nEndMode),
      nextFormId(form.m_anItemTarget[0]), escFormId(form.m_nEscForm), form(&form), document(&document),
      working(form, document)
{
    OnClicked(IDC_ACTION_UP, [this] { OnUp(); });
    OnClicked(IDC_ACTION_DOWN, [this] { OnDown(); });
    OnNotify(IDC_CAPTION_EDIT, Notify::Changed, [this] { OnChangeCaption(); });
    OnNotify(IDC_ROW_LIST + 2, Notify::SelChange, [this] { OnSelChangeType(); });
    OnNotify(IDC_ROW_LIST + 3, Notify::SelChange, [this] { OnSelChangeRow3(); });
    OnNotify(IDC_ROW_LIST + 4, Notify::SelChange, [this] { OnSelChangeRow4(); });
    OnNotify(IDC_ROW_LIST + 5, Notify::SelChange, [this] { OnSelChangeRow5(); });
    OnNotify(IDC_ROW_LIST + 6, Notify::SelChange, [this] { OnSelChangeRow6(); });
    OnNotify(IDC_ROW_LIST + 7, Notify::SelChange, [this] { OnSelChangeRow7(); });
    OnNotify(IDC_PROMPT_EDIT, Notify::Changed, [this] { OnChangePrompt(); });
    OnNotify(IDC_PATH_EDIT, Notify::Changed, [this] { OnChangeConstant(); });
    // An empty handler: typing in the row 7 edit box has no immediate effect here.
    OnNotify(IDC_ROW7_EDIT, Notify::Changed, [] {});
    OnNotify(IDC_DISPLAY_TIME, Notify::SelChange, [this] { OnSelChangeDisplayTime(); });
    OnClicked(IDC_AUTO_SCAN, [this] { OnAutoScan(); });
    OnClicked(IDC_ENTER_CONFIRM, [this] { OnEnterToConfirm(); });
    OnClicked(IDC_DATA_MAGIC, [this] { OnDataMagic(); });
    OnClicked(IDC_BROWSE_OUTPUT, [this] { OnBrowseOutputFile(); });
    OnClicked(IDC_ADVANCE, [this] { OnAdvance(); });
    OnClicked(IDC_DATA_MAGIC_SETUP, [this] { OnDataMagicSetup(); });
}

CFormSetupDlg::~CFormSetupDlg() = default;

// The result is held back until the pointers to the destroyed child widgets are cleared. The
// dialog object outlives its window, and setPreviewLine relies on a null preview to know that
// there is nothing to draw on.
int CFormSetupDlg::DoModal()
{
    const int result = CDialog::DoModal();
    // The window took its children with it.
    preview = nullptr;
    tree = nullptr;
    editedPath = nullptr;
    currentDataFile = nullptr;
    return result;
}

// The order matters: the preview, the focus handlers, the display times and the tree have to exist
// before rebuildPanel and the preview lines use them.
BOOL CFormSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    preview = new CScreenPreview(static_cast<int>(form->m_nKind), document->m_bStatusBar,
                                 static_cast<int>(document->m_nCharWidth), static_cast<int>(document->m_nFontSize),
                                 document->m_strFontFace, document->m_nFontCharSet, GetWindow());
    preview->SetLayout(0);
    preview->setGeometry(kPreviewRect);
    preview->show();

    // The plain edit boxes are replaced by ones that report focus changes, which lets the dialog
    // act when the user leaves the prompt or enters and leaves the path.
    if (auto* prompt = SubclassDlgItem<CFocusEdit>(IDC_PROMPT_EDIT)) prompt->onKillFocus = [this] { OnKillFocusPrompt(); };
    if (auto* path = SubclassDlgItem<CFocusEdit>(IDC_PATH_EDIT)) {
        path->onSetFocus = [this] { OnSetFocusPath(); };
        path->onKillFocus = [this] { OnKillFocusPath(); };
    }
    for (const char* text : DisplayTimeTexts()) GetDlgItem(IDC_DISPLAY_TIME).AddString(text);

    tree = SubclassDlgItem<QTreeWidget>(IDC_ACTION_TREE);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setRootIsDecorated(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    fillTree();
    // Connected after fillTree, so that building the tree cannot run OnSelChangedTree halfway
    // through. The first panel is therefore built by the direct rebuildPanel call below.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this] { OnSelChangedTree(); });

    GetDlgItem(IDC_FORM_CAPTION_TEXT).SetWindowText(caption);
    GetDlgItem(IDC_ACTION_UP).ShowWindow(false);
    GetDlgItem(IDC_ACTION_DOWN).ShowWindow(false);
    rebuildPanel();
    // Display and input actions are the kinds given a line at the start; the line of any other
    // kind is not set here.
    for (int number = 1; number <= kActionsPerForm; ++number) {
        const DWORD kind = working.Actions()[static_cast<size_t>(number - 1)].m_nKind;
        if (kind == ActionDisplay || kind == ActionInput) setPreviewLine(number);
    }
    return TRUE;
}

// Just these four controls are exchanged. The caption and the target forms are read from their
// controls by code of their own, so UpdateData(true) does not collect them.
void CFormSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, IDC_DISPLAY_TIME, displayTimeIndex);
    DDX_Check(dx, IDC_AUTO_SCAN, autoScanCheck);
    DDX_Check(dx, IDC_ENTER_CONFIRM, enterConfirmCheck);
    DDX_Check(dx, IDC_DATA_MAGIC, dataMagicCheck);
}

// Setting goes in first and the actions follow in order, so the child index under the root equals
// the action number: action 3 is child 3. selectTreeItem depends on this. The tree owns the root
// and the root its children, so nothing is deleted here.
void CFormSetupDlg::fillTree()
{
    auto* root = new QTreeWidgetItem(QStringList(kRootLabel));
    tree->addTopLevelItem(root);
    root->addChild(new QTreeWidgetItem(QStringList(kSettingLabel)));
    for (int number = 1; number <= kActionsPerForm; ++number) {
        const CString label = ActionTreeLabel(number, working.Actions()[static_cast<size_t>(number - 1)].m_nKind);
        root->addChild(new QTreeWidgetItem(QStringList(platform::ui::ToQString(label))));
    }
    root->setExpanded(true);
}

// Item 0 under the root is "Setting", item n the action numbered n.
void CFormSetupDlg::selectTreeItem(int actionNumber)
{
    if (QTreeWidgetItem* root = tree->topLevelItem(0)) tree->setCurrentItem(root->child(actionNumber));
}

// The new number has to be stored first, since the buttons and rebuildPanel ask SelectedAction().
// Up and Down are hidden for Setting, which is number 0. For actions they are shown, with Up
// disabled on the first and Down on the last, where there is no neighbour to swap with.
void CFormSetupDlg::OnSelChangedTree()
{
    QTreeWidgetItem* item = tree->currentItem();
    const CString label = item ? platform::ui::FromQString(item->text(0)) : CString();
    // With no current item the label is empty. The upper limit keeps the number within the actions
    // of the form, as it serves as an index after subtracting 1.
    working.SelectAction(static_cast<DWORD>(std::min(ActionNumberOfLabel(label), kActionsPerForm)));
    GetDlgItem(IDC_ACTION_UP).ShowWindow(SelectedAction() > 0);
    GetDlgItem(IDC_ACTION_DOWN).ShowWindow(SelectedAction() > 0);
    GetDlgItem(IDC_ACTION_UP).EnableWindow(SelectedAction() > 1);
    GetDlgItem(IDC_ACTION_DOWN).EnableWindow(SelectedAction() < kActionsPerForm);
    rebuildPanel();
}

// Check boxes and display time are read into the members before the controls are hidden and
// reused. Then all is hidden and just what the selection needs comes back: the Setting panel for
// number 0, otherwise the list of kinds, with OnSelChangeType called as if the user had just
// chosen the kind.
void CFormSetupDlg::rebuildPanel()
{
    UpdateData(true);
    hidePanelControls();
    if (SelectedAction() == 0) {
        showSettingPanel();
        return;
    }
    fillTextList(2, ActionKindNames(), action().m_nKind);
    OnSelChangeType();
}

void CFormSetupDlg::hidePanelControls()
{
    for (int row = 1; row <= kPanelRows; ++row) {
        // Row 2 stays visible because both panels use it: as Pause for Setting and as the kind of
        // the selected action.
        if (row == 2) continue;
        GetDlgItem(IDC_ROW_LABEL + row).ShowWindow(false);
        GetDlgItem(IDC_ROW_LIST + row).ShowWindow(false);
    }
    for (int id : {IDC_CAPTION_EDIT, IDC_PROMPT_EDIT, IDC_PATH_EDIT, IDC_ROW7_EDIT, IDC_ACTION_NAME, IDC_ENTER_CONFIRM,
                   IDC_AUTO_SCAN, IDC_DATA_MAGIC, IDC_DATA_MAGIC_SETUP, IDC_BROWSE_OUTPUT, IDC_ADVANCE,
                   IDC_DISPLAY_LABEL, IDC_DISPLAY_TIME})
        GetDlgItem(id).ShowWindow(false);
}

// Shows the form's own values from the members, not from the form, so edits made before visiting
// an action reappear on return.
void CFormSetupDlg::showSettingPanel()
{
    showRow(1, "Caption:", false);
    GetDlgItem(IDC_CAPTION_EDIT).SetWindowText(caption);
    // The row is already visible, so a new label text and new list contents are enough.
    GetDlgItem(IDC_ROW_LABEL + 2).SetWindowText("Pause:");
    fillTextList(2, PauseTexts(), pauseMode);
    showRow(3, "Next to:", true);
    fillFormList(3, nextFormId);
    showRow(4, "ESC:", true);
    fillFormList(4, escFormId);
}

void CFormSetupDlg::OnChangeCaption()
{
    // The box stands for the form's caption while Setting is selected. Without this test, a change
    // to it during the editing of an action would overwrite that caption.
    if (SelectedAction() != 0) return;
    caption = GetDlgItem(IDC_CAPTION_EDIT).GetWindowText();
    GetDlgItem(IDC_FORM_CAPTION_TEXT).SetWindowText(caption);
}

// "Exit" first, then every form of the project by caption; a target that names no form
// shows "Exit" but keeps its value until the user chooses.
void CFormSetupDlg::fillFormList(int row, DWORD selectedId)
{
    CDlgItem list = GetDlgItem(IDC_ROW_LIST + row);
    list.ResetContent();
    list.AddString("Exit");
    // Index 0 is "Exit", so the forms start at 1. Because 0 also means that no match was found
    // yet, the loop keeps the first form with the id.
    int selection = 0;
    for (const auto& each : document->m_FormList) {
        const int index = list.AddString(each->m_strName);
        if (selectedId != 0 && each->m_nId == selectedId && selection == 0) selection = index;
    }
    list.SetCurSel(selection);
}

// The list has "Exit" in front, so item n is the form at n - 1: item 3 gives m_FormList[2]. That
// is why an index equal to the list's size is still valid. With no selection (-1) the stored id is
// left alone.
void CFormSetupDlg::storeFormChoice(int row, DWORD& formId)
{
    const int selection = GetDlgItem(IDC_ROW_LIST + row).GetCurSel();
    if (selection == 0) formId = 0;
    else if (selection > 0 && static_cast<size_t>(selection) <= document->m_FormList.size())
        formId = document->m_FormList[static_cast<size_t>(selection - 1)]->m_nId;
}

void CFormSetupDlg::setPreviewLine(int actionNumber)
{
    if (!preview) return;
    preview->SetPromptText(actionNumber - 1, ActionPreviewLine(working.Actions()[static_cast<size_t>(actionNumber - 1)]));
    preview->update();
}

void CFormSetupDlg::OnUp() { moveSelectedAction(-1); }
void CFormSetupDlg::OnDown() { moveSelectedAction(+1); }

// Moving action 4 up swaps array elements 3 and 2 and leaves number 3 selected, so the selection
// follows the moved action. Number 0 (Setting) and a step beyond either end are refused before
// anything changes.
void CFormSetupDlg::moveSelectedAction(int step)
{
    const int number = static_cast<int>(SelectedAction());
    const int other = number + step;
    if (number < 1 || other < 1 || other > kActionsPerForm) return;
    std::swap(working.Actions()[static_cast<size_t>(number - 1)], working.Actions()[static_cast<size_t>(other - 1)]);
    // Re-actions refer to actions by number, so the two numbers are exchanged throughout the
    // actions; otherwise they would point to the wrong action after the swap.
    SwapReActionNumbers(working.Actions(), static_cast<DWORD>(number), static_cast<DWORD>(other));
    // Both swapped places are rebuilt: this call handles the old number, and selecting the other
    // tree item below runs OnSelChangedTree, which rebuilds the panel for the new one.
    rebuildPanel();
    working.SelectAction(static_cast<DWORD>(other));
    selectTreeItem(other);
}

// All checks come before the first write, so a refused OK leaves the form as it was and the dialog
// open.
void CFormSetupDlg::OnOK()
{
    for (int number = 1; number <= kActionsPerForm; ++number) {
        const CFormAction& each = working.Actions()[static_cast<size_t>(number - 1)];
        // The test applies to output actions whose source is 1 and looks at the file name part
        // alone, so a space elsewhere in the path is accepted. The first offending action is named
        // in the message and ends the check.
        if (each.m_nKind == ActionOutput && each.m_nOutputSource == 1 && FileNamePart(each.m_strOutputFile).Find(' ') >= 0) {
            CString text;
            text.Format(dlg_msg::kOutputFileSpaceFormat, number);
            AfxMessageBox(text);
            return;
        }
    }
    if (!UpdateData(true)) return;
    if (!IsValidCaption(caption)) {
        AfxMessageBox(dlg_msg::kCaptionInvalid);
        return;
    }

    form->m_strName = caption;
    form->m_nEndMode = pauseMode;
    form->m_anItemTarget[0] = nextFormId;
    form->m_nEscForm = escFormId;
    // The working actions have to reach the form before Discard, which ends the working copy on OK
    // and Cancel alike.
    working.WriteBack(*form);
    working.Discard();
    EndDialog(IDOK);
}

// Nothing needs undoing in the form, because the caption, pause mode and targets are still in
// members and the actions in working.
void CFormSetupDlg::OnCancel()
{
    working.Discard();
    EndDialog(IDCANCEL);
}
