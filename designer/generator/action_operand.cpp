// Writes the Operand action.
#include "designer/generator/action_kinds.h"

// Not written yet: the computation into the result. Until it is, the action writes no code of its own.
ActionResult WriteOperandAction(FormContext&, int) { return ActionResult::Written; }
