// Writes the Import action.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

// Not written yet: the receive through the linking port. Until it is, the action writes
// only the tail it owns, so that the next action finds the screen text.
ActionResult WriteImportAction(FormContext& fc, int n)
{
    fc.build.WarningF(genmsg::kActionNotGeneratedFormat, fc.Name().GetString(), n, "Import");
    WriteCarriedTail(fc, n);
    return ActionResult::Written;
}
