// Writes the Input action into a data file field: the input, bounded by the field's length,
// then either a lookup of the value in that field with its Data Found and Data Unfound
// branches, or the update of the field in the record that the last lookup found.
#include "designer/generator/action_kinds.h"
#include "designer/generator/input_blocks.h"
#include "designer/generator/input_messages.h"

#include <algorithm>

namespace {

struct Target {
    const CDataFile& file;
    DWORD field;   // 1-based
    DWORD length;  // of the field
};

// The input into Qel_Input$, at least one character and at most the field's length.
ActionResult writeInput(FormContext& fc, int n, const CFormAction& action, const Target& target)
{
    auto bounds = [&] {
        fc.out.Line("Qel_MinLen% = 1");
        fc.out.LineF("Qel_MaxLen%% = %u", target.length);
    };
    if (action.m_nInputSource == InputFromDateTime) {
        if (WriteDateTimeValue(fc, n, action) == ActionResult::Stopped) return ActionResult::Stopped;
        if (action.m_bLockValue) return ActionResult::Written;
        fc.out.Line("Qel_Bound% = 1");
        fc.out.Line("Cancel% = 0");
        bounds();
        fc.out.Line("DataMagic% = 0");
        fc.out.Line("GOSUB FN_INPUT_K");
        WriteCancelCheck(fc);
        return ActionResult::Written;
    }
    if (WriteInitialValue(fc, n, action) == ActionResult::Stopped) return ActionResult::Stopped;
    fc.out.Line("Qel_Bound% = 1");
    bounds();
    fc.out.LineF("Qel_Prompt$ = \"%s\"", fc.Literal(action.m_strCaption).GetString());
    if (ValueIsLocked(action)) return ActionResult::Written;
    return WriteInputStep(fc, n, action);
}

// The field's buffer takes the value cut to the field's length.
void writeBufferStore(FormContext& fc, const Target& target)
{
    const DWORD f = target.file.m_nId;
    fc.out.LineF("IF LEN(Qel_Input$) > %u THEN", target.length);
    fc.out.LineF("Qel_DataFile%u_Field%u$ = LEFT$(Qel_Input$, %u)", f, target.field, target.length);
    fc.out.Line("ELSE");
    fc.out.LineF("Qel_DataFile%u_Field%u$ = Qel_Input$", f, target.field);
    fc.out.Line("END IF");
}

// Temp1$ = the buffer filled with blanks to the field's length, as the file stores it.
void writeSearchText(FormContext& fc, const Target& target)
{
    fc.out.LineF("Temp1$ = Qel_DataFile%u_Field%u$", target.file.m_nId, target.field);
    fc.out.Line("Temp1% = LEN(Temp1$)");
    fc.out.Line("Temp2$ = \"\"");
    fc.out.LineF("WHILE Temp1%% < %u", target.length);
    fc.out.Line("Temp2$ = Temp2$ + \" \"");
    fc.out.Line("Temp1% = Temp1% + 1");
    fc.out.Line("WEND");
    fc.out.Line(target.file.m_nFieldAlign == 0 ? "Temp1$ = Temp1$ + Temp2$" : "Temp1$ = Temp2$ + Temp1$");
}

// A Re-Action from this action starts from the screen this action shows.
ActionResult writeGotoAction(FormContext& fc, int n, const CFormAction& action, const Branch& branch)
{
    if (!CheckReActionTarget(fc, n, branch.action)) return ActionResult::Stopped;
    fc.out.Line("CLS");
    if (n > 1)
        fc.out.LineF("Qel_Print$ = PreLine%d$", n);
    else
        fc.out.Line(action.m_nDisplayMode != 0 ? "Qel_Print$ = Qel_Prompt$ + Qel_Input$" : "Qel_Print$ = \"\"");
    WriteReActionJump(fc, n, static_cast<int>(branch.action), branch.reserveDisplay != FALSE);
    return ActionResult::Written;
}

ActionResult writeBranch(FormContext& fc, int n, const CFormAction& action, const Branch& branch,
                         const char* gotoFailFormat)
{
    if (branch.mode != BranchReAction) return WriteBranch(fc, n, branch, gotoFailFormat);
    if (branch.indication) WriteIndicationBlock(fc, branch.indicationId);
    if (branch.message) WriteMessageBlock(fc, branch.messageText);
    return writeGotoAction(fc, n, action, branch);
}

// A hit loads the whole record into the buffer.
ActionResult writeLookup(FormContext& fc, int n, const CFormAction& action, const Target& target)
{
    const DWORD f = target.file.m_nId;
    fc.out.LineF("SearField%u%% = DBMS_SEARCH_FIELD(1, %u, 1, Temp1$, 1)", f, target.field);
    fc.out.LineF("IF SearField%u%% > 0 THEN", f);
    const DWORD fields = std::min<DWORD>(target.file.m_nFieldCount, kMaxFields);
    for (DWORD j = 1; j <= fields; ++j) {
        fc.out.LineF("Temp1$ = DBMS_GET_DATA$(1, SearField%u%%, %u)", f, j);
        fc.out.LineF("Qel_DataFile%u_Field%u$ = %s(Temp1$)", f, j, FieldTrimFunction(target.file));
    }
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    if (writeBranch(fc, n, action, ThenBranch(action), genmsg::kFieldInputFoundGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("ELSE");
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    if (writeBranch(fc, n, action, ElseBranch(action), genmsg::kFieldInputUnfoundGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("END IF");
    return ActionResult::Written;
}

void writeUpdate(FormContext& fc, const Target& target)
{
    const DWORD f = target.file.m_nId;
    // A failed lookup leaves 0 or a negative result: there is no record to edit either way.
    fc.out.LineF("IF SearField%u%% <= 0 THEN", f);
    WriteExitMessageBlock(fc);
    fc.out.Line("END IF");
    fc.out.LineF("DBMS_UPDATE_DATA(1, SearField%u%%, %u, Temp1$)", f, target.field);
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
}

}  // namespace

ActionResult WriteFieldInputAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    fc.Doc().m_bPrintLineUsed = TRUE;
    const CDataFile* file = FindDataFile(fc.Doc(), action.m_nInputFile);
    if (!file) {
        fc.build.ErrorF(genmsg::kInputDataFileFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    if (!IsFileField(*file, action.m_nInputField)) {
        fc.build.ErrorF(genmsg::kInputFieldFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    if (!CheckInputSource(fc, n, action)) return ActionResult::Stopped;
    const Target target{*file, action.m_nInputField, file->m_anFieldLength[action.m_nInputField - 1]};

    if (writeInput(fc, n, action, target) == ActionResult::Stopped) return ActionResult::Stopped;
    writeBufferStore(fc, target);
    WriteDataFileOpen(fc, *file);
    fc.out.Line("IF Temp1% = 1 THEN");
    writeSearchText(fc, target);
    if (action.m_bInputLookup) {
        if (writeLookup(fc, n, action, target) == ActionResult::Stopped) return ActionResult::Stopped;
    } else {
        writeUpdate(fc, target);
    }
    WriteOpenResultChain(fc, *file);
    WriteResultDisplay(fc, n, action);
    return ActionResult::Written;
}
