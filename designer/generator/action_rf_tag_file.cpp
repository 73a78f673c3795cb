// Writes the Ref. Data File mode of the RF Tag Calling action: the key variable's value
// searched in a field of a data file, the tag in the ID field of the first (or of every)
// record found called, then the Valid data or the Invalid data branch.
#include "designer/generator/form_messages.h"
#include "designer/generator/key_search.h"
#include "designer/generator/rf_tag.h"

namespace {

enum TagIdFormat : DWORD { PartialId = 0 };  // any other value: the full form

// The record found (Temp1%): its ID field's tag into Temp3$, and the call.
void writeCall(FormContext& fc, const CFormAction& action, const CDataFile& file)
{
    fc.out.LineF("Temp2$ = DBMS_GET_DATA$(1, Temp1%%, %u)", action.m_nTagIdField);
    if (action.m_nTagIdFormat == PartialId) {
        fc.out.LineF("Temp3$ = %s(Temp2$)", FieldTrimFunction(file));
    } else {
        fc.out.LineF("Temp2$ = %s(Temp2$)", FieldTrimFunction(file));
        WriteFullTagId(fc, "Temp3$");
    }
    fc.out.Line("Temp% = RFHOST_CALLTAG(Temp3$, Temp6%)");
    fc.out.Line("WAIT(200)");
}

// The search and the calls; with multi-tag every record from the first on, Temp3% 1 once one
// was found. Without it the IF on the first search stays open for the branches.
void writeSearch(FormContext& fc, const CFormAction& action, const CDataFile& file)
{
    const bool multiTag = action.m_bMultiTag != FALSE;
    fc.out.Line("Temp2% = 1");
    if (multiTag) {
        fc.out.Line("Temp3% = 0");
        fc.out.Line("WHILE Temp2% > 0");
    }
    fc.out.LineF("Temp1%% = DBMS_SEARCH_FIELD(1, %u, Temp2%%, Temp1$, 1)", action.m_nTagSearchField);
    fc.out.Line("IF Temp1% > 0 THEN");
    if (multiTag) {
        fc.out.Line("Temp2% = Temp1% + 1");
        fc.out.Line("Temp3% = 1");
    }
    writeCall(fc, action, file);
    if (multiTag) {
        fc.out.Line("ELSE");
        fc.out.Line("Temp2% = 0");
        fc.out.Line("END IF");
        fc.out.Line("WEND");
    }
    fc.out.Line("RFHOST_CLOSE");
    if (multiTag) fc.out.Line("IF Temp3% = 1 THEN");
}

// The Valid data and Invalid data branches; a branch that leaves the action closes the
// search (and, for Invalid data, the RF module) first.
ActionResult writeBranches(FormContext& fc, int n, const CFormAction& action)
{
    if (action.m_nThenMode != BranchContinue) fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    if (WriteBranch(fc, n, ThenBranch(action), genmsg::kRfTagFoundGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("ELSE");
    if (action.m_nElseMode != BranchContinue) {
        fc.out.Line("RFHOST_CLOSE");
        fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    }
    if (WriteBranch(fc, n, ElseBranch(action), genmsg::kRfTagUnfoundGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("END IF");
    return ActionResult::Written;
}

}  // namespace

ActionResult WriteDataFileTags(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    const CVariableItem* key = FindVariable(fc.Doc(), action.m_nTagKeyVariable);
    if (!key) {
        fc.build.ErrorF(genmsg::kRfTagVariableFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    fc.out.LineF("Temp1$ = %s", VariableAsText(*key).GetString());
    const CDataFile* file = FindDataFile(fc.Doc(), action.m_nTagFile);
    if (!file) {
        fc.build.ErrorF(genmsg::kRfTagFileFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    // Field 0 names no field either: the search would run on field -1 of the kernel.
    if (!IsFileField(*file, action.m_nTagSearchField)) {
        fc.build.ErrorF(genmsg::kRfTagSearchFieldFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    if (!IsFileField(*file, action.m_nTagIdField)) {
        fc.build.ErrorF(genmsg::kRfTagIdFieldFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }

    WriteDataFileOpen(fc, *file);
    fc.out.Line("IF Temp1% = 1 THEN");
    CString length;
    length.Format("%u", file->m_anFieldLength[action.m_nTagSearchField - 1]);
    WriteKeyPad(fc, *file, length.GetString());
    writeSearch(fc, action, *file);
    if (writeBranches(fc, n, action) == ActionResult::Stopped) return ActionResult::Stopped;
    WriteOpenResultChain(fc, *file, "RFHOST_CLOSE");
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    return ActionResult::Written;
}
