// Writes the Input action into a variable: the offered value, the input, its length check,
// prefix and suffix, the store into the variable and the display of the result.
#include "designer/generator/action_kinds.h"
#include "designer/generator/input_blocks.h"
#include "designer/generator/input_messages.h"

namespace {

enum InvalidLenAction : DWORD { InvalidLenNone = 0, InvalidLenReInput = 1, InvalidLenGoto = 2 };

// Re-Input asks again for a value of the wrong length; a locked value is never asked for,
// so the loop would test the same emptied value for ever. Such an action keeps the empty
// value, as with None.
DWORD invalidLenAction(FormContext& fc, int n, const CFormAction& action)
{
    if (action.m_nInvalidLenAction == InvalidLenReInput && ValueIsLocked(action)) {
        fc.build.WarningF(genmsg::kLockedReInputFormat, fc.Name().GetString(), n);
        return InvalidLenNone;
    }
    return action.m_nInvalidLenAction;
}

ActionResult writeLengthCheck(FormContext& fc, int n, const CFormAction& action, DWORD onInvalid,
                              const CVariableItem& variable)
{
    fc.out.Line("Temp1% = LEN(Qel_Input$)");
    fc.out.LineF("IF Temp1%% < %u OR Temp1%% > %u THEN", action.m_nMinLength, action.m_nMaxLength);
    fc.out.Line("Qel_Input$ = \"\"");
    if (onInvalid == InvalidLenReInput) {
        WriteAlertBlock(fc);
        if (action.m_bInvalidLenMessage) WriteMessageBlock(fc, action.m_strInvalidLenMessage);
        fc.out.Line("ELSE");
        fc.out.Line("ReInput% = 0");
    } else if (onInvalid == InvalidLenGoto) {
        if (!FindForm(fc.Doc(), action.m_nInvalidLenForm)) {
            fc.build.ErrorF(genmsg::kInvalidLenGotoFormat, fc.Name().GetString(), n,
                            PrintableText(variable.m_strName).GetString());
            return ActionResult::Stopped;
        }
        fc.out.LineF("nFunction%% = %u", action.m_nInvalidLenForm);
        fc.out.Line("RESETTEXTBLOCK(1)");
        fc.out.Line("RETURN");
    }
    fc.out.Line("END IF");
    if (onInvalid == InvalidLenReInput) fc.out.Line("WEND");
    return ActionResult::Written;
}

// Sources keypad and reader: the offered value, the input and what follows it up to the store.
ActionResult writeTypedOrScanned(FormContext& fc, int n, const CFormAction& action, const CVariableItem& variable)
{
    if (WriteInitialValue(fc, n, action) == ActionResult::Stopped) return ActionResult::Stopped;
    const DWORD onInvalid = action.m_bBound ? invalidLenAction(fc, n, action) : InvalidLenNone;
    fc.out.LineF("Qel_Bound%% = %d", action.m_bBound ? 1 : 0);
    if (action.m_bBound) {
        // The input routine enforces the maximum only; the length check tests both.
        fc.out.Line("Qel_MinLen% = 0");
        fc.out.LineF("Qel_MaxLen%% = %u", action.m_nMaxLength);
        if (onInvalid == InvalidLenReInput) {
            fc.out.Line("ReInput% = 1");
            fc.out.Line("WHILE ReInput% = 1");
        }
    }
    // A shown result joins the prompt to the screen before it.
    if (action.m_nDisplayMode != 0) fc.CheckShownText(n, action.m_strCaption);
    fc.out.LineF("Qel_Prompt$ = \"%s\"", fc.Literal(action.m_strCaption).GetString());
    if (!ValueIsLocked(action) && WriteInputStep(fc, n, action) == ActionResult::Stopped) return ActionResult::Stopped;
    if (action.m_bBound && writeLengthCheck(fc, n, action, onInvalid, variable) == ActionResult::Stopped)
        return ActionResult::Stopped;
    if (action.m_bPrefix) fc.out.LineF("Qel_Input$ = \"%s\" + Qel_Input$", fc.Literal(action.m_strPrefix).GetString());
    if (action.m_bSuffix) fc.out.LineF("Qel_Input$ = Qel_Input$ + \"%s\"", fc.Literal(action.m_strSuffix).GetString());
    return ActionResult::Written;
}

ActionResult writeDateTime(FormContext& fc, int n, const CFormAction& action)
{
    if (WriteDateTimeValue(fc, n, action) == ActionResult::Stopped) return ActionResult::Stopped;
    if (action.m_bLockValue) return ActionResult::Written;
    fc.out.Line("Qel_Bound% = 0");
    fc.out.Line("Cancel% = 0");
    fc.out.Line("DataMagic% = 0");
    fc.out.Line("GOSUB FN_INPUT_K");
    WriteCancelCheck(fc);
    return ActionResult::Written;
}

// A number is shown as the variable holds it.
void writeStore(FormContext& fc, const CVariableItem& variable)
{
    const char* name = variable.m_strName.GetString();
    if (variable.m_nType == 0) {
        fc.out.LineF("V_%s$ = Qel_Input$", name);
    } else if (variable.m_nType == 1) {
        fc.out.LineF("V_%s%% = VALR(Qel_Input$)", name);
        fc.out.LineF("Qel_Input$ = STR$(V_%s%%)", name);
    } else {
        fc.out.LineF("V_%s! = VALR(Qel_Input$)", name);
        fc.out.LineF("Qel_Input$ = STR$(V_%s!)", name);
    }
}

}  // namespace

ActionResult WriteInputAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    fc.Doc().m_bPrintLineUsed = TRUE;
    const CVariableItem* variable = FindVariable(fc.Doc(), action.m_nInputVariable);
    if (!variable) {
        fc.build.ErrorF(genmsg::kInputVariableFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    if (!CheckInputSource(fc, n, action)) return ActionResult::Stopped;
    const ActionResult input = action.m_nInputSource == InputFromDateTime
                                   ? writeDateTime(fc, n, action)
                                   : writeTypedOrScanned(fc, n, action, *variable);
    if (input == ActionResult::Stopped) return ActionResult::Stopped;
    writeStore(fc, *variable);
    WriteResultDisplay(fc, n, action);
    return ActionResult::Written;
}
