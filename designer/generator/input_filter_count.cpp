// Writes the filtered record count of an initial value: the records of a data file whose
// marked fields hold what their variables hold, counted on the terminal.
#include "designer/generator/input_blocks.h"
#include "designer/generator/input_messages.h"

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

// FieldCheck<i>% = 1 when the record's field i holds exactly its variable's text, or the
// variable is empty.
void writeFieldTests(FormContext& fc, const std::vector<FilterField>& filters)
{
    for (const FilterField& filter : filters) {
        const CString text = VariableAsText(*filter.variable);
        const char* value = text.GetString();
        fc.out.LineF("IF LEN(%s) > 0 THEN", value);
        fc.out.LineF("IF INSTR(Temp_Field%d$, %s) = 1 AND LEN(Temp_Field%d$) = LEN(%s) THEN", filter.field, value,
                     filter.field, value);
        fc.out.LineF("FieldCheck%d%% = 1", filter.field);
        fc.out.Line("ELSE");
        fc.out.LineF("FieldCheck%d%% = 0", filter.field);
        fc.out.Line("END IF");
        fc.out.Line("END IF");
    }
    CString all = "IF ";
    for (size_t j = 0; j < filters.size(); ++j) all.AppendFormat("%sFieldCheck%d%% = 1 ", j ? "AND " : "", filters[j].field);
    all += "THEN";
    fc.out.Line(all.view());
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
        if (action.m_abFilterField[i - 1]) {
            fc.out.LineF("Temp2$ = DBMS_GET_DATA$(1, Temp1%%, %d)", i);
            fc.out.LineF("Temp_Field%d$ = %s(Temp2$)", i, FieldTrimFunction(file));
        }
        fc.out.LineF("FieldCheck%d%% = 1", i);
    }
    writeFieldTests(fc, filters);
    fc.out.Line("Temp3% = Temp3% + 1");
    fc.out.Line("END IF");
    fc.out.Line("END IF");
    fc.out.Line("WEND");
    fc.out.Line("END IF");
    fc.out.Line("Qel_Input$ = STR$(Temp3%)");
    return ActionResult::Written;
}
