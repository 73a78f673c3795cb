// Writes the Output action.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

// Not written yet: the send through the linking port. Until it is, the action writes no code of its own.
ActionResult WriteOutputAction(FormContext& fc, int n)
{
    fc.build.WarningF(genmsg::kActionNotGeneratedFormat, fc.Name().GetString(), n, "Output");
    return ActionResult::Written;
}
