// Finds Re-Action branches that go back over actions none of which waits for the user.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/input_blocks.h"

#include <array>

namespace {

enum class UserWait {
    Never,         // runs to its end without the user
    OnKeyHold,     // waits for a key when its display setting says so
    UnlessLocked,  // asks for its value unless the value is locked
    Always,        // reads keys (ESC stops it) and says so when nothing came
};

// What each action kind does for the user, by ActionKind. Branch messages are counted
// apart: only the branch that loops is sure to show its own.
constexpr std::array<UserWait, kLastActionKind + 1> kUserWaitByKind = {
    UserWait::Never,         // None
    UserWait::OnKeyHold,     // Display
    UserWait::UnlessLocked,  // Input
    UserWait::Never,         // Lookup
    UserWait::Never,         // Operand
    UserWait::Never,         // Data Verify
    UserWait::Never,         // Record
    UserWait::Never,         // Output: a message only when sending fails
    UserWait::Never,         // Value Compare
    UserWait::Never,         // RF Tag Calling: a message only when the module fails
    UserWait::Always,        // Import
};

constexpr DWORD kDisplayAnyKey = 1;
constexpr DWORD kInputFromDateTime = 3;

bool waitsForUser(const CFormAction& action)
{
    if (action.m_nKind > kLastActionKind) return false;
    switch (kUserWaitByKind[action.m_nKind]) {
    case UserWait::Never: return false;
    case UserWait::Always: return true;
    case UserWait::OnKeyHold: return action.m_nDisplayMode == kDisplayAnyKey;
    case UserWait::UnlessLocked: {
        const bool locked =
            action.m_nInputSource == kInputFromDateTime ? action.m_bLockValue != FALSE : ValueIsLocked(action);
        return !locked || action.m_nDisplayMode == kDisplayAnyKey;
    }
    }
    return false;
}

bool hasBranches(const CFormAction& action)
{
    switch (action.m_nKind) {
    case ActionInput: return action.m_nInputTarget == 1 && action.m_bInputLookup;
    case ActionLookup:
    case ActionRFTagCalling:
    case ActionDataVerify:
    case ActionValueCompare: return true;
    default: return false;
    }
}

void checkBranch(FormContext& fc, int n, DWORD mode, DWORD target, BOOL message)
{
    if (mode != BranchReAction || target < 1 || target > static_cast<DWORD>(n)) return;
    // The branch's own message waits for a key on every round.
    if (message) return;
    for (int k = static_cast<int>(target); k <= n; ++k) {
        if (waitsForUser(fc.form.m_Actions[k - 1])) return;
    }
    fc.build.WarningF(genmsg::kReActionLoopFormat, fc.Name().GetString(), n, target, target, n);
}

}  // namespace

void CheckReActionLoops(FormContext& fc)
{
    for (int n = 1; n <= kActionsPerForm; ++n) {
        const CFormAction& action = fc.form.m_Actions[n - 1];
        if (!hasBranches(action)) continue;
        checkBranch(fc, n, action.m_nThenMode, action.m_nThenAction, action.m_bThenMessage);
        checkBranch(fc, n, action.m_nElseMode, action.m_nElseAction, action.m_bElseMessage);
    }
}
