// Writes the Value Compare action: two numbers, each a variable, a field of the record last
// found or (the second) a constant, compared; the Compare TRUE branch runs when the
// comparison holds, the Compare FALSE branch otherwise.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

#include <cctype>
#include <string_view>

namespace {

// Turns one compare action into program lines that load two numbers into Temp1! and Temp2! and
// branch on an IF over them. WriteCompareAction writes the second value first, as a checked
// constant or through writeValue, then the first value, then the IF with its two branches. A step
// that finds a bad setting reports it and returns Stopped, so lines written by earlier steps stay
// in the output.
enum Value1Kind : DWORD { Value1Variable = 0 };                      // any other value: a field
enum Value2Kind : DWORD { Value2Constant = 0, Value2Variable = 1 };  // any other value: a field

// Lets writeValue serve both values: the caller picks the target and the error texts. variable is
// read when isVariable is true, file and field when it is false.
struct ValueSource {
    const char* target;  // "Temp1!" or "Temp2!"
    bool isVariable;
    DWORD variable, file, field;
    const char* variableFormat;
    const char* fileFormat;
    const char* fieldFormat;
};

// The constant stands in the program as typed: it must read as one number there, digits
// with an optional sign and decimal point.
bool isNumberText(std::string_view text)
{
    // At most one sign is removed, so "-.5" passes as ".5", while "+-1" fails on its second sign.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    bool digit = false, point = false;
    for (char ch : text) {
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            digit = true;
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // An empty text, a lone sign or a lone point reaches this line without a digit and is refused.
    return digit;
}

ActionResult writeValue(FormContext& fc, int n, const ValueSource& source)
{
    if (source.isVariable) {
        const CVariableItem* variable = FindVariable(fc.Doc(), source.variable);
        if (!variable) {
            // The format is chosen at run time, so the three formats of a ValueSource must each
            // take the form name as a string and then n as an int.
            fc.build.ErrorF(source.variableFormat, fc.Name().GetString(), n);
            return ActionResult::Stopped;
        }
        fc.out.LineF("%s = %s", source.target, VariableAsNumber(*variable).GetString());
        return ActionResult::Written;
    }
    const CDataFile* file = FindDataFile(fc.Doc(), source.file);
    if (!file) {
        fc.build.ErrorF(source.fileFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    if (!IsFileField(*file, source.field)) {
        fc.build.ErrorF(source.fieldFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    WriteSearchGuard(fc, file->m_nId);
    // For the first value, field 2 of file 3 gives Temp1! = VALR(Qel_DataFile3_Field2$).
    fc.out.LineF("%s = VALR(Qel_DataFile%u_Field%u$)", source.target, file->m_nId, source.field);
    return ActionResult::Written;
}

// Indexed by the stored operator, so reordering the entries would change the meaning of existing
// actions: 0 is >, 4 is = and 5 is <>.
const char* const kConditions[] = {
    "IF Temp1! > Temp2! THEN",  "IF Temp1! >= Temp2! THEN", "IF Temp1! < Temp2! THEN",
    "IF Temp1! <= Temp2! THEN", "IF Temp1! = Temp2! THEN",  "IF Temp1! <> Temp2! THEN",
};

}  // namespace

ActionResult WriteCompareAction(FormContext& fc, int n)
{
    // n counts actions from 1, so it must lie between 1 and the number of actions.
    const CFormAction& action = fc.form.m_Actions[n - 1];
    if (action.m_nValue2Kind == Value2Constant) {
        if (!isNumberText(action.m_strValue2Constant.view())) {
            fc.build.ErrorF(genmsg::kCompareConstantFormat, fc.Name().GetString(), n,
                            PrintableText(action.m_strValue2Constant).GetString());
            return ActionResult::Stopped;
        }
        fc.out.LineF("Temp2! = %s", action.m_strValue2Constant.GetString());
    } else {
        const ValueSource value2{"Temp2!",
                                 action.m_nValue2Kind == Value2Variable,
                                 action.m_nValue2Variable,
                                 action.m_nValue2File,
                                 action.m_nValue2Field,
                                 genmsg::kCompareValue2VariableFormat,
                                 genmsg::kCompareValue2FileFormat,
                                 genmsg::kCompareValue2FieldFormat};
        if (writeValue(fc, n, value2) == ActionResult::Stopped) return ActionResult::Stopped;
    }
    const ValueSource value1{"Temp1!",
                             action.m_nValue1Kind == Value1Variable,
                             action.m_nValue1Variable,
                             action.m_nValue1File,
                             action.m_nValue1Field,
                             genmsg::kCompareValue1VariableFormat,
                             genmsg::kCompareValue1FileFormat,
                             genmsg::kCompareValue1FieldFormat};
    if (writeValue(fc, n, value1) == ActionResult::Stopped) return ActionResult::Stopped;

    // Six conditions make 0 to 5 valid; the check has to stay ahead of the table lookup below.
    if (action.m_nCompareOperator >= std::size(kConditions)) {
        fc.build.ErrorF(genmsg::kActionSettingFormat, fc.Name().GetString(), n, "compare operator",
                        action.m_nCompareOperator);
        return ActionResult::Stopped;
    }
    fc.out.Line(kConditions[action.m_nCompareOperator]);
    // Stopped returns before ELSE and END IF are written, so the lines so far are not a complete
    // block.
    if (WriteBranch(fc, n, ThenBranch(action), genmsg::kCompareTrueGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("ELSE");
    if (WriteBranch(fc, n, ElseBranch(action), genmsg::kCompareFalseGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("END IF");
    return ActionResult::Written;
}
