// Writes the Operand action: operand 1 combined with operand 2 by one operator in real
// arithmetic, stored in a variable or in a field of the record last found, which is then
// written back to its data file.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

#include <optional>

namespace {

enum Operand1Kind : DWORD { Operand1Variable = 0 };  // any other value: a field
enum Operand2Kind : DWORD { Operand2Constant = 0, Operand2Variable = 1, Operand2Field = 2 };
enum ResultKind : DWORD { ResultVariable = 0 };  // any other value: a field

struct FieldOperand {
    DWORD file;
    DWORD field;
};

// The file must exist and the field be one of its fields; else the report of the one that is not.
const CDataFile* checkField(FormContext& fc, int n, FieldOperand operand, const char* fileFormat,
                            const char* fieldFormat)
{
    const CDataFile* file = FindDataFile(fc.Doc(), operand.file);
    if (!file) {
        fc.build.ErrorF(fileFormat, fc.Name().GetString(), n);
        return nullptr;
    }
    if (!IsFileField(*file, operand.field)) {
        fc.build.ErrorF(fieldFormat, fc.Name().GetString(), n);
        return nullptr;
    }
    return file;
}

// The variable as a real number; a report when it is gone.
std::optional<CString> variableValue(FormContext& fc, int n, DWORD id, const char* missingFormat)
{
    const CVariableItem* variable = FindVariable(fc.Doc(), id);
    if (!variable) {
        fc.build.ErrorF(missingFormat, fc.Name().GetString(), n);
        return std::nullopt;
    }
    CString value;
    const char* name = variable->m_strName.GetString();
    if (variable->m_nType == 0)
        value.Format("VALR(V_%s$)", name);
    else if (variable->m_nType == 1)
        value.Format("VALR(STR$(V_%s%%))", name);
    else
        value.Format("V_%s!", name);
    return value;
}

CString fieldValue(FieldOperand operand)
{
    CString value;
    value.Format("VALR(Qel_DataFile%u_Field%u$)", operand.file, operand.field);
    return value;
}

const char* operatorText(DWORD op)
{
    switch (op) {
    case 0: return "+";
    case 1: return "-";
    case 2: return "*";
    default: return "/";
    }
}

// The program ends when a field operand's file has no found record. Each file is guarded:
// a found record in one file says nothing of the other.
void writeGuard(FormContext& fc, const std::optional<FieldOperand>& first, const std::optional<FieldOperand>& second)
{
    if (first && second && first->file != second->file)
        fc.out.LineF("IF SearField%u%% = 0 OR SearField%u%% = 0 THEN", first->file, second->file);
    else if (first || second)
        fc.out.LineF("IF SearField%u%% = 0 THEN", first ? first->file : second->file);
    else
        return;
    WriteExitMessageBlock(fc);
    fc.out.Line("END IF");
}

ActionResult writeResultVariable(FormContext& fc, int n, DWORD id)
{
    const CVariableItem* variable = FindVariable(fc.Doc(), id);
    if (!variable) {
        fc.build.ErrorF(genmsg::kOperandResultVariableFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    const char* name = variable->m_strName.GetString();
    if (variable->m_nType == 0)
        fc.out.LineF("V_%s$ = STR$(Temp!)", name);
    else if (variable->m_nType == 1)
        fc.out.LineF("V_%s%% = VALR(STR$(Temp!))", name);
    else
        fc.out.LineF("V_%s! = Temp!", name);
    return ActionResult::Written;
}

// The field buffer takes the whole result; the record in the file takes it fitted to the
// field, and only when the file opened.
ActionResult writeResultField(FormContext& fc, int n, FieldOperand result)
{
    const CDataFile* file = checkField(fc, n, result, genmsg::kOperandResultFileFormat, genmsg::kOperandResultFieldFormat);
    if (!file) return ActionResult::Stopped;
    WriteSearchGuard(fc, result.file);
    fc.out.LineF("Qel_DataFile%u_Field%u$ = STR$(Temp!)", result.file, result.field);
    WriteDataFileOpen(fc, *file);
    fc.out.Line("IF Temp1% = 1 THEN");
    fc.out.LineF("Temp1$ = Qel_DataFile%u_Field%u$", result.file, result.field);
    WriteFieldFill(fc, *file, file->m_anFieldLength[result.field - 1]);
    fc.out.LineF("DBMS_UPDATE_DATA(1, SearField%u%%, %u, Temp1$)", result.file, result.field);
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    WriteOpenResultChain(fc, *file);
    return ActionResult::Written;
}

}  // namespace

ActionResult WriteOperandAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    std::optional<FieldOperand> field1, field2;
    if (action.m_nOperand1Kind != Operand1Variable) {
        field1 = FieldOperand{action.m_nOperand1File, action.m_nOperand1Field};
        if (!checkField(fc, n, *field1, genmsg::kOperand1FileFormat, genmsg::kOperand1FieldFormat))
            return ActionResult::Stopped;
    }
    if (action.m_nOperand2Kind > Operand2Field) {
        fc.build.ErrorF(genmsg::kActionSettingFormat, fc.Name().GetString(), n, "operand 2 kind", action.m_nOperand2Kind);
        return ActionResult::Stopped;
    }
    if (action.m_nOperand2Kind == Operand2Field) {
        field2 = FieldOperand{action.m_nOperand2File, action.m_nOperand2Field};
        if (!checkField(fc, n, *field2, genmsg::kOperand2FileFormat, genmsg::kOperand2FieldFormat))
            return ActionResult::Stopped;
    }
    writeGuard(fc, field1, field2);

    // Both operands are found before the line is written, so that a report never leaves half a line.
    std::optional<CString> value1 = field1 ? fieldValue(*field1)
                                           : variableValue(fc, n, action.m_nOperand1Variable, genmsg::kOperand1VariableFormat);
    if (!value1) return ActionResult::Stopped;
    std::optional<CString> value2;
    if (action.m_nOperand2Kind == Operand2Constant) {
        value2.emplace();
        value2->Format("VALR(\"%s\")", fc.Literal(action.m_strOperand2Constant).GetString());
    } else if (action.m_nOperand2Kind == Operand2Variable) {
        value2 = variableValue(fc, n, action.m_nOperand2Variable, genmsg::kOperand2VariableFormat);
    } else {
        value2 = fieldValue(*field2);
    }
    if (!value2) return ActionResult::Stopped;
    fc.out.LineF("Temp! = %s %s %s", value1->GetString(), operatorText(action.m_nOperator), value2->GetString());

    if (action.m_nResultKind == ResultVariable) return writeResultVariable(fc, n, action.m_nResultVariable);
    return writeResultField(fc, n, {action.m_nResultFile, action.m_nResultField});
}
