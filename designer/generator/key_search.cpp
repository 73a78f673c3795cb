// Writes the search key and the test of a found record against key variables.
#include "designer/generator/key_search.h"

// Writes the parts of a record search: a blank-padded key, then for each key field a read into its
// Temp_Field, a test into its FieldCheck, and one IF over the checks. The read must come before
// the test and the test before the IF. FieldCheck needs a start value of 1, since an empty
// variable leaves it untouched.
void WriteKeyPad(FormContext& fc, const CDataFile& file, const char* length)
{
    fc.out.Line("Temp2% = LEN(Temp1$)");
    fc.out.Line("Temp2$ = \"\"");
    fc.out.LineF("WHILE Temp2%% < %s", length);
    fc.out.Line("Temp2$ = Temp2$ + \" \"");
    fc.out.Line("Temp2% = Temp2% + 1");
    fc.out.Line("WEND");
    fc.out.Line(file.m_nFieldAlign == 0 ? "Temp1$ = Temp1$ + Temp2$" : "Temp1$ = Temp2$ + Temp1$");
}

void WriteKeyFieldRead(FormContext& fc, const CDataFile& file, int k, const char* record)
{
    fc.out.LineF("Temp2$ = DBMS_GET_DATA$(1, %s, %d)", record, k);
    fc.out.LineF("Temp_Field%d$ = %s(Temp2$)", k, FieldTrimFunction(file));
}

void WriteKeyFieldTest(FormContext& fc, int k, const CVariableItem& variable)
{
    const CString text = VariableAsText(variable);
    const char* value = text.GetString();
    fc.out.LineF("IF LEN(%s) > 0 THEN", value);
    // Field ABC starts with AB, but its length 3 is not 2, so the check becomes 0.
    fc.out.LineF("IF INSTR(Temp_Field%d$, %s) = 1 AND LEN(Temp_Field%d$) = LEN(%s) THEN", k, value, k, value);
    fc.out.LineF("FieldCheck%d%% = 1", k);
    fc.out.Line("ELSE");
    fc.out.LineF("FieldCheck%d%% = 0", k);
    fc.out.Line("END IF");
    fc.out.Line("END IF");
}

void WriteAllKeysMatch(FormContext& fc, const std::vector<int>& keys)
{
    // The IF stays open for the caller to close; keys must not be empty.
    CString line = "IF ";
    for (size_t i = 0; i < keys.size(); ++i) line.AppendFormat("%sFieldCheck%d%% = 1 ", i ? "AND " : "", keys[i]);
    line += "THEN";
    fc.out.Line(line.view());
}
