// Writes the Record action.
#include "designer/generator/action_kinds.h"

// Not written yet: the record written into the data file. Until it is, the action writes no code of its own.
ActionResult WriteRecordAction(FormContext&, int) { return ActionResult::Written; }
