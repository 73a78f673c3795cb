// Writes the Output action.
#include "designer/generator/action_kinds.h"

// Not written yet: the send through the linking port. Until it is, the action writes no code of its own.
ActionResult WriteOutputAction(FormContext&, int) { return ActionResult::Written; }
