// The writers of the action kinds of an Action form. Each writes action n (1 to 20) of the
// form, from after its head to before its tail, and says whether an error report ended it.
#pragma once

#include "designer/generator/action_idioms.h"

// Warns of each Re-Action branch that goes back over actions none of which waits for the
// user: the form could repeat them for ever without reading a key.
void CheckReActionLoops(FormContext& fc);

// Action n's head: its screen text before it, and its label when a Re-Action jumps to it.
void WriteActionHead(FormContext& fc, int n);

ActionResult WriteDisplayAction(FormContext& fc, int n);
// Input into a variable, and input into a data file field (with or without a lookup).
ActionResult WriteInputAction(FormContext& fc, int n);
ActionResult WriteFieldInputAction(FormContext& fc, int n);
ActionResult WriteLookupAction(FormContext& fc, int n);
ActionResult WriteOperandAction(FormContext& fc, int n);
ActionResult WriteDataVerifyAction(FormContext& fc, int n);
ActionResult WriteRecordAction(FormContext& fc, int n);
ActionResult WriteOutputAction(FormContext& fc, int n);
ActionResult WriteCompareAction(FormContext& fc, int n);
ActionResult WriteRfTagAction(FormContext& fc, int n);
// Writes its own carried tail.
ActionResult WriteImportAction(FormContext& fc, int n);
