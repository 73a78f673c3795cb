// The initial value summary of the Input Setup and Field Input Setup dialogs.
#include "designer/dialogs/initial_summary.h"

namespace {

// Builds the text that tells the user where an action's initial value comes from.
// InitialValueSummary picks the wording by source type, hands data file sources to dataFileSummary
// and resolves variable numbers through FindWorkingVariable. A number that matches nothing yields
// an "Invalid" or "Unknow" text, not a failure. No state is kept here: the caller passes its last
// summary as previous and gets it back for a kind without wording. Line breaks stay CR LF until
// SummaryForDisplay converts a copy.
constexpr const char* kNotSet = "Not set initial value.";
constexpr const char* kConstantFormat = "Initial Value:\r\nConstant: %s.";
constexpr const char* kInvalidDataFile = "Initial Value:\r\nInvalid Data File";
constexpr const char* kInvalidVariable = "Initial Value:\r\nInvalid Variable";
constexpr const char* kVariableValueFormat = "Initial Value:\r\nVariable-%s value.";
constexpr const char* kVariableLengthFormat = "Initial Value:\r\nVariable-%s data length.";
constexpr const char* kCountFilteredFormat = "Initial Value:\r\nCount Data file-%s Records(Filter Data).";
constexpr const char* kCountFormat = "Initial Value:\r\nCount Data file-%s Records.";
constexpr const char* kLookupFormat = "Initial Value:\r\nLookup Data file-%s %s.";
constexpr const char* kAssignedFormat = "Initial Value:\r\nData file-%s";
constexpr const char* kVariableRecordFormat = "Variable Record:%s,";
constexpr const char* kFixedRecordFormat = "Fixed Record:%d,";
constexpr const char* kVariableFieldFormat = "Variable Field:%s";
constexpr const char* kFixedFieldFormat = "Fixed Field:%d";
constexpr const char* kUnknown = "Unknow";
constexpr const char* kExtractFormat = "\r\nExtract Data %d ~ %d.";

// The arguments go unchecked into a printf-style Format, so each must fit its specifier: callers
// pass GetString() for %s and cast DWORD to int for %d.
CString format(const char* pattern, auto... arguments)
{
    CString text;
    text.Format(pattern, arguments...);
    return text;
}

// Empty when extraction is off, so callers append it without testing.
CString extractPart(const CFormAction& action)
{
    if (!action.m_bExtract) return {};
    return format(kExtractFormat, static_cast<int>(action.m_nExtractFrom), static_cast<int>(action.m_nExtractTo));
}

CString variableName(const VariableList& variables, DWORD id)
{
    const CVariableItem* variable = FindWorkingVariable(variables, id);
    // The placeholder keeps the rest of a record and field summary readable when one variable is
    // missing.
    return variable ? variable->m_strName : CString(kUnknown);
}

CString dataFileSummary(const CFormAction& action, const CDravikDoc& document, const VariableList& variables,
                        const CString& previous)
{
    // Looked up before the detail is examined, so a missing file wins even over a detail the
    // switch does not know.
    const CDataFile* file = FindDataFile(document, action.m_nInitialFile);
    if (!file) return kInvalidDataFile;
    const char* name = file->m_strCaption.GetString();
    switch (action.m_nInitialDetail) {
    case 0: return format(action.m_bFilter ? kCountFilteredFormat : kCountFormat, name);
    case 1: return format(kLookupFormat, name, FieldText(*file, action.m_nInitialField).GetString()) + extractPart(action);
    case 2: {
        CString text = format(kAssignedFormat, name);
        // Record and field choose fixed or variable independently: fixed record 3 with a field
        // from variable Qty adds "Fixed Record:3," and then "Variable Field:Qty". The temporary
        // name lives until the full expression ends, so its GetString() pointer holds during
        // format.
        text += action.m_bRecordFromVariable
                    ? format(kVariableRecordFormat, variableName(variables, action.m_nRecordVariable).GetString())
                    : format(kFixedRecordFormat, static_cast<int>(action.m_nRecordNumber));
        text += action.m_bFieldFromVariable
                    ? format(kVariableFieldFormat, variableName(variables, action.m_nFieldVariable).GetString())
                    : format(kFixedFieldFormat, static_cast<int>(action.m_nFieldNumber));
        return text + extractPart(action);
    }
    default: return previous;
    }
}

}  // namespace

const CVariableItem* FindWorkingVariable(const VariableList& variables, DWORD id)
{
    for (const auto& variable : variables)
        if (variable->m_nId == id) return variable.get();
    // The list keeps ownership of a found item; the pointer is good only while that item stays in
    // the list.
    return nullptr;
}

CString FieldText(const CDataFile& file, DWORD fieldNo)
{
    CString text = format("Field%d", static_cast<int>(fieldNo));
    // Numbers count from 1 and titles from 0: field 2 titled Price reads title 1 and gives
    // "Field2-Price". The range test comes first, so 0 or a number above kMaxFields never indexes
    // the array and gives the plain number.
    if (fieldNo >= 1 && fieldNo <= static_cast<DWORD>(kMaxFields) && !file.m_astrFieldTitle[fieldNo - 1].IsEmpty())
        text += "-" + file.m_astrFieldTitle[fieldNo - 1];
    return text;
}

CString InitialValueSummary(const CFormAction& action, const CDravikDoc& document, const VariableList& variables,
                            const CString& previous)
{
    switch (action.m_nInitialType) {
    case 0: return kNotSet;
    case 1: return format(kConstantFormat, action.m_strInitialText.GetString());
    case 2: return dataFileSummary(action, document, variables, previous);
    case 3: {
        const CVariableItem* variable = FindWorkingVariable(variables, action.m_nInitialVariable);
        if (!variable) return kInvalidVariable;
        // Only the variable's value can carry an extract range; its length is shown without one.
        if (action.m_nVariableDetail == 0) return format(kVariableValueFormat, variable->m_strName.GetString()) + extractPart(action);
        if (action.m_nVariableDetail == 1) return format(kVariableLengthFormat, variable->m_strName.GetString());
        return previous;
    }
    default: return previous;
    }
}

CString SummaryForDisplay(const CString& summary)
{
    CString text = summary;
    text.Replace("\r\n", "\n");
    return text;
}
