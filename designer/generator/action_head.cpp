// Writes the head of an action: its screen text before it, and the label that Re-Action
// branches of the form jump to, with the warning when that action does nothing.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

namespace {

struct ReActionWarnings {
    const char* thenBranch;
    const char* elseBranch;
};

// The actions with branches, and the warnings for a Re-Action of theirs that runs None.
bool hasBranches(const CFormAction& action, ReActionWarnings& warnings)
{
    switch (action.m_nKind) {
    case ActionInput:
        if (action.m_nInputTarget != 1 || !action.m_bInputLookup) return false;
        [[fallthrough]];
    case ActionLookup:
    case ActionRFTagCalling:
        warnings = {genmsg::kReActionLookupFoundFormat, genmsg::kReActionLookupFailFormat};
        return true;
    case ActionDataVerify:
        warnings = {genmsg::kReActionVerifyFormat, genmsg::kReActionVerifyFailFormat};
        return true;
    case ActionValueCompare:
        warnings = {genmsg::kReActionCompareTrueFormat, genmsg::kReActionCompareFalseFormat};
        return true;
    default: return false;
    }
}

bool reActsTo(DWORD mode, DWORD target, int n)
{
    return mode == BranchReAction && target == static_cast<DWORD>(n);
}

}  // namespace

void WriteActionHead(FormContext& fc, int n)
{
    fc.out.LineF("PreLine%d$ = AfterLine%d$", n, n - 1);
    const bool none = fc.form.m_Actions[n - 1].m_nKind == ActionNone;
    for (int j = 1; j <= kActionsPerForm; ++j) {
        const CFormAction& referrer = fc.form.m_Actions[j - 1];
        ReActionWarnings warnings{};
        if (!hasBranches(referrer, warnings)) continue;
        const bool thenHere = reActsTo(referrer.m_nThenMode, referrer.m_nThenAction, n);
        const bool elseHere = reActsTo(referrer.m_nElseMode, referrer.m_nElseAction, n);
        if (none && thenHere) fc.build.WarningF(warnings.thenBranch, fc.Name().GetString(), n, j);
        if (none && elseHere) fc.build.WarningF(warnings.elseBranch, fc.Name().GetString(), n, j);
        if (thenHere || elseHere) {
            // One label per action: the first referrer writes it.
            fc.out.LineF("GOACTION%u_%d:", fc.form.m_nId, n);
            return;
        }
    }
}
