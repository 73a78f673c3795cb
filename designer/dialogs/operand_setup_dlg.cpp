// The Operand setup dialog: the rules of the three sides, new and renamed result variables,
// the formula and OK.
#include "designer/dialogs/operand_setup_dlg.h"

#include "designer/app/filter_edit.h"
#include "designer/dialogs/form_working_copy.h"
#include "designer/dialogs/variable_setup_dlg.h"

namespace {

// Edits one calculation step through three parallel Side records, so the same handlers serve the
// result and both operands. A change of type refills that side's list in OnType, which hands over
// to OnList, and the chain ends in rebuildFormula, which composes the formula line again.
// Variables are added and renamed in workingVariables, a copy; the action and the working form
// receive nothing until OnOK. The opened flag keeps this chain from reading the controls back
// while OnInitDialog is still filling them.
#define QV_SIDE(group, x, typeId, labelId, listId, fieldLabelId, fieldId)                     \
    {IDC_STATIC, ControlKind::GroupBox, x, 4, 126, 74, group},                                 \
    {IDC_STATIC, ControlKind::Static, (x) + 6, 19, 32, 8, "Type:"},                            \
    {typeId, ControlKind::ComboBox, (x) + 40, 17, 80, 60},                                     \
    {labelId, ControlKind::Static, (x) + 6, 37, 32, 8, "Variable:"},                           \
    {listId, ControlKind::ComboBox, (x) + 40, 35, 80, 100},                                    \
    {fieldLabelId, ControlKind::Static, (x) + 6, 55, 32, 8, "Field:"},                         \
    {fieldId, ControlKind::ComboBox, (x) + 40, 53, 80, 100}

// Two pairs of controls share a place: the result's Setup button lies over its field list, and
// operand 2's constant box over its variable list (387 = 347 + 40). OnType shows one of each pair,
// so moving one means moving its partner.
constexpr DialogControl kOperandControls[] = {
    QV_SIDE("Result Record to", 7, IDC_OP_RESULT_TYPE, IDC_OP_RESULT_LABEL, IDC_OP_RESULT_LIST,
            IDC_OP_RESULT_FIELD_LABEL, IDC_OP_RESULT_FIELD),
    {IDC_OP_RESULT_SETUP, ControlKind::PushButton, 87, 53, 40, 14, "Setup"},
    {IDC_STATIC, ControlKind::Static, 137, 37, 8, 8, "="},
    QV_SIDE("Operator 1", 149, IDC_OP1_TYPE, IDC_OP1_LABEL, IDC_OP1_LIST, IDC_OP1_FIELD_LABEL, IDC_OP1_FIELD),
    {IDC_STATIC, ControlKind::GroupBox, 279, 4, 64, 74, "Operator"},
    {IDC_OP_OPERATOR, ControlKind::ListBox, 285, 16, 52, 56},
    QV_SIDE("Opeartor 2", 347, IDC_OP2_TYPE, IDC_OP2_LABEL, IDC_OP2_LIST, IDC_OP2_FIELD_LABEL, IDC_OP2_FIELD),
    {IDC_OP2_CONSTANT, ControlKind::Edit, 387, 35, 80, 12},
    {IDC_OP_FORMULA, ControlKind::Static, 7, 86, 466, 10, "", CS_CENTER},
    {IDOK, ControlKind::DefPushButton, 180, 104, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 250, 104, 50, 14, "Cancel"},
};
#undef QV_SIDE
constexpr DialogTemplate kOperandTemplate{225, "Setup", 480, 126, kOperandControls};

constexpr const char* kTypes[] = {"Variable", "Lookup Field"};
// Constant comes first here and pushes Lookup Field to index 2; the lookupType values given in the
// constructor must match these positions.
constexpr const char* kTypes2[] = {"Constant", "Variable", "Lookup Field"};
constexpr const char* kOperators[] = {"+ (Add)", "- (Minus)", "* (Multi.)", "/ (Division)"};
// Kept in the order of kOperators, because operatorIndex picks from both.
constexpr const char* kOperatorSigns[] = {" + ", " - ", " * ", " / "};

}  // namespace

// The braces fill Side in the order its members are declared. The two numbers after the ids are
// lookupType and firstVariableItem: 1, 1 for the result, whose list starts with "New...", but 2, 0
// for operand 2.
COperandSetupDlg::COperandSetupDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kOperandTemplate, parent), action(&action), working(&working), workingVariables(CopyVariables(working.Variables())),
      result{IDC_OP_RESULT_TYPE, IDC_OP_RESULT_LABEL, IDC_OP_RESULT_LIST, IDC_OP_RESULT_FIELD_LABEL, IDC_OP_RESULT_FIELD, 1, 1,
             static_cast<int>(action.m_nResultKind), action.m_nResultVariable, action.m_nResultFile, action.m_nResultField},
      operand1{IDC_OP1_TYPE, IDC_OP1_LABEL, IDC_OP1_LIST, IDC_OP1_FIELD_LABEL, IDC_OP1_FIELD, 1, 0,
               static_cast<int>(action.m_nOperand1Kind), action.m_nOperand1Variable, action.m_nOperand1File,
               action.m_nOperand1Field},
      operand2{IDC_OP2_TYPE, IDC_OP2_LABEL, IDC_OP2_LIST, IDC_OP2_FIELD_LABEL, IDC_OP2_FIELD, 2, 0,
               static_cast<int>(action.m_nOperand2Kind), action.m_nOperand2Variable, action.m_nOperand2File,
               action.m_nOperand2Field},
      operatorIndex(static_cast<int>(action.m_nOperator)), constant(action.m_strOperand2Constant)
{
    // The lambdas copy the pointer, not the loop variable, and it points at a member, so it stays
    // valid as long as the dialog does.
    for (Side* side : {&result, &operand1, &operand2}) {
        OnNotify(side->typeId, Notify::SelChange, [this, side] { OnType(*side); });
        OnNotify(side->listId, Notify::SelChange, [this, side] { OnList(*side); });
        OnNotify(side->fieldId, Notify::SelChange, [this, side] { OnField(*side); });
    }
    OnNotify(IDC_OP_OPERATOR, Notify::SelChange, [this] { rebuildFormula(); });
    OnNotify(IDC_OP2_CONSTANT, Notify::Changed, [this] { rebuildFormula(); });
    OnClicked(IDC_OP_RESULT_SETUP, [this] { OnResultSetup(); });
}

BOOL COperandSetupDlg::OnInitDialog()
{
    // The type and operator names must be in place before CDialog::OnInitDialog, since the data
    // exchange selects them by index.
    for (const char* text : kTypes) {
        GetDlgItem(IDC_OP_RESULT_TYPE).AddString(text);
        GetDlgItem(IDC_OP1_TYPE).AddString(text);
    }
    for (const char* text : kTypes2) GetDlgItem(IDC_OP2_TYPE).AddString(text);
    for (const char* text : kOperators) GetDlgItem(IDC_OP_OPERATOR).AddString(text);
    if (auto* edit = SubclassDlgItem<CFilterEdit>(IDC_OP2_CONSTANT)) edit->SetMode(CFilterEdit::Decimal);
    CDialog::OnInitDialog();
    OnType(result);
    OnType(operand1);
    OnType(operand2);
    // Raised after the three sides are filled. Until then OnType skips UpdateData and
    // rebuildFormula returns at once, so the formula is first composed by the call below.
    opened = true;
    rebuildFormula();
    return TRUE;
}

void COperandSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, IDC_OP_RESULT_TYPE, result.type);
    DDX_CBIndex(dx, IDC_OP1_TYPE, operand1.type);
    DDX_LBIndex(dx, IDC_OP_OPERATOR, operatorIndex);
    DDX_CBIndex(dx, IDC_OP2_TYPE, operand2.type);
    DDX_Text(dx, IDC_OP2_CONSTANT, constant);
}

void COperandSetupDlg::OnType(Side& side)
{
    // Brings the newly chosen index into side.type, on which the tests below depend.
    if (opened) UpdateData(true);
    const bool lookup = side.type == side.lookupType;
    // Index 0 means Constant for operand 2 but Variable for the other sides, hence the comparison
    // of addresses.
    const bool isConstant = &side == &operand2 && side.type == 0;
    GetDlgItem(side.fieldLabelId).ShowWindow(lookup);
    GetDlgItem(side.fieldId).ShowWindow(lookup);
    if (&side == &result) GetDlgItem(IDC_OP_RESULT_SETUP).ShowWindow(!lookup);
    if (&side == &operand2) {
        GetDlgItem(IDC_OP2_CONSTANT).ShowWindow(isConstant);
        GetDlgItem(IDC_OP2_LIST).ShowWindow(!isConstant);
    }
    CDlgItem list = GetDlgItem(side.listId);
    list.ResetContent();
    if (isConstant) {
        GetDlgItem(side.labelId).SetWindowText("Data:");
        rebuildFormula();
        return;
    }
    if (lookup) {
        GetDlgItem(side.labelId).SetWindowText("File:");
        FillLookupFiles(list, working->Document(), side.fileId);
    } else {
        GetDlgItem(side.labelId).SetWindowText("Variable:");
        if (side.firstVariableItem == 1) list.AddString(kNewListItem);
        FillVariables(list, workingVariables, side.variableId);
    }
    OnList(side);
}

// Turns the selected item into an id kept in the side. Ids outlast a refill of the list, whereas
// item positions shift when a variable is inserted. If no variable answers to the item, the old id
// stays.
void COperandSetupDlg::OnList(Side& side)
{
    CDlgItem list = GetDlgItem(side.listId);
    const int item = list.GetCurSel();
    if (side.type == side.lookupType) {
        const CDataFile* file = ChosenLookupFile(list, working->Document());
        side.fileId = file ? file->m_nId : 0;
        FillFields(GetDlgItem(side.fieldId), file, side.field, true);
    } else if (&side == &result && item == 0) {
        newResultVariable();
    } else if (const CVariableItem* variable = VariableAtItem(workingVariables, item, side.firstVariableItem)) {
        side.variableId = variable->m_nId;
    }
    // Reads the selection again because newResultVariable may have moved or cleared it. Item 0 is
    // "New..." and -1 is no choice, so Setup needs item 1 or higher.
    if (&side == &result && side.type != side.lookupType)
        GetDlgItem(IDC_OP_RESULT_SETUP).EnableWindow(list.GetCurSel() >= 1);
    rebuildFormula();
}

// Runs when "New..." is picked. If no variable is made, the selection and the id are both cleared,
// so "New..." does not stay selected as if it were a variable.
void COperandSetupDlg::newResultVariable()
{
    CDlgItem list = GetDlgItem(IDC_OP_RESULT_LIST);
    const auto position = AddNewVariable(workingVariables);
    if (!position) {
        result.variableId = 0;
        list.SetCurSel(-1);
        return;
    }
    const CVariableItem& added = *workingVariables[*position];
    // "New..." occupies item 0, so the variable at position 2 of the copy becomes item 3.
    list.InsertString(static_cast<int>(*position) + 1, added.m_strName);
    list.SetCurSel(static_cast<int>(*position) + 1);
    result.variableId = added.m_nId;
    // Refills the operands' lists so that the new variable can be chosen there too.
    OnType(operand1);
    OnType(operand2);
}

void COperandSetupDlg::OnField(Side& side)
{
    const int item = GetDlgItem(side.fieldId).GetCurSel();
    // Field numbers start at 1: item 0 is field 1. With nothing selected the stored number is
    // kept.
    if (item >= 0) side.field = static_cast<DWORD>(item + 1);
    rebuildFormula();
}

void COperandSetupDlg::OnResultSetup()
{
    CVariableItem* variable = WorkingVariableById(workingVariables, result.variableId);
    if (!variable || CVariableSetupDlg(*variable, workingVariables).DoModal() != IDOK) return;
    CDlgItem list = GetDlgItem(IDC_OP_RESULT_LIST);
    const int item = list.GetCurSel();
    if (item >= 1) {
        // Replaces the entry's text in place; the variable keeps its position, so the item number
        // still matches it.
        list.DeleteString(item);
        list.InsertString(item, variable->m_strName);
        list.SetCurSel(item);
    }
    OnType(operand1);
    OnType(operand2);
}

// Gives one side's part of the formula, with a bracketed placeholder while its choice is
// incomplete. Field 3 titled "Qty" of a file captioned "Stock" reads "Stock Field3(Qty)", or
// "Stock Field3" when the title is empty.
CString COperandSetupDlg::sideText(const Side& side) const
{
    const CDlgItem list = GetDlgItem(side.listId);
    if (side.type == side.lookupType) {
        const CDataFile* file = ChosenLookupFile(list, working->Document());
        // The range test must precede the access below, which uses field - 1 as an index.
        if (!file || side.field == 0 || side.field > kMaxFields) return "(Data File Field)";
        const CString& name = file->m_astrFieldTitle[side.field - 1];
        CString text;
        if (name.IsEmpty()) text.Format("%s Field%u", file->m_strCaption.GetString(), side.field);
        else text.Format("%s Field%u(%s)", file->m_strCaption.GetString(), side.field, name.GetString());
        return text;
    }
    if (&side == &operand2 && side.type == 0) return constant;
    const CVariableItem* variable = VariableAtItem(workingVariables, list.GetCurSel(), side.firstVariableItem);
    return variable ? variable->m_strName : CString("(Variable)");
}

void COperandSetupDlg::rebuildFormula()
{
    if (!opened) return;
    UpdateData(true);
    formula = sideText(result) + " = " + sideText(operand1);
    // With no operator selected the index is -1 and the sign is left out.
    if (operatorIndex >= 0 && operatorIndex < static_cast<int>(std::size(kOperatorSigns))) formula += kOperatorSigns[operatorIndex];
    formula += sideText(operand2);
    GetDlgItem(IDC_OP_FORMULA).SetWindowText(formula);
}

void COperandSetupDlg::OnOK()
{
    UpdateData(true);
    // A list without a selection gives -1, which would turn into a huge DWORD; the action then
    // keeps its former value.
    auto store = [](int type, DWORD& field) {
        if (type >= 0) field = static_cast<DWORD>(type);
    };
    store(result.type, action->m_nResultKind);
    action->m_nResultVariable = result.variableId;
    action->m_nResultFile = result.fileId;
    action->m_nResultField = result.field;
    store(operand1.type, action->m_nOperand1Kind);
    action->m_nOperand1Variable = operand1.variableId;
    action->m_nOperand1File = operand1.fileId;
    action->m_nOperand1Field = operand1.field;
    store(operatorIndex, action->m_nOperator);
    store(operand2.type, action->m_nOperand2Kind);
    action->m_strOperand2Constant = constant;
    action->m_nOperand2Variable = operand2.variableId;
    action->m_nOperand2File = operand2.fileId;
    action->m_nOperand2Field = operand2.field;
    // Hands the edited variables to the working form together with the action, so a new result
    // variable's id has its variable there.
    ReplaceVariables(working->Variables(), workingVariables);
    EndDialog(IDOK);
}
