// Writes the Lookup action.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

// Not written yet: the search of the data file and the two branches. Until it is, the action writes no code of its own.
ActionResult WriteLookupAction(FormContext& fc, int n)
{
    fc.build.WarningF(genmsg::kActionNotGeneratedFormat, fc.Name().GetString(), n, "Lookup");
    return ActionResult::Written;
}
