// What the two halves of the RF Tag Calling action's writer share: the tag identifier taken
// from a full form, and the calls of the tags a data file holds for a key.
#pragma once

#include "designer/generator/action_idioms.h"

// The six digits of the full form in Temp2$ ("%$VOSK-" and the digits) into target; an
// empty identifier when Temp2$ does not begin with the prefix. Uses Temp1%.
void WriteFullTagId(FormContext& fc, const char* target);

// The Ref. Data File mode of action n: the data file searched for the key variable's value,
// the tag of the first (or every) record found called, and the Valid data or Invalid data
// branch. Stopped after an error report.
ActionResult WriteDataFileTags(FormContext& fc, int n);
