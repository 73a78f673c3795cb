// Writes the RF Tag Calling action.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

// Not written yet: the tag call and the two branches. Until it is, the action writes no code of its own.
ActionResult WriteRfTagAction(FormContext& fc, int n)
{
    fc.build.WarningF(genmsg::kActionNotGeneratedFormat, fc.Name().GetString(), n, "RF Tag");
    return ActionResult::Written;
}
