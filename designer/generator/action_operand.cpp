// Writes the Operand action.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

// Not written yet: the computation into the result. Until it is, the action writes no code of its own.
ActionResult WriteOperandAction(FormContext& fc, int n)
{
    fc.build.WarningF(genmsg::kActionNotGeneratedFormat, fc.Name().GetString(), n, "Operand");
    return ActionResult::Written;
}
