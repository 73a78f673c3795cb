// Writes the Value Compare action.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

// Not written yet: the comparison and the two branches. Until it is, the action writes no code of its own.
ActionResult WriteCompareAction(FormContext& fc, int n)
{
    fc.build.WarningF(genmsg::kActionNotGeneratedFormat, fc.Name().GetString(), n, "Value Compare");
    return ActionResult::Written;
}
