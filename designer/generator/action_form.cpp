// Writes the body of an Action form's routine: the prologue, the 20 actions with their
// heads and tails, and the form end.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/form_routine.h"

namespace {

// Generates the body of an Action form as program text, sent line by line to fc.out.
// WriteActionFormBody writes the starting values, then a head, the action's code and a fitting
// tail for each action, and last the form end. writeAction chooses the writer by the action's kind
// and tells from its result which tail follows. The form end must come last, since it sets
// nFunction%, the number of the form to go to next.
enum EndMode : DWORD { EndNone = 0, EndAnyKey = 1 };  // 2 and up: a pause of (k - 1) x 0.5 s

// None means that no tail is written, as after an action that stopped with an error.
enum class Tail { Shown, Carried, None };

// The action's code; the tail that follows it when it was written to its end.
Tail writeAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    auto carried = [](ActionResult result) { return result == ActionResult::Written ? Tail::Carried : Tail::None; };
    switch (action.m_nKind) {
    case ActionNone: return Tail::Shown;
    case ActionDisplay: return WriteDisplayAction(fc, n) == ActionResult::Written ? Tail::Shown : Tail::None;
    case ActionInput: {
        const ActionResult result =
            action.m_nInputTarget == 0 ? WriteInputAction(fc, n) : WriteFieldInputAction(fc, n);
        if (result != ActionResult::Written) return Tail::None;
        // An input with a display mode ends like a Display action; with mode 0 it ends like the
        // actions that show nothing themselves.
        return action.m_nDisplayMode != 0 ? Tail::Shown : Tail::Carried;
    }
    case ActionLookup: return carried(WriteLookupAction(fc, n));
    case ActionOperand: return carried(WriteOperandAction(fc, n));
    case ActionDataVerify: return carried(WriteDataVerifyAction(fc, n));
    case ActionRecord: return carried(WriteRecordAction(fc, n));
    case ActionOutput: return carried(WriteOutputAction(fc, n));
    case ActionValueCompare: return carried(WriteCompareAction(fc, n));
    case ActionRFTagCalling: return carried(WriteRfTagAction(fc, n));
    // The result is ignored because no tail follows an import, whether it was written or stopped.
    case ActionImport: WriteImportAction(fc, n); return Tail::None;
    default: return Tail::None;
    }
}

// Reports a target form that does not exist; 0 ends the program and is no error.
void checkTarget(FormContext& fc, const char* format, DWORD target)
{
    if (target != 0 && !FindForm(fc.Doc(), target)) fc.build.ErrorF(format, fc.Name().GetString(), target);
}

void writeFormEnd(FormContext& fc)
{
    const CForm& form = fc.form;
    const DWORD next = form.m_anItemTarget[0];
    checkTarget(fc, genmsg::kNextFormMissingFormat, next);
    // The any-key end can lead to the Esc form, so the flag is set before the check that depends
    // on it.
    if (form.m_nEndMode == EndAnyKey) fc.escTargetUsed = true;
    if (fc.escTargetUsed) checkTarget(fc, genmsg::kEscFormMissingFormat, form.m_nEscForm);
    if (form.m_nEndMode == EndAnyKey) {
        fc.out.Line("Temp$ = \"\"");
        // INKEY$ gives an empty text until a key is pressed, so the loop repeats. The pass that
        // reads a key decides the target: code 27 (Esc) takes the Esc form, another key the next
        // form.
        fc.out.Line("WHILE Temp$ = \"\"");
        fc.out.Line("Temp$ = INKEY$");
        fc.out.Line("IF ASC(Temp$) = 27 THEN");
        fc.out.LineF("nFunction%% = %u", form.m_nEscForm);
        fc.out.Line("ELSE");
        fc.out.LineF("nFunction%% = %u", next);
        fc.out.Line("END IF");
        fc.out.Line("WEND");
        return;
    }
    // Mode 2 writes WAIT(100) and mode 4 WAIT(300). The mode is widened before the multiplication
    // so that a large value does not wrap at 32 bits.
    if (form.m_nEndMode != EndNone) fc.out.LineF("WAIT(%llu)", (static_cast<unsigned long long>(form.m_nEndMode) - 1) * 100);
    fc.out.LineF("nFunction%% = %u", next);
}

}  // namespace

void WriteActionFormBody(FormContext& fc)
{
    CheckReActionLoops(fc);
    fc.out.Line("nRecord% = 1");
    fc.out.Line("AfterLine0$ = \"\"");
    fc.out.Line("Qel_Print$ = \"\"");
    // Action numbers start at 1, while m_Actions is indexed with n - 1. A stopped action does not
    // end the loop, so one build can report errors in several actions.
    for (int n = 1; n <= kActionsPerForm; ++n) {
        WriteActionHead(fc, n);
        switch (writeAction(fc, n)) {
        case Tail::Shown: WriteShownTail(fc, n); break;
        case Tail::Carried: WriteCarriedTail(fc, n); break;
        case Tail::None: break;
        }
    }
    writeFormEnd(fc);
}
