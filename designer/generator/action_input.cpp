// Writes the Input (into a variable) action.
#include "designer/generator/action_kinds.h"

// Not written yet: the prompt, the call of the input routine of the action's source and the store into the variable. Until it is, the action writes no code of its own.
ActionResult WriteInputAction(FormContext&, int) { return ActionResult::Written; }
