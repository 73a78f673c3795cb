// Writes the RF Tag Calling action.
#include "designer/generator/action_kinds.h"

// Not written yet: the tag call and the two branches. Until it is, the action writes no code of its own.
ActionResult WriteRfTagAction(FormContext&, int) { return ActionResult::Written; }
