// Writes the Data Verify action: the text of a variable, whole or a stretch of it, compared
// with a constant, a variable or a field of the record last found; the Data Identical branch
// runs when they are equal, the Data Difference branch otherwise.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

namespace {

enum VerifyKind : DWORD { VerifyConstant = 0, VerifyVariable = 1, VerifyField = 2 };
// The longest text the terminal holds: no stretch of characters lies beyond it.
constexpr DWORD kLongestText = 2048;

ActionResult report(FormContext& fc, const char* format, int n)
{
    fc.build.ErrorF(format, fc.Name().GetString(), n);
    return ActionResult::Stopped;
}

// The condition: the same length and a match at the first character, which is equality.
ActionResult writeCondition(FormContext& fc, int n, const CFormAction& action)
{
    switch (action.m_nVerifyKind) {
    case VerifyConstant:
        fc.out.LineF("IF LEN(Temp1$) = %d AND INSTR(Temp1$, \"%s\") = 1 THEN", action.m_strVerifyConstant.GetLength(),
                     fc.Literal(action.m_strVerifyConstant).GetString());
        return ActionResult::Written;
    case VerifyVariable: {
        const CVariableItem* variable = FindVariable(fc.Doc(), action.m_nVerifyVariable2);
        if (!variable) return report(fc, genmsg::kVerifyVariableFormat, n);
        const CString value = VariableAsText(*variable);
        fc.out.LineF("IF LEN(Temp1$) = LEN(%s) AND INSTR(Temp1$, %s) = 1 THEN", value.GetString(), value.GetString());
        return ActionResult::Written;
    }
    case VerifyField: {
        const CDataFile* file = FindDataFile(fc.Doc(), action.m_nVerifyFile);
        if (!file || !IsFileField(*file, action.m_nVerifyField)) return report(fc, genmsg::kVerifyFieldFormat, n);
        const DWORD f = file->m_nId, k = action.m_nVerifyField;
        WriteSearchGuard(fc, f);
        fc.out.LineF("IF LEN(Temp1$) = LEN(Qel_DataFile%u_Field%u$) AND INSTR(Temp1$, Qel_DataFile%u_Field%u$) = 1 THEN",
                     f, k, f, k);
        return ActionResult::Written;
    }
    default:
        fc.build.ErrorF(genmsg::kActionSettingFormat, fc.Name().GetString(), n, "verify kind", action.m_nVerifyKind);
        return ActionResult::Stopped;
    }
}

}  // namespace

ActionResult WriteDataVerifyAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    const CVariableItem* variable = FindVariable(fc.Doc(), action.m_nVerifyVariable);
    if (!variable) return report(fc, genmsg::kVerifyVariableFormat, n);
    fc.out.LineF("Temp1$ = %s", VariableAsText(*variable).GetString());
    if (action.m_bVerifyPart) {
        // Characters from..to of a text: a stretch that is empty or backwards would make MID$
        // give nothing or the whole rest.
        const DWORD from = action.m_nVerifyFrom, to = action.m_nVerifyTo;
        if (from < 1 || to < from || to > kLongestText) {
            fc.build.ErrorF(genmsg::kVerifyDigitsFormat, fc.Name().GetString(), n, from, to);
            return ActionResult::Stopped;
        }
        fc.out.LineF("Temp1$ = MID$(Temp1$, %u, %u)", from, to - from + 1);
    }
    if (writeCondition(fc, n, action) == ActionResult::Stopped) return ActionResult::Stopped;
    if (WriteBranch(fc, n, ThenBranch(action), genmsg::kVerifyGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("ELSE");
    if (WriteBranch(fc, n, ElseBranch(action), genmsg::kVerifyGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("END IF");
    return ActionResult::Written;
}
