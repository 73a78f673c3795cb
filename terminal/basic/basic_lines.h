// Walking the program: line search, the line holding an address, line references.
#pragma once

#include "platform/types/types.h"

BYTE* bas_find_line(unsigned number);
BYTE* bas_find_line_of(const BYTE* address);
// Resolves a 0x1E reference in place (error 12 when the line is missing) and returns the target.
BYTE* bas_resolve_line_ref(BYTE* reference);
// Numbers the lines first, first + step, ... and rewrites the line references to the new numbers.
// With `referencesNameNewNumbers` (a program written without line numbers, whose references can
// only mean the numbers its lines are given) the lines are numbered before the references are
// resolved, so they resolve without warnings.
void bas_renumber(BYTE* programStart, unsigned first, unsigned step, bool referencesNameNewNumbers = false);
