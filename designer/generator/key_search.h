// The test of a found record against key variables, which the Lookup and Record actions and
// the filtered record count share: each key field read, compared, and all of them joined.
#pragma once

#include "designer/generator/action_idioms.h"

#include <vector>

// Temp_Field<k>$ = field k of the record whose number the expression record holds, trimmed.
void WriteKeyFieldRead(FormContext& fc, const CDataFile& file, int k, const char* record);
// FieldCheck<k>% = 0 when the variable holds a text other than Temp_Field<k>$; an empty
// variable leaves it as it is, so it matches any record.
void WriteKeyFieldTest(FormContext& fc, int k, const CVariableItem& variable);
// "IF FieldCheck1% = 1 AND FieldCheck3% = 1 THEN" over the key fields.
void WriteAllKeysMatch(FormContext& fc, const std::vector<int>& keys);
