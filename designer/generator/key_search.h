// The search key and the test of a found record against key variables, which the Lookup,
// Record and RF Tag Calling actions and the filtered record count share: the key padded,
// each key field read, compared, and all of them joined.
#pragma once

#include "designer/generator/action_idioms.h"

#include <vector>

// Temp1$ filled with blanks to the length (an expression) on the file's fill side, as a
// search key; a longer value stays longer and finds nothing. Uses Temp2% and Temp2$.
void WriteKeyPad(FormContext& fc, const CDataFile& file, const char* length);
// Temp_Field<k>$ = field k of the record whose number the expression record holds, trimmed.
void WriteKeyFieldRead(FormContext& fc, const CDataFile& file, int k, const char* record);
// FieldCheck<k>% = 0 when the variable holds a text other than Temp_Field<k>$; an empty
// variable leaves it as it is, so it matches any record.
void WriteKeyFieldTest(FormContext& fc, int k, const CVariableItem& variable);
// "IF FieldCheck1% = 1 AND FieldCheck3% = 1 THEN" over the key fields.
void WriteAllKeysMatch(FormContext& fc, const std::vector<int>& keys);
