// Writes a branch of an action with its goto-form and goto-action jumps.
#include "designer/generator/action_idioms.h"
#include "designer/generator/form_messages.h"

// Turns one outcome of an action into program lines: indication, message, then a jump or nothing.
// ThenBranch and ElseBranch gather their fields into the same Branch shape, so WriteBranch serves
// both. A goto form sets nFunction% and leaves the routine; a goto action restores a screen text
// and jumps to a label inside it. A target is checked before its jump is written, and a bad one
// reports an error and returns Stopped.
Branch ThenBranch(const CFormAction& action)
{
    return {action.m_nThenMode,       action.m_nThenForm,        action.m_nThenAction,
            action.m_bThenIndication, action.m_nThenIndicationId, action.m_bThenMessage,
            action.m_strThenMessage,  action.m_bThenReserveDisplay};
}

Branch ElseBranch(const CFormAction& action)
{
    return {action.m_nElseMode,       action.m_nElseForm,        action.m_nElseAction,
            action.m_bElseIndication, action.m_nElseIndicationId, action.m_bElseMessage,
            action.m_strElseMessage,  action.m_bElseReserveDisplay};
}

ActionResult WriteBranch(FormContext& fc, int n, const Branch& branch, const char* gotoFailFormat)
{
    // Indication and message come first because lines after a written RETURN or GOTO would not be
    // reached.
    if (branch.indication) WriteIndicationBlock(fc, branch.indicationId);
    if (branch.message) WriteMessageBlock(fc, branch.messageText);
    switch (branch.mode) {
    case BranchGoto: return WriteGotoForm(fc, n, branch.form, gotoFailFormat);
    case BranchReAction: return WriteGotoAction(fc, n, branch.action, branch.reserveDisplay != FALSE);
    default: return ActionResult::Written;  // Continue: on with the next action
    }
}

ActionResult WriteGotoForm(FormContext& fc, int n, DWORD target, const char* failFormat)
{
    if (!FindForm(fc.Doc(), target)) {
        fc.build.ErrorF(failFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    fc.out.LineF("nFunction%% = %u", target);
    // RETURN skips the tail that GenerateFormRoutine writes, so text block 1 is reset here.
    fc.out.Line("RESETTEXTBLOCK(1)");
    fc.out.Line("RETURN");
    return ActionResult::Written;
}

bool CheckReActionTarget(FormContext& fc, int n, DWORD target)
{
    // Actions count from 1, so 0 is refused like a number above kActionsPerForm.
    if (target >= 1 && target <= static_cast<DWORD>(kActionsPerForm)) return true;
    fc.build.ErrorF(genmsg::kReActionRangeFormat, fc.Name().GetString(), n, target);
    return false;
}

ActionResult WriteGotoAction(FormContext& fc, int n, DWORD target, bool reserveDisplay)
{
    if (!CheckReActionTarget(fc, n, target)) return ActionResult::Stopped;
    fc.out.Line("CLS");
    WriteReActionJump(fc, n, static_cast<int>(target), reserveDisplay);
    return ActionResult::Written;
}

// Does not check t itself; WriteGotoAction does so first. PreLine<t>$ receives the text the screen
// is redrawn with before the jump. Without reserveDisplay, a jump from action 2 to 5 takes the
// current Qel_Print$, while one from 5 to 3 takes AfterLine2$, dropping what actions 3 to 5 added.
void WriteReActionJump(FormContext& fc, int n, int t, bool reserveDisplay)
{
    if (reserveDisplay) {
        if (t > 1)
            fc.out.LineF("PreLine%d$ = Qel_Print$", t);
        else
            fc.out.Line("PreLine1$ = \"\"");
    } else if (t > n) {
        fc.out.LineF("PreLine%d$ = Qel_Print$", t);  // forward: the screen as it is now
    } else {
        fc.out.LineF("PreLine%d$ = AfterLine%d$", t, t - 1);  // back: as action t first found it
    }
    fc.out.LineF("Qel_Print$ = PreLine%d$", t);
    fc.out.Line("Y% = 0");
    fc.out.Line("BlockID% = 1");
    fc.out.LineF("MaxLine%% = %d", fc.Rows());
    fc.out.LineF("MaxLineChar%% = %d", fc.Columns());
    fc.CallPrintLine();
    // The form id keeps labels of different forms apart: action 2 of form 7 is GOACTION7_2.
    fc.out.LineF("GOTO GOACTION%u_%d", fc.form.m_nId, t);
}
