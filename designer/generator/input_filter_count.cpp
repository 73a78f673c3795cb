// Writes the filtered record count of an initial value: the records of a data file whose
// marked fields hold what their variables hold, counted on the terminal.
#include "designer/generator/input_blocks.h"
#include "designer/generator/input_messages.h"
#include "designer/generator/key_search.h"

#include <algorithm>
#include <vector>

namespace {

struct FilterField {
    int field;  // 1-based
    const CVariableItem* variable;
};

// The first marked field whose variable is not empty is the search key, with its length.
// Stopped after an error report: a marked field without its variable.
ActionResult writeKeyChoice(FormContext& fc, int n, const CFormAction& action, const CDataFile& file,
                            std::vector<FilterField>& filters)
{
    fc.out.Line("nField% = 0");
    fc.out.Line("Field_Len% = 0");
    const int fields = static_cast<int>(std::min<DWORD>(file.m_nFieldCount, kMaxFields));
    for (int i = 1; i <= fields; ++i) {
        if (!action.m_abFilterField[i - 1]) continue;
        const CVariableItem* variable = FindVariable(fc.Doc(), action.m_anFilterVariable[i - 1]);
        if (!variable) {
            fc.build.ErrorF(genmsg::kInitialFilterVariableFormat, fc.Name().GetString(), n, i);
            return ActionResult::Stopped;
        }
        const CString text = VariableAsText(*variable);
        fc.out.LineF("%sIF LEN(%s) <> 0 THEN", filters.empty() ? "" : "ELSE ", text.GetString());
        fc.out.LineF("Temp1$ = %s", text.GetString());
        fc.out.LineF("nField%% = %d", i);
        fc.out.LineF("Field_Len%% = %u", file.m_anFieldLength[i - 1]);
        filters.push_back({i, variable});
    }
    fc.out.Line("END IF");
    return ActionResult::Written;
}

// The key filled with blanks to its field's length, on the side the file's align fills.
void writeKeyFill(FormContext& fc, const CDataFile& file)
{
    fc.out.Line("Temp2% = LEN(Temp1$)");
    fc.out.Line("Temp2$ = \"\"");
    fc.out.Line("WHILE Temp2% < Field_Len%");
    fc.out.Line("Temp2$ = Temp2$ + \" \"");
    fc.out.Line("Temp2% = Temp2% + 1");
    fc.out.Line("WEND");
    fc.out.Line(file.m_nFieldAlign == 0 ? "Temp1$ = Temp1$ + Temp2$" : "Temp1$ = Temp2$ + Temp1$");
}

}  // namespace

ActionResult WriteFilteredCount(FormContext& fc, int n, const CFormAction& action, const CDataFile& file)
{
    std::vector<FilterField> filters;
    if (writeKeyChoice(fc, n, action, file, filters) == ActionResult::Stopped) return ActionResult::Stopped;
    fc.out.Line("IF nField% = 0 THEN");
    fc.out.Line("Temp3% = DBMS_GET_COUNT(1)");
    fc.out.Line("ELSE");
    writeKeyFill(fc, file);
    // Each search starts one record after the last hit.
    fc.out.Line("Temp1% = 1");
    fc.out.Line("Temp2% = 1");
    fc.out.Line("Temp3% = 0");
    fc.out.Line("WHILE Temp1% > 0");
    fc.out.Line("Temp1% = DBMS_SEARCH_FIELD(1, nField%, Temp2%, Temp1$, 1)");
    fc.out.Line("IF Temp1% > 0 THEN");
    fc.out.Line("Temp2% = Temp1% + 1");
    const int fields = static_cast<int>(std::min<DWORD>(file.m_nFieldCount, kMaxFields));
    for (int i = 1; i <= fields; ++i) {
        if (action.m_abFilterField[i - 1]) WriteKeyFieldRead(fc, file, i, "Temp1%");
        fc.out.LineF("FieldCheck%d%% = 1", i);
    }
    std::vector<int> keys;
    for (const FilterField& filter : filters) {
        WriteKeyFieldTest(fc, filter.field, *filter.variable);
        keys.push_back(filter.field);
    }
    WriteAllKeysMatch(fc, keys);
    fc.out.Line("Temp3% = Temp3% + 1");
    fc.out.Line("END IF");
    fc.out.Line("END IF");
    fc.out.Line("WEND");
    fc.out.Line("END IF");
    fc.out.Line("Qel_Input$ = STR$(Temp3%)");
    return ActionResult::Written;
}
