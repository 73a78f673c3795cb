// Writes project variables as values in the expressions of the action writers.
#include "designer/generator/action_idioms.h"

namespace {

// Builds the program expression for a variable by choosing one of three patterns by its type: 0
// text, 1 integer, any other value real.
CString byType(const CVariableItem& variable, const char* text, const char* integer, const char* real)
{
    CString value;
    const char* name = variable.m_strName.GetString();
    if (variable.m_nType == 0)
        value.Format(text, name);
    else if (variable.m_nType == 1)
        value.Format(integer, name);
    else
        value.Format(real, name);
    return value;
}

}  // namespace

CString VariableAsText(const CVariableItem& variable)
{
    // A type 1 variable named Qty gives STR$(V_Qty%), since %% prints one percent sign.
    return byType(variable, "V_%s$", "STR$(V_%s%%)", "STR$(V_%s!)");
}

CString VariableAsNumber(const CVariableItem& variable)
{
    return byType(variable, "VALR(V_%s$)", "V_%s%%", "V_%s!");
}
