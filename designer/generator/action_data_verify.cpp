// Writes the Data Verify action.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

// Not written yet: the comparison and the two branches. Until it is, the action writes no code of its own.
ActionResult WriteDataVerifyAction(FormContext& fc, int n)
{
    fc.build.WarningF(genmsg::kActionNotGeneratedFormat, fc.Name().GetString(), n, "Data Verify");
    return ActionResult::Written;
}
