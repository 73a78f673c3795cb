// Writes the Lookup action.
#include "designer/generator/action_kinds.h"

// Not written yet: the search of the data file and the two branches. Until it is, the action writes no code of its own.
ActionResult WriteLookupAction(FormContext&, int) { return ActionResult::Written; }
