// Writes the Value Compare action.
#include "designer/generator/action_kinds.h"

// Not written yet: the comparison and the two branches. Until it is, the action writes no code of its own.
ActionResult WriteCompareAction(FormContext&, int) { return ActionResult::Written; }
