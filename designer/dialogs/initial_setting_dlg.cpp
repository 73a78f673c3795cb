// The Initial Setting dialog: the type list, the detail items of each type and the detail
// controls that follow them, each edit written into the action copy at once.
#include "designer/dialogs/initial_setting_dlg.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_working_copy.h"
#include "designer/dialogs/initial_summary.h"
#include "designer/dialogs/record_field_setup_dlg.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The detail lines, top to bottom; the detail controls move between them.
constexpr int lineY(int line) { return 40 + 18 * (line - 1); }
constexpr int kLabelX = 98;
constexpr int kListX = 142;
constexpr int kChoiceWidth = 50;   // "Fixed" / "Variable"
// A choice list ends at 142 + 50 = 192, which leaves 4 units before the control beside it.
constexpr int kSecondX = 196;      // the number or variable beside a choice

// Several controls lie on the same spot, such as the constant edit and the first list, or the
// number edit and the variable list. The handlers must keep at most one of such a pair visible.
// Places given here for the second list and the extract controls are starting values;
// OnDetailChange moves them.
constexpr DialogControl kInitialSettingControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 48, 8, "Initial Type:"},
    {IDC_INITIAL_TYPE, ControlKind::ComboBox, 56, 7, 100, 80},
    {IDC_STATIC, ControlKind::GroupBox, 7, 26, 84, 124, "Detail Item"},
    {IDC_INITIAL_DETAIL, ControlKind::ListBox, 12, 38, 74, 106},
    {IDC_DETAIL_LABEL1, ControlKind::Static, kLabelX, lineY(1) + 2, 42, 8},
    {IDC_DETAIL_LIST1, ControlKind::ComboBox, kListX, lineY(1), 118, 100},
    {IDC_CONSTANT_EDIT, ControlKind::Edit, kListX, lineY(1), 118, 12},
    {IDC_DETAIL_LABEL2, ControlKind::Static, kLabelX, lineY(2) + 2, 42, 8},
    {IDC_DETAIL_LIST2, ControlKind::ComboBox, kListX, lineY(2), 118, 100},
    {IDC_RECORD_NUMBER, ControlKind::Edit, kSecondX, lineY(2), 64, 12, "", CS_NUMBER},
    {IDC_RECORD_VARIABLE, ControlKind::ComboBox, kSecondX, lineY(2), 64, 100},
    {IDC_DETAIL_LABEL3, ControlKind::Static, kLabelX, lineY(3) + 2, 42, 8},
    {IDC_DETAIL_LIST3, ControlKind::ComboBox, kListX, lineY(3), kChoiceWidth, 100},
    {IDC_FIELD_NUMBER, ControlKind::Edit, kSecondX, lineY(3), 64, 12, "", CS_NUMBER},
    {IDC_FIELD_VARIABLE, ControlKind::ComboBox, kSecondX, lineY(3), 64, 100},
    {IDC_RECORD_SETUP, ControlKind::PushButton, kSecondX, lineY(2) - 2, 50, 14, "Setup"},
    {IDC_EXTRACT_CHECK, ControlKind::CheckBox, kLabelX, lineY(3), 80, 10, "Extract Data"},
    {IDC_EXTRACT_LABEL, ControlKind::Static, kLabelX, lineY(4) + 2, 50, 8, "Extract digit:"},
    {IDC_EXTRACT_FROM, ControlKind::Edit, 150, lineY(4), 30, 12, "", CS_NUMBER},
    {IDC_EXTRACT_TILDE, ControlKind::Static, 184, lineY(4) + 2, 8, 8, "~"},
    {IDC_EXTRACT_TO, ControlKind::Edit, 194, lineY(4), 30, 12, "", CS_NUMBER},
    {IDC_NO_MORE_MODIFY, ControlKind::CheckBox, 7, 156, 120, 10, "No more modify value."},
    {IDOK, ControlKind::DefPushButton, 80, 176, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 140, 176, 50, 14, "Cancel"},
};
constexpr DialogTemplate kInitialSettingTemplate{215, dlg_msg::kInitialSettingCaption, 270, 198, kInitialSettingControls};

constexpr const char* kTypeNames[] = {"None", "Constant", "Lookup File", "Variable"};
// The values are both the item positions in the type list and the numbers stored in the action, so
// kTypeNames must keep this order.
enum InitialType { TypeNone = 0, TypeConstant = 1, TypeLookupFile = 2, TypeVariable = 3 };
// The item positions under "Lookup File", stored in the action as its detail.
enum DataMode { RecordCount = 0, LookupField = 1, AssignedField = 2 };
// The position doubles as the stored flag: 0 for a fixed number, 1 for a variable.
constexpr const char* kFixedOrVariable[] = {"Fixed", "Variable"};
constexpr DWORD kMaxExtractDigit = 255;

CString numberText(DWORD number)
{
    CString text;
    text.Format("%d", static_cast<int>(number));
    return text;
}

// OnDetailChange hides all of these before it shows what the new item needs. A detail control left
// out of this table would stay on screen after a change of type.
constexpr int kDetailControls[] = {
    IDC_DETAIL_LABEL1,  IDC_DETAIL_LIST1,   IDC_CONSTANT_EDIT,   IDC_DETAIL_LABEL2, IDC_DETAIL_LIST2,
    IDC_RECORD_NUMBER,  IDC_RECORD_VARIABLE, IDC_DETAIL_LABEL3,  IDC_DETAIL_LIST3,  IDC_FIELD_NUMBER,
    IDC_FIELD_VARIABLE, IDC_RECORD_SETUP,   IDC_EXTRACT_CHECK,   IDC_EXTRACT_LABEL, IDC_EXTRACT_FROM,
    IDC_EXTRACT_TILDE,  IDC_EXTRACT_TO,
};

}  // namespace

// The dialog edits its own copy of the action. A change runs down a chain: the type fills the
// detail items, the item shows its controls and fills the source list, and the source fills the
// record and field choices. Each step reads the control above it, so a handler must finish filling
// its list before calling the next. The initialisers read this->action because the parameter has
// been moved from, which requires that member to be declared before the ones set from it.
CInitialSettingDlg::CInitialSettingDlg(CFormAction action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kInitialSettingTemplate, parent), action(std::move(action)), working(&working),
      typeIndex(static_cast<int>(this->action.m_nInitialType)), extractFrom(this->action.m_nExtractFrom),
      extractTo(this->action.m_nExtractTo), noMoreModify(this->action.m_bLockValue ? 1 : 0)
{
    OnNotify(IDC_INITIAL_TYPE, Notify::SelChange, [this] { OnTypeChange(); });
    OnNotify(IDC_INITIAL_DETAIL, Notify::SelChange, [this] { OnDetailChange(); });
    OnNotify(IDC_DETAIL_LIST1, Notify::SelChange, [this] { OnDataSourceChange(); });
    OnNotify(IDC_DETAIL_LIST2, Notify::SelChange, [this] { OnRecordChoice(); });
    OnNotify(IDC_DETAIL_LIST3, Notify::SelChange, [this] { OnFieldChoice(); });
    OnNotify(IDC_RECORD_VARIABLE, Notify::SelChange, [this] { OnRecordVariable(); });
    OnNotify(IDC_FIELD_VARIABLE, Notify::SelChange, [this] { OnFieldVariable(); });
    OnClicked(IDC_EXTRACT_CHECK, [this] { OnExtract(); });
    OnNotify(IDC_CONSTANT_EDIT, Notify::Changed, [this] { OnChangeConstant(); });
    // this->action names the member; the plain name would mean the constructor's parameter. The
    // number is passed by reference, so one handler serves both the record and the field edit.
    OnNotify(IDC_RECORD_NUMBER, Notify::Changed, [this] { OnChangeNumber(IDC_RECORD_NUMBER, this->action.m_nRecordNumber); });
    OnNotify(IDC_FIELD_NUMBER, Notify::Changed, [this] { OnChangeNumber(IDC_FIELD_NUMBER, this->action.m_nFieldNumber); });
    OnNotify(IDC_EXTRACT_FROM, Notify::Changed, [this] { OnChangeExtractNumber(); });
    OnNotify(IDC_EXTRACT_TO, Notify::Changed, [this] { OnChangeExtractNumber(); });
    OnClicked(IDC_NO_MORE_MODIFY, [this] { OnNoMoreModify(); });
    OnClicked(IDC_RECORD_SETUP, [this] { OnSetup(); });
}

BOOL CInitialSettingDlg::OnInitDialog()
{
    for (const char* name : kTypeNames) GetDlgItem(IDC_INITIAL_TYPE).AddString(name);
    // Filling the edits counts as a change to them. The flag makes their handlers return, so they
    // don't copy half-filled controls into the action.
    filling = true;
    CDialog::OnInitDialog();
    filling = false;
    // The base call sets the type; this builds the detail list and all the controls that depend on
    // it.
    OnTypeChange();
    return TRUE;
}

void CInitialSettingDlg::DoDataExchange(CDataExchange& dx)
{
    // The constant, the record and field numbers and the detail lists are not exchanged here.
    // Their handlers read the controls directly, so a new control of that sort needs its own
    // handler.
    DDX_CBIndex(dx, IDC_INITIAL_TYPE, typeIndex);
    DDX_LBIndex(dx, IDC_INITIAL_DETAIL, detailItem);
    DDX_Check(dx, IDC_EXTRACT_CHECK, extractCheck);
    DDX_Text(dx, IDC_EXTRACT_FROM, extractFrom);
    DDV_MinMaxUInt(dx, extractFrom, 1, kMaxExtractDigit);
    DDX_Text(dx, IDC_EXTRACT_TO, extractTo);
    DDV_MinMaxUInt(dx, extractTo, 1, kMaxExtractDigit);
    DDX_Check(dx, IDC_NO_MORE_MODIFY, noMoreModify);
}

void CInitialSettingDlg::setText(int id, const CString& text)
{
    // Marks the text as the program's own, so the Changed handlers ignore it. The flag is cleared
    // afterwards, not restored: a caller that had raised it itself finds it down.
    filling = true;
    GetDlgItem(id).SetWindowText(text);
    filling = false;
}

void CInitialSettingDlg::OnTypeChange()
{
    UpdateData(true);
    // No selection gives -1, and the action then keeps its type.
    if (typeIndex >= 0) action.m_nInitialType = static_cast<DWORD>(typeIndex);
    CDlgItem details = GetDlgItem(IDC_INITIAL_DETAIL);
    details.ResetContent();
    // "None" and "Constant" have a single item, so their selection is item 0.
    int selected = 0;
    switch (action.m_nInitialType) {
    case TypeNone: details.AddString("None"); break;
    case TypeConstant: details.AddString("Fixed Data"); break;
    case TypeLookupFile:
        for (const char* item : {"Record #", "Lookup Field Data", "Assigned Field Data"}) details.AddString(item);
        selected = static_cast<int>(action.m_nInitialDetail);
        break;
    case TypeVariable:
        for (const char* item : {"Value", "Data Length"}) details.AddString(item);
        // Variables keep their detail in a member of their own, so switching between "Lookup File"
        // and "Variable" does not mix up the two choices.
        selected = static_cast<int>(action.m_nVariableDetail);
        break;
    default: break;
    }
    details.SetCurSel(selected);
    // Called directly, so the controls are rebuilt for the new type even when the item number is
    // the same as before.
    OnDetailChange();
}

void CInitialSettingDlg::hideDetailControls()
{
    for (int id : kDetailControls) GetDlgItem(id).ShowWindow(false);
}

// The extract (or filter) check box on one line, the extract digits on the next.
void CInitialSettingDlg::showExtractControls(int line)
{
    GetDlgItem(IDC_EXTRACT_CHECK).MoveWindow(DialogUnitsToPixels(kLabelX, lineY(line), 80, 10));
    GetDlgItem(IDC_EXTRACT_LABEL).MoveWindow(DialogUnitsToPixels(kLabelX, lineY(line + 1) + 2, 50, 8));
    GetDlgItem(IDC_EXTRACT_FROM).MoveWindow(DialogUnitsToPixels(150, lineY(line + 1), 30, 12));
    GetDlgItem(IDC_EXTRACT_TILDE).MoveWindow(DialogUnitsToPixels(184, lineY(line + 1) + 2, 8, 8));
    GetDlgItem(IDC_EXTRACT_TO).MoveWindow(DialogUnitsToPixels(194, lineY(line + 1), 30, 12));
    // The same check box reads "Filter Data" for "Record #", so its text is set again on each
    // showing.
    GetDlgItem(IDC_EXTRACT_CHECK).SetWindowText("Extract Data");
    // The box must show the stored flag before OnExtract runs, because OnExtract copies the box
    // back into the flag. Otherwise the filter's tick would end up as the extract flag.
    GetDlgItem(IDC_EXTRACT_CHECK).SetCheck(action.m_bExtract ? 1 : 0);
    setText(IDC_EXTRACT_FROM, numberText(action.m_nExtractFrom));
    setText(IDC_EXTRACT_TO, numberText(action.m_nExtractTo));
    for (int id : {IDC_EXTRACT_CHECK, IDC_EXTRACT_LABEL, IDC_EXTRACT_FROM, IDC_EXTRACT_TILDE, IDC_EXTRACT_TO})
        GetDlgItem(id).ShowWindow(true);
}

void CInitialSettingDlg::OnDetailChange()
{
    detailItem = GetDlgItem(IDC_INITIAL_DETAIL).GetCurSel();
    // Starting from nothing visible, each case below needs to show just its own controls. "None"
    // shows none.
    hideDetailControls();
    auto showLabel = [this](int id, const char* text) {
        GetDlgItem(id).SetWindowText(text);
        GetDlgItem(id).ShowWindow(true);
    };
    switch (action.m_nInitialType) {
    case TypeConstant:
        showLabel(IDC_DETAIL_LABEL1, "Constant:");
        GetDlgItem(IDC_CONSTANT_EDIT).ShowWindow(true);
        setText(IDC_CONSTANT_EDIT, action.m_strInitialText);
        break;
    case TypeLookupFile: {
        showLabel(IDC_DETAIL_LABEL1, "Data File:");
        GetDlgItem(IDC_DETAIL_LIST1).ShowWindow(true);
        // A stored mode that names no item shows only the data file.
        if (detailItem == RecordCount) {
            GetDlgItem(IDC_EXTRACT_CHECK).MoveWindow(DialogUnitsToPixels(kLabelX, lineY(2), 80, 10));
            GetDlgItem(IDC_EXTRACT_CHECK).SetWindowText("Filter Data");
            GetDlgItem(IDC_EXTRACT_CHECK).SetCheck(action.m_bFilter ? 1 : 0);
            GetDlgItem(IDC_EXTRACT_CHECK).ShowWindow(true);
            GetDlgItem(IDC_RECORD_SETUP).ShowWindow(true);
        } else if (detailItem == LookupField) {
            showLabel(IDC_DETAIL_LABEL2, "Field:");
            // A field name gets the full width of 118; for "Record #:" the same list shrinks to 50
            // to make room for the number or variable.
            GetDlgItem(IDC_DETAIL_LIST2).MoveWindow(DialogUnitsToPixels(kListX, lineY(2), 118, 12));
            GetDlgItem(IDC_DETAIL_LIST2).ShowWindow(true);
            showExtractControls(3);
        } else if (detailItem == AssignedField) {
            showLabel(IDC_DETAIL_LABEL2, "Record #:");
            showLabel(IDC_DETAIL_LABEL3, "Field #:");
            GetDlgItem(IDC_DETAIL_LIST2).MoveWindow(DialogUnitsToPixels(kListX, lineY(2), kChoiceWidth, 12));
            GetDlgItem(IDC_DETAIL_LIST2).ShowWindow(true);
            GetDlgItem(IDC_DETAIL_LIST3).ShowWindow(true);
            showExtractControls(4);
        }
        // With no item selected the stored detail is kept, so merely showing such an action does
        // not alter it.
        if (detailItem >= 0) action.m_nInitialDetail = static_cast<DWORD>(detailItem);
        // The order matters: the file list must be filled before OnDataSourceChange reads its
        // selection, and OnExtract comes last to enable controls by the chosen file and the check
        // box.
        fillDataFiles(detailItem == LookupField);
        OnDataSourceChange();
        OnExtract();
        break;
    }
    case TypeVariable:
        showLabel(IDC_DETAIL_LABEL1, "Variable:");
        GetDlgItem(IDC_DETAIL_LIST1).ShowWindow(true);
        if (detailItem >= 0) action.m_nVariableDetail = static_cast<DWORD>(detailItem);
        fillVariables(IDC_DETAIL_LIST1, action.m_nInitialVariable);
        OnDataSourceChange();
        // Digits can be extracted from a variable's value, not from its length.
        if (detailItem == 0) {
            showExtractControls(2);
            OnExtract();
        }
        break;
    default: break;
    }
}

// Every data file, or for a looked-up field only those a lookup may read.
void CInitialSettingDlg::fillDataFiles(bool lookupOnly)
{
    CDlgItem list = GetDlgItem(IDC_DETAIL_LIST1);
    list.ResetContent();
    // Skipped files make item numbers differ from document positions, so the ids are kept in list
    // order. If the second of three files is skipped, item 1 stands for the third.
    listedFileIds.clear();
    int selected = -1;
    for (const auto& file : working->Document().m_DataFileList) {
        if (lookupOnly && file->m_nWorkingFor > 1) continue;
        // The size before the push is the item this file is about to get. Of several files with
        // the same id the first is selected.
        if (file->m_nId == action.m_nInitialFile && selected < 0) selected = static_cast<int>(listedFileIds.size());
        list.AddString(file->m_strCaption);
        listedFileIds.push_back(file->m_nId);
    }
    list.SetCurSel(selected);
}

void CInitialSettingDlg::fillVariables(int id, DWORD selectedId)
{
    CDlgItem list = GetDlgItem(id);
    list.ResetContent();
    // Stays -1, no selection, when no variable has the id. Nothing is filtered out here, so item i
    // is variable i, as chosenVariable expects.
    int selected = -1;
    const auto& variables = working->Variables();
    for (size_t i = 0; i < variables.size(); ++i) {
        list.AddString(variables[i]->m_strName);
        if (variables[i]->m_nId == selectedId && selected < 0) selected = static_cast<int>(i);
    }
    list.SetCurSel(selected);
}

DWORD CInitialSettingDlg::chosenVariable(int id) const
{
    const int item = GetDlgItem(id).GetCurSel();
    const auto& variables = working->Variables();
    // No selection, or an item beyond the variables, gives 0.
    return item >= 0 && static_cast<size_t>(item) < variables.size() ? variables[static_cast<size_t>(item)]->m_nId : 0;
}

void CInitialSettingDlg::OnDataSourceChange()
{
    if (action.m_nInitialType == TypeVariable) {
        action.m_nInitialVariable = chosenVariable(IDC_DETAIL_LIST1);
        return;
    }
    if (action.m_nInitialType != TypeLookupFile) return;
    const int item = GetDlgItem(IDC_DETAIL_LIST1).GetCurSel();
    // Without a selection the action's file becomes 0. This also happens when the stored file is
    // not in the list, as with one that a looked-up field may not use.
    action.m_nInitialFile = item >= 0 && static_cast<size_t>(item) < listedFileIds.size() ? listedFileIds[static_cast<size_t>(item)] : 0;
    switch (detailItem) {
    // The Setup button depends on whether a file is chosen, so it is brought up to date here.
    case RecordCount: OnExtract(); break;
    case LookupField: {
        CDlgItem fields = GetDlgItem(IDC_DETAIL_LIST2);
        fields.ResetContent();
        if (const CDataFile* file = FindDataFile(working->Document(), action.m_nInitialFile)) {
            // The count is capped at kMaxFields, so a larger stored count cannot ask for fields
            // past that limit.
            const DWORD count = std::min<DWORD>(file->m_nFieldCount, kMaxFields);
            for (DWORD field = 1; field <= count; ++field) fields.AddString(FieldText(*file, field));
        }
        // Fields count from 1 and items from 0: field 3 selects item 2, and field 0 gives -1, no
        // selection.
        fields.SetCurSel(static_cast<int>(action.m_nInitialField) - 1);
        // Writes the field the list now shows back into the action, as the new file may have other
        // fields than the last.
        OnRecordChoice();
        break;
    }
    case AssignedField:
        for (int id : {IDC_DETAIL_LIST2, IDC_DETAIL_LIST3}) {
            // The second list may still hold field names from "Lookup Field Data", so both lists
            // are filled afresh.
            GetDlgItem(id).ResetContent();
            for (const char* text : kFixedOrVariable) GetDlgItem(id).AddString(text);
        }
        GetDlgItem(IDC_DETAIL_LIST2).SetCurSel(action.m_bRecordFromVariable ? 1 : 0);
        GetDlgItem(IDC_DETAIL_LIST3).SetCurSel(action.m_bFieldFromVariable ? 1 : 0);
        // Both calls are needed to show the number or variable beside each choice; OnDetailChange
        // has hidden them.
        OnRecordChoice();
        OnFieldChoice();
        break;
    default: break;
    }
}

void CInitialSettingDlg::OnRecordChoice()
{
    GetDlgItem(IDC_RECORD_NUMBER).ShowWindow(false);
    GetDlgItem(IDC_RECORD_VARIABLE).ShowWindow(false);
    const int item = GetDlgItem(IDC_DETAIL_LIST2).GetCurSel();
    // The second list has two uses. Here its items are fields, and item + 1 is the field number,
    // so no selection stores 0.
    if (detailItem == LookupField) {
        action.m_nInitialField = static_cast<DWORD>(item + 1);
        return;
    }
    if (detailItem != AssignedField || item < 0) return;
    // From here on the items are "Fixed" and "Variable", and the item is the flag itself.
    action.m_bRecordFromVariable = item;
    if (item == 0) {
        setText(IDC_RECORD_NUMBER, numberText(action.m_nRecordNumber));
        GetDlgItem(IDC_RECORD_NUMBER).ShowWindow(true);
    } else {
        // Only selects the stored variable. The action's id changes when the user picks one, so an
        // id that no variable has is kept until then.
        fillVariables(IDC_RECORD_VARIABLE, action.m_nRecordVariable);
        GetDlgItem(IDC_RECORD_VARIABLE).ShowWindow(true);
    }
}

void CInitialSettingDlg::OnFieldChoice()
{
    GetDlgItem(IDC_FIELD_NUMBER).ShowWindow(false);
    GetDlgItem(IDC_FIELD_VARIABLE).ShowWindow(false);
    const int item = GetDlgItem(IDC_DETAIL_LIST3).GetCurSel();
    // The third list is used for "Assigned Field Data" alone; with any other item both controls
    // stay hidden.
    if (detailItem != AssignedField || item < 0) return;
    action.m_bFieldFromVariable = item;
    if (item == 0) {
        setText(IDC_FIELD_NUMBER, numberText(action.m_nFieldNumber));
        GetDlgItem(IDC_FIELD_NUMBER).ShowWindow(true);
    } else {
        fillVariables(IDC_FIELD_VARIABLE, action.m_nFieldVariable);
        GetDlgItem(IDC_FIELD_VARIABLE).ShowWindow(true);
    }
}

void CInitialSettingDlg::OnRecordVariable() { action.m_nRecordVariable = chosenVariable(IDC_RECORD_VARIABLE); }

void CInitialSettingDlg::OnFieldVariable() { action.m_nFieldVariable = chosenVariable(IDC_FIELD_VARIABLE); }

void CInitialSettingDlg::OnExtract()
{
    // Fetches the tick into extractCheck, which the branches below store as the filter flag or the
    // extract flag, depending on the detail item. For other items neither flag is touched.
    UpdateData(true);
    const bool lookupFile = action.m_nInitialType == TypeLookupFile;
    if (lookupFile && detailItem == RecordCount) {
        const bool fileChosen = GetDlgItem(IDC_DETAIL_LIST1).GetCurSel() >= 0;
        // Record conditions refer to a file's fields, so Setup needs a chosen file as well as the
        // tick.
        GetDlgItem(IDC_RECORD_SETUP).EnableWindow(fileChosen && extractCheck != 0);
        action.m_bFilter = extractCheck;
    } else if ((lookupFile && (detailItem == LookupField || detailItem == AssignedField)) ||
               (action.m_nInitialType == TypeVariable && detailItem == 0)) {
        // The digits can be edited while the box is ticked; unticking leaves their stored values
        // as they are.
        GetDlgItem(IDC_EXTRACT_FROM).EnableWindow(extractCheck != 0);
        GetDlgItem(IDC_EXTRACT_TO).EnableWindow(extractCheck != 0);
        action.m_bExtract = extractCheck;
    }
}

void CInitialSettingDlg::OnChangeConstant()
{
    if (filling) return;
    UpdateData(true);
    // Taken from the control because the constant has no member in the data exchange.
    action.m_strInitialText = GetDlgItem(IDC_CONSTANT_EDIT).GetWindowText();
}

// A record or field number counts from 1; what reads as 0 keeps the last one.
void CInitialSettingDlg::OnChangeNumber(int id, DWORD& number)
{
    if (filling) return;
    UpdateData(true);
    // Reading stops at the first character that is no digit, and empty text gives 0. Clearing the
    // edit while typing therefore brings up the message too.
    const DWORD value = static_cast<DWORD>(std::strtoul(GetDlgItem(id).GetWindowText().GetString(), nullptr, 10));
    if (value == 0) {
        AfxMessageBox(dlg_msg::kInvalidData);
        return;
    }
    number = value;
}

void CInitialSettingDlg::OnChangeExtractNumber()
{
    if (filling) return;
    UpdateData(true);
    // One handler serves both edits, so both ends are stored whichever of them changed.
    action.m_nExtractFrom = extractFrom;
    action.m_nExtractTo = extractTo;
}

void CInitialSettingDlg::OnNoMoreModify() { action.m_bLockValue = GetDlgItem(IDC_NO_MORE_MODIFY).GetCheck(); }

void CInitialSettingDlg::OnSetup()
{
    // The file is looked up by its stored id at the time of the click; the id is 0 when the list
    // had no selection.
    const CDataFile* file = FindDataFile(working->Document(), action.m_nInitialFile);
    if (!file) {
        AfxMessageBox(dlg_msg::kDataFileInvalid);
        return;
    }
    CRecordFieldSetupDlg dialog(*file, action, *working);
    // OK takes over the whole action from the inner dialog, not just its conditions; any other
    // result leaves this dialog's action alone.
    if (dialog.DoModal() == IDOK) action = dialog.action;
}
