// Writes the Data Verify action.
#include "designer/generator/action_kinds.h"

// Not written yet: the comparison and the two branches. Until it is, the action writes no code of its own.
ActionResult WriteDataVerifyAction(FormContext&, int) { return ActionResult::Written; }
