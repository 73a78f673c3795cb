// Writes the Operand action: operand 1 combined with operand 2 by one operator in real
// arithmetic, stored in a variable or in a field of the record last found, which is then
// written back to its data file.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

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

enum Operator : DWORD { Plus = 0, Minus = 1, Times = 2 };  // any other value: divided by

const char* operatorText(DWORD op)
{
    switch (op) {
    case Plus: return "+";
    case Minus: return "-";
    case Times: return "*";
    default: return "/";
    }
}

bool isDivision(DWORD op) { return op > Times; }

// Whether the terminal's VALR makes 0 of the text, reading it as the interpreter reads a
// number: after blanks, "&" hexadecimal or "%" binary digits, or a decimal number with an
// exponent; a text that starts with no number is 0, and so is one whose exponent is too large.
bool readsAsZero(std::string_view text)
{
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos) return true;
    if (text[at] == '&' || text[at] == '%') {
        const std::string_view digits = text[at] == '&' ? "0123456789ABCDEFabcdef" : "01";
        for (++at; at < text.size() && digits.find(text[at]) != std::string_view::npos; ++at)
            if (text[at] != '0') return false;
        return true;
    }
    if (text[at] == '+' || text[at] == '-') ++at;
    std::string number;
    bool digitBeforePoint = false;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        number += text[at];
        digitBeforePoint = true;
    }
    if (at < text.size() && text[at] == '.')
        for (number += text[at++]; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
            number += text[at];
    if (number.find_first_of("123456789") == std::string::npos) return true;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e') &&
        !(at + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 1])))) {
        ++at;
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        int exponent = 0;
        for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
            exponent = std::min(exponent * 10 + (text[at] - '0'), 9999);
        if (!negative && exponent > (digitBeforePoint ? 308 : 309)) return true;
        if (negative && exponent >= (digitBeforePoint ? 310 : 309)) return true;
        number += (negative ? "e-" : "e") + std::to_string(exponent);
    }
    return std::strtod(number.c_str(), nullptr) == 0.0;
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

// Where the result goes: a variable, or a field of the record last found in a data file.
struct ResultTarget {
    const CVariableItem* variable = nullptr;
    const CDataFile* file = nullptr;
    FieldOperand field{};
};

// The result's variable or field, checked before any line of the computation is written.
std::optional<ResultTarget> findResult(FormContext& fc, int n, const CFormAction& action)
{
    if (action.m_nResultKind == ResultVariable) {
        const CVariableItem* variable = FindVariable(fc.Doc(), action.m_nResultVariable);
        if (!variable) {
            fc.build.ErrorF(genmsg::kOperandResultVariableFormat, fc.Name().GetString(), n);
            return std::nullopt;
        }
        return ResultTarget{variable};
    }
    const FieldOperand field{action.m_nResultFile, action.m_nResultField};
    const CDataFile* file = checkField(fc, n, field, genmsg::kOperandResultFileFormat, genmsg::kOperandResultFieldFormat);
    if (!file) return std::nullopt;
    return ResultTarget{nullptr, file, field};
}

void writeResultVariable(FormContext& fc, const CVariableItem& variable)
{
    const char* name = variable.m_strName.GetString();
    if (variable.m_nType == 0) {
        fc.out.LineF("V_%s$ = STR$(Temp!)", name);
    } else if (variable.m_nType == 1) {
        // STR$ keeps ten digits: a result that rounds beyond the integers would wrap round
        // in the variable, so the variable keeps its value and the user is told.
        fc.out.Line("IF Temp! < 2147483647.5 AND Temp! > -2147483648.5 THEN");
        fc.out.LineF("V_%s%% = VALR(STR$(Temp!))", name);
        fc.out.Line("ELSE");
        WriteAlertBlock(fc);
        WriteSystemMessageBlock(fc, genmsg::kOperandOutOfRangeText);
        fc.out.Line("END IF");
    } else {
        fc.out.LineF("V_%s! = Temp!", name);
    }
}

// The field buffer takes the whole result; the record in the file takes it fitted to the
// field, and only when the file opened.
void writeResultField(FormContext& fc, const CDataFile& file, FieldOperand result)
{
    WriteSearchGuard(fc, result.file);
    fc.out.LineF("Qel_DataFile%u_Field%u$ = STR$(Temp!)", result.file, result.field);
    WriteDataFileOpen(fc, file);
    fc.out.Line("IF Temp1% = 1 THEN");
    fc.out.LineF("Temp1$ = Qel_DataFile%u_Field%u$", result.file, result.field);
    WriteFieldFill(fc, file, file.m_anFieldLength[result.field - 1]);
    fc.out.LineF("DBMS_UPDATE_DATA(1, SearField%u%%, %u, Temp1$)", result.file, result.field);
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    WriteOpenResultChain(fc, file);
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

    // Both operands are found before a line is written, so that a report never leaves half a line.
    std::optional<CString> value1 = field1 ? fieldValue(*field1)
                                           : variableValue(fc, n, action.m_nOperand1Variable, genmsg::kOperand1VariableFormat);
    if (!value1) return ActionResult::Stopped;
    std::optional<CString> value2;
    const bool division = isDivision(action.m_nOperator);
    if (action.m_nOperand2Kind == Operand2Constant) {
        if (division && readsAsZero(action.m_strOperand2Constant.view())) {
            fc.build.ErrorF(genmsg::kOperandZeroDivisorFormat, fc.Name().GetString(), n,
                            PrintableText(action.m_strOperand2Constant).GetString());
            return ActionResult::Stopped;
        }
        value2.emplace();
        value2->Format("VALR(\"%s\")", fc.Literal(action.m_strOperand2Constant).GetString());
    } else if (action.m_nOperand2Kind == Operand2Variable) {
        value2 = variableValue(fc, n, action.m_nOperand2Variable, genmsg::kOperand2VariableFormat);
    } else {
        value2 = fieldValue(*field2);
    }
    if (!value2) return ActionResult::Stopped;
    const std::optional<ResultTarget> result = findResult(fc, n, action);
    if (!result) return ActionResult::Stopped;

    // Operand 1 is made real first: VALR gives an integer for a text without a decimal
    // point, and two integers would be added or multiplied as integers.
    fc.out.LineF("Temp! = %s", value1->GetString());
    // A divisor that is 0 when the action runs leaves the result as it was.
    const bool testDivisor = division && action.m_nOperand2Kind != Operand2Constant;
    if (testDivisor) {
        fc.out.LineF("IF %s = 0 THEN", value2->GetString());
        WriteAlertBlock(fc);
        WriteSystemMessageBlock(fc, genmsg::kOperandZeroDivisorText);
        fc.out.Line("ELSE");
    }
    fc.out.LineF("Temp! = Temp! %s %s", operatorText(action.m_nOperator), value2->GetString());
    if (result->variable)
        writeResultVariable(fc, *result->variable);
    else
        writeResultField(fc, *result->file, result->field);
    if (testDivisor) fc.out.Line("END IF");
    return ActionResult::Written;
}
