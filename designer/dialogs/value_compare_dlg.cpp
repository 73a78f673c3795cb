// The Value Compare dialog: the value rules, the summary and OK.
#include "designer/dialogs/value_compare_dlg.h"

#include "designer/dialogs/action_dialog_messages.h"
#include "designer/dialogs/action_lists.h"
#include "designer/dialogs/branch_group_layout.h"
#include "designer/dialogs/form_working_copy.h"
#include "designer/dialogs/initial_summary.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace {

// The constant's edit box and the second value's list share the same place at 224, 35. OnType
// shows one and hides the other, so they must be moved together.
constexpr DialogControl kValueCompareControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, 7, 4, 120, 74, "Value 1"},
    {IDC_STATIC, ControlKind::Static, 13, 19, 34, 8, "Type:"},
    {IDC_VC_TYPE1, ControlKind::ComboBox, 48, 17, 72, 60},
    {IDC_VC_LABEL1, ControlKind::Static, 13, 37, 34, 8, "Variable:"},
    {IDC_VC_LIST1, ControlKind::ComboBox, 48, 35, 72, 100},
    {IDC_VC_FIELD_LABEL1, ControlKind::Static, 13, 55, 34, 8, "Field:"},
    {IDC_VC_FIELD1, ControlKind::ComboBox, 48, 53, 72, 100},
    {IDC_STATIC, ControlKind::GroupBox, 131, 4, 48, 74, "Compare"},
    {IDC_VC_OPERATOR, ControlKind::ListBox, 137, 16, 36, 56},
    {IDC_STATIC, ControlKind::GroupBox, 183, 4, 120, 74, "Value 2"},
    {IDC_STATIC, ControlKind::Static, 189, 19, 34, 8, "Type:"},
    {IDC_VC_TYPE2, ControlKind::ComboBox, 224, 17, 72, 60},
    {IDC_VC_LABEL2, ControlKind::Static, 189, 37, 34, 8, "Data:"},
    {IDC_VC_CONSTANT, ControlKind::Edit, 224, 35, 72, 12, "", CS_NUMBER},
    {IDC_VC_LIST2, ControlKind::ComboBox, 224, 35, 72, 100},
    {IDC_VC_FIELD_LABEL2, ControlKind::Static, 189, 55, 34, 8, "Field:"},
    {IDC_VC_FIELD2, ControlKind::ComboBox, 224, 53, 72, 100},
    QV_OUTCOME_GROUP(kCompareBranches[0], 7, 82, "Compare TRUE", "Indication"),
    QV_OUTCOME_GROUP(kCompareBranches[1], 157, 82, "Compare FALSE", "Indication"),
    {IDC_VC_SUMMARY, ControlKind::Edit, 7, 198, 296, 50, "", CS_MULTILINE | CS_READONLY | CS_CENTER},
    {IDOK, ControlKind::DefPushButton, 100, 254, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 160, 254, 50, 14, "Cancel"},
};
constexpr DialogTemplate kValueCompareTemplate{227, "Value Compare", 310, 276, kValueCompareControls};

// The position is the stored kind, and the two lists differ: "Lookup Field" is 1 for the first
// value but 2 for the second, and 0 means a variable in one and a constant in the other. Code that
// handles both values therefore has to ask lookupType instead of comparing with a fixed number.
constexpr const char* kTypes1[] = {"Variable", "Lookup Field"};
constexpr const char* kTypes2[] = {"Constant", "Variable", "Lookup Field"};
// The position is the stored operator, and rebuildSummary uses the same table to print it.
constexpr const char* kOperators[] = {">", ">=", "<", "<=", "=", "!="};
enum BranchMode { BranchContinue = 0, BranchGoto = 1, BranchReAction = 2 };

}  // namespace

// Copies the settings of both values out of the action, and the controls then edit these copies;
// OnOK writes them back. The action and the working copy are held as pointers and must outlive the
// dialog.
CValueCompareDlg::CValueCompareDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kValueCompareTemplate, parent), action(&action), working(&working),
      branches(*this, working.Document(), kCompareBranches, action),
      value1{IDC_VC_TYPE1, IDC_VC_LABEL1, IDC_VC_LIST1, IDC_VC_FIELD_LABEL1, IDC_VC_FIELD1,
             static_cast<int>(action.m_nValue1Kind), action.m_nValue1Variable, action.m_nValue1File, action.m_nValue1Field},
      value2{IDC_VC_TYPE2, IDC_VC_LABEL2, IDC_VC_LIST2, IDC_VC_FIELD_LABEL2, IDC_VC_FIELD2,
             static_cast<int>(action.m_nValue2Kind), action.m_nValue2Variable, action.m_nValue2File, action.m_nValue2Field},
      compareOperator(static_cast<int>(action.m_nCompareOperator)), constant(action.m_strValue2Constant)
{
    for (auto& handler : branches.Handlers()) OnNotify(handler.id, handler.code, handler.run);
    branches.onChange = [this] { rebuildSummary(); };
    // The handlers capture a pointer to the member, not the loop variable, so one set of rules
    // serves both values and stays valid after the loop.
    for (Value* value : {&value1, &value2}) {
        OnNotify(value->typeId, Notify::SelChange, [this, value] { OnType(*value); });
        OnNotify(value->listId, Notify::SelChange, [this, value] { OnList(*value); });
        OnNotify(value->fieldId, Notify::SelChange, [this, value] { OnField(*value); });
    }
    OnNotify(IDC_VC_OPERATOR, Notify::SelChange, [this] { rebuildSummary(); });
    OnNotify(IDC_VC_CONSTANT, Notify::Changed, [this] { rebuildSummary(); });
    for (const BranchControls& ids : kCompareBranches) OnNotify(ids.reAction, Notify::Changed, [this] { rebuildSummary(); });
}

BOOL CValueCompareDlg::OnInitDialog()
{
    // The lists get their texts before CDialog::OnInitDialog, since a selection by index needs its
    // items to be there.
    for (const char* text : kTypes1) GetDlgItem(IDC_VC_TYPE1).AddString(text);
    for (const char* text : kTypes2) GetDlgItem(IDC_VC_TYPE2).AddString(text);
    for (const char* text : kOperators) GetDlgItem(IDC_VC_OPERATOR).AddString(text);
    branches.PrepareControls();
    CDialog::OnInitDialog();
    if (auto* summaryEdit = qobject_cast<QPlainTextEdit*>(GetDlgItem(IDC_VC_SUMMARY).widget()))
        summaryEdit->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    // Both calls run while opened is still false, so they fill the lists from the stored settings
    // without reading the controls back.
    OnType(value1);
    OnType(value2);
    branches.Open();
    // From here on each change reads the controls and rebuilds the summary. Setting it earlier
    // would let half-filled controls overwrite the stored settings.
    opened = true;
    branches.RunAllRules();
    rebuildSummary();
    return TRUE;
}

// The chosen variable, file and field are missing here on purpose of the design below: OnList and
// OnField keep them as ids and field numbers, not as list positions.
void CValueCompareDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, IDC_VC_TYPE1, value1.type);
    DDX_LBIndex(dx, IDC_VC_OPERATOR, compareOperator);
    DDX_CBIndex(dx, IDC_VC_TYPE2, value2.type);
    DDX_Text(dx, IDC_VC_CONSTANT, constant);
    branches.Exchange(dx);
}

// Adapts the controls of one value to its type, refills its list and passes on to OnList, which
// brings the fields and the summary up to date.
void CValueCompareDlg::OnType(Value& value)
{
    // Brings the newly chosen type into value.type, on which everything below depends.
    if (opened) UpdateData(true);
    const bool lookup = value.type == lookupType(value);
    // The address check is needed because type 0 is a constant only for the second value; for the
    // first it is a variable.
    const bool isConstant = &value == &value2 && value.type == 0;
    GetDlgItem(value.fieldLabelId).ShowWindow(lookup);
    GetDlgItem(value.fieldId).ShowWindow(lookup);
    if (&value == &value2) {
        GetDlgItem(IDC_VC_CONSTANT).ShowWindow(isConstant);
        GetDlgItem(IDC_VC_LIST2).ShowWindow(!isConstant);
    }
    if (isConstant) {
        GetDlgItem(value.labelId).SetWindowText("Data:");
        rebuildSummary();
        return;
    }
    CDlgItem list = GetDlgItem(value.listId);
    // The same list holds files or variables depending on the type, so the old kind of entry has
    // to go first.
    list.ResetContent();
    if (lookup) {
        GetDlgItem(value.labelId).SetWindowText("File:");
        FillLookupFiles(list, working->Document(), value.fileId);
    } else {
        GetDlgItem(value.labelId).SetWindowText("Variable:");
        // variableId and fileId are kept separately, so switching from a variable to a lookup
        // field and back offers the earlier variable again.
        FillVariables(list, working->Variables(), value.variableId);
    }
    OnList(value);
}

void CValueCompareDlg::OnList(Value& value)
{
    CDlgItem list = GetDlgItem(value.listId);
    if (value.type == lookupType(value)) {
        const CDataFile* file = ChosenLookupFile(list, working->Document());
        // With no file chosen the id becomes 0, whereas in the variable branch below a missing
        // choice leaves the earlier id as it was.
        value.fileId = file ? file->m_nId : 0;
        FillFields(GetDlgItem(value.fieldId), file, value.field, true);
    } else if (const CVariableItem* variable = VariableAtItem(working->Variables(), list.GetCurSel(), 0)) {
        value.variableId = variable->m_nId;
    }
    rebuildSummary();
}

void CValueCompareDlg::OnField(Value& value)
{
    const int item = GetDlgItem(value.fieldId).GetCurSel();
    // Fields are numbered from 1 and list items from 0, so the first item is field 1. With nothing
    // selected the earlier field stays.
    if (item >= 0) value.field = static_cast<DWORD>(item + 1);
    rebuildSummary();
}

// Gives the wording of one value for the summary, with a placeholder in brackets when no file,
// field or variable is chosen. The trailer separates it from what follows.
CString CValueCompareDlg::valueText(const Value& value, const char* trailer) const
{
    CString text;
    const CDlgItem list = GetDlgItem(value.listId);
    if (value.type == lookupType(value)) {
        const CDataFile* file = ChosenLookupFile(list, working->Document());
        // Field 0 means none, and the upper limit protects the title lookup below, which uses
        // field - 1 as its index.
        if (!file || value.field == 0 || value.field > kMaxFields) return CString("(Data File Field)") + trailer;
        const CString& name = file->m_astrFieldTitle[value.field - 1];
        // Field 3 of a file captioned "Stock" reads "Stock Field3", or "Stock Field3(Price)" if
        // the field is titled "Price".
        if (name.IsEmpty()) text.Format("%s Field%u%s", file->m_strCaption.GetString(), value.field, trailer);
        else text.Format("%s Field%u(%s)%s", file->m_strCaption.GetString(), value.field, name.GetString(), trailer);
        return text;
    }
    // The constant comes back without the trailer, which loses nothing because rebuildSummary
    // passes an empty one for the second value.
    if (&value == &value2 && value.type == 0) return constant;
    const CVariableItem* variable = VariableAtItem(working->Variables(), list.GetCurSel(), 0);
    return (variable ? variable->m_strName : CString("(Variable)")) + trailer;
}

// Words the outcome of one branch, where group 0 is the TRUE side and group 1 the FALSE side. An
// action outside the three known modes gives an empty text.
CString CValueCompareDlg::branchText(int group) const
{
    CString text;
    switch (branches.branchAction[static_cast<size_t>(group)]) {
    case BranchContinue: return "Continue;";
    case BranchGoto: {
        const auto& forms = working->Document().m_FormList;
        // The item is used directly as an index into the form list, so the goto list must hold the
        // forms in document order.
        const int item = GetDlgItem(kCompareBranches[static_cast<size_t>(group)].gotoList).GetCurSel();
        if (item < 0 || static_cast<size_t>(item) >= forms.size()) return "Goto Form;";
        text.Format("Goto Form-%s;", forms[static_cast<size_t>(item)]->m_strName.GetString());
        return text;
    }
    case BranchReAction: text.Format("Re-Action %d;", branches.reAction[static_cast<size_t>(group)]); return text;
    default: return text;
    }
}

void CValueCompareDlg::rebuildSummary()
{
    // Change handlers can arrive here while the dialog is still being set up; reading the controls
    // then would be too early.
    if (!opened) return;
    UpdateData(true);
    CString first = "IF " + valueText(value1, " ");
    // An operator outside the table, such as -1 for no selection, is left out of the text.
    if (compareOperator >= 0 && compareOperator < static_cast<int>(std::size(kOperators)))
        first.AppendFormat("%s ", kOperators[compareOperator]);
    first += valueText(value2, "");
    // ELSE is followed by as many spaces as the IF line has characters: "IF qty > 5" is 10 long,
    // so 10 spaces follow.
    summary = first + "\r\n" + branchText(0) + "\r\nELSE" + CString(std::string(static_cast<size_t>(first.GetLength()), ' ')) +
              "\r\n" + branchText(1) + "\r\n";
    GetDlgItem(IDC_VC_SUMMARY).SetWindowText(SummaryForDisplay(summary));
}

// The generated program turns the constant into a number: an empty one has none.
void CValueCompareDlg::OnOK()
{
    if (!UpdateData(true)) return;
    if (value2.type == 0 && constant.IsEmpty()) {
        AfxMessageBox(dlg_msg::kCompareConstantEmpty, MB_ICONWARNING);
        GetDlgItem(IDC_VC_CONSTANT).SetFocus();
        return;
    }
    // A type of -1 means nothing is selected, and the stored kind is then kept instead of being
    // overwritten with a huge unsigned number. The operator and the second type follow the same
    // rule.
    if (value1.type >= 0) action->m_nValue1Kind = static_cast<DWORD>(value1.type);
    // Variable, file and field are all written whatever the type, so the settings of the types not
    // in use stay in the action.
    action->m_nValue1Variable = value1.variableId;
    action->m_nValue1File = value1.fileId;
    action->m_nValue1Field = value1.field;
    if (compareOperator >= 0) action->m_nCompareOperator = static_cast<DWORD>(compareOperator);
    if (value2.type >= 0) action->m_nValue2Kind = static_cast<DWORD>(value2.type);
    action->m_strValue2Constant = constant;
    action->m_nValue2Variable = value2.variableId;
    action->m_nValue2File = value2.fileId;
    action->m_nValue2Field = value2.field;
    branches.WriteTo(*action);
    branches.WriteIndications(working->Document());
    // Told only after the indications have been written, so that the working copy reacts to the
    // new ones.
    working->OnIndicationsReplaced();
    EndDialog(IDOK);
}
