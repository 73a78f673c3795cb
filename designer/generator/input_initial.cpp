// Writes the initial value of an Input action: the text its input offers, empty, a
// constant, from a data file or from a variable, optionally cut to a range of characters.
#include "designer/generator/input_blocks.h"
#include "designer/generator/input_messages.h"

#include <algorithm>

namespace {

enum InitialDetail : DWORD { DetailRecordCount = 0, DetailLookupField = 1, DetailAssignedField = 2 };
enum VariableDetail : DWORD { VariableValue = 0 };  // any other value: the value's length

ActionResult report(FormContext& fc, const char* format, int n)
{
    fc.build.ErrorF(format, fc.Name().GetString(), n);
    return ActionResult::Stopped;
}

// Keeps characters from..to of Temp1$ (a to below from gives MID$ a count of 0 or less).
void writeExtract(FormContext& fc, const CFormAction& action)
{
    if (!action.m_bExtract) return;
    const long long count = static_cast<long long>(action.m_nExtractTo) - action.m_nExtractFrom + 1;
    fc.out.LineF("Temp2$ = MID$(Temp1$, %u, %lld)", action.m_nExtractFrom, count);
    fc.out.Line("Temp1$ = Temp2$");
}

// The data file open and its IF. The value is emptied first: a file that does not open
// must not leave the previous action's input on offer.
void writeOpen(FormContext& fc, const CDataFile& file)
{
    fc.out.Line("Qel_Input$ = \"\"");
    WriteDataFileOpen(fc, file);
    fc.out.Line("IF Temp1% = 1 THEN");
}

bool hasFilterField(const CFormAction& action, const CDataFile& file)
{
    const DWORD fields = std::min<DWORD>(file.m_nFieldCount, kMaxFields);
    return std::any_of(action.m_abFilterField.begin(), action.m_abFilterField.begin() + fields,
                       [](auto flag) { return flag != 0; });
}

ActionResult writeRecordCount(FormContext& fc, int n, const CFormAction& action)
{
    const CDataFile* file = FindDataFile(fc.Doc(), action.m_nInitialFile);
    if (!file) return report(fc, genmsg::kInitialFileFormat, n);
    writeOpen(fc, *file);
    // A filter without any field marked filters nothing: the plain count.
    if (action.m_bFilter && hasFilterField(action, *file)) {
        if (WriteFilteredCount(fc, n, action, *file) == ActionResult::Stopped) return ActionResult::Stopped;
    } else {
        fc.out.Line("Temp2% = DBMS_GET_COUNT(1)");
        fc.out.Line("Qel_Input$ = STR$(Temp2%)");
    }
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    WriteOpenResultChain(fc, *file);
    return ActionResult::Written;
}

// What the last lookup of the file left in the field's buffer; no search.
ActionResult writeLookupField(FormContext& fc, int n, const CFormAction& action)
{
    const CDataFile* file = FindDataFile(fc.Doc(), action.m_nInitialFile);
    if (!file) return report(fc, genmsg::kInitialFieldFileFormat, n);
    if (!IsFileField(*file, action.m_nInitialField)) return report(fc, genmsg::kInitialFieldFormat, n);
    fc.out.LineF("Temp1$ = Qel_DataFile%u_Field%u$", file->m_nId, action.m_nInitialField);
    writeExtract(fc, action);
    fc.out.Line("Qel_Input$ = Temp1$");
    return ActionResult::Written;
}

// The number into the scratch variable, from the constant or from a variable.
ActionResult writeNumber(FormContext& fc, int n, const char* target, bool fromVariable, DWORD constant,
                         DWORD variableId, const char* missingFormat)
{
    if (!fromVariable) {
        fc.out.LineF("%s = %u", target, constant);
        return ActionResult::Written;
    }
    const CVariableItem* variable = FindVariable(fc.Doc(), variableId);
    if (!variable) return report(fc, missingFormat, n);
    fc.out.LineF("%s = %s", target, VariableAsNumber(*variable).GetString());
    return ActionResult::Written;
}

ActionResult writeAssignedField(FormContext& fc, int n, const CFormAction& action)
{
    const CDataFile* file = FindDataFile(fc.Doc(), action.m_nInitialFile);
    if (!file) return report(fc, genmsg::kInitialFileFormat, n);
    if (!action.m_bFieldFromVariable && !IsFileField(*file, action.m_nFieldNumber))
        return report(fc, genmsg::kInitialFieldFormat, n);
    writeOpen(fc, *file);
    if (writeNumber(fc, n, "Temp1%", action.m_bRecordFromVariable, action.m_nRecordNumber, action.m_nRecordVariable,
                    genmsg::kInitialRecordVariableFormat) == ActionResult::Stopped ||
        writeNumber(fc, n, "Temp2%", action.m_bFieldFromVariable, action.m_nFieldNumber, action.m_nFieldVariable,
                    genmsg::kInitialFieldVariableFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("Temp2$ = DBMS_GET_DATA$(1, Temp1%, Temp2%)");
    fc.out.LineF("Temp1$ = %s(Temp2$)", FieldTrimFunction(*file));
    writeExtract(fc, action);
    fc.out.Line("Qel_Input$ = Temp1$");
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    WriteOpenResultChain(fc, *file);
    return ActionResult::Written;
}

void writeEmptyWithWarning(FormContext& fc, int n)
{
    fc.build.WarningF(genmsg::kInitialInvalidFormat, fc.Name().GetString(), n);
    fc.out.Line("Qel_Input$ = \"\"");
}

ActionResult writeFromVariable(FormContext& fc, int n, const CFormAction& action)
{
    const CVariableItem* variable = FindVariable(fc.Doc(), action.m_nInitialVariable);
    if (!variable) {
        writeEmptyWithWarning(fc, n);
        return ActionResult::Written;
    }
    fc.out.LineF("Temp1$ = %s", VariableAsText(*variable).GetString());
    if (action.m_nVariableDetail == VariableValue) {
        writeExtract(fc, action);
        fc.out.Line("Qel_Input$ = Temp1$");
    } else {
        fc.out.Line("Temp1% = LEN(Temp1$)");
        fc.out.Line("Qel_Input$ = STR$(Temp1%)");
    }
    return ActionResult::Written;
}

}  // namespace

ActionResult WriteInitialValue(FormContext& fc, int n, const CFormAction& action)
{
    switch (action.m_nInitialType) {
    case InitialNone: fc.out.Line("Qel_Input$ = \"\""); return ActionResult::Written;
    case InitialConstant:
        fc.out.LineF("Qel_Input$ = \"%s\"", fc.Literal(action.m_strInitialText).GetString());
        return ActionResult::Written;
    case InitialLookupFile:
        switch (action.m_nInitialDetail) {
        case DetailRecordCount: return writeRecordCount(fc, n, action);
        case DetailLookupField: return writeLookupField(fc, n, action);
        case DetailAssignedField: return writeAssignedField(fc, n, action);
        default: writeEmptyWithWarning(fc, n); return ActionResult::Written;
        }
    case InitialVariable: return writeFromVariable(fc, n, action);
    default: return ActionResult::Written;
    }
}
