// Writes the Input (into a data file field) action.
#include "designer/generator/action_kinds.h"

// Not written yet: the input into the field and, with "Input && Lookup", the lookup with its branches. Until it is, the action writes no code of its own.
ActionResult WriteFieldInputAction(FormContext&, int) { return ActionResult::Written; }
