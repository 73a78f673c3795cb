// Writes the Display action: a prompt, alone or with a data file field or a variable,
// printed into the form's screen and held there by the display setting.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"

namespace {

enum DisplayMode : DWORD { DisplayNone = 0, DisplayAnyKey = 1, DisplayNoDelay = 2 };  // 3 and up: a delay
enum DisplaySource : DWORD { SourcePrompt = 0, SourceField = 1, SourceVariable = 2 };

// The text so far in Temp1$ (and its length in Temp1%), or in Qel_Print$ for the prompt alone.
void writeText(FormContext& fc, int n, const CFormAction& action)
{
    const CString prompt = fc.Literal(action.m_strCaption);
    if (n == 1) {
        if (action.m_nDisplaySource == SourcePrompt) {
            fc.out.LineF("Qel_Print$ = \"%s\"", prompt.GetString());
        } else {
            fc.out.LineF("Temp1%% = %d", action.m_strCaption.GetLength());
            fc.out.LineF("Temp1$ = \"%s\"", prompt.GetString());
        }
        return;
    }
    // The earlier screen text filled with blanks to the end of its row: the prompt starts a
    // new row.
    fc.out.LineF("Temp1$ = PreLine%d$", n);
    fc.out.Line("Temp1% = GETTEXTBLOCKCUR_X(1)");
    fc.out.LineF("WHILE Temp1%% MOD %d <> 0", fc.Columns());
    fc.out.Line("Temp1$ = Temp1$ + \" \"");
    fc.out.Line("Temp1% = Temp1% + 1");
    fc.out.Line("WEND");
    fc.out.LineF("Temp1$ = Temp1$ + \"%s\"", prompt.GetString());
    fc.out.Line("Temp1% = LEN(Temp1$)");
    if (action.m_nDisplaySource == SourcePrompt) fc.out.Line("Qel_Print$ = Temp1$");
}

// Joins the field or variable to the text; Stopped after an error report.
ActionResult writeSource(FormContext& fc, int n, const CFormAction& action)
{
    const CDravikDoc& doc = fc.Doc();
    if (action.m_nDisplaySource == SourceField) {
        const CDataFile* file = FindDataFile(doc, action.m_nDisplayFile);
        // Field 0 is "none": the program head declares fields 1 to the file's field count.
        if (!file || action.m_nDisplayField == 0 || action.m_nDisplayField > file->m_nFieldCount ||
            action.m_nDisplayField > static_cast<DWORD>(kMaxFields)) {
            fc.build.ErrorF(genmsg::kDisplayInvalidFieldFormat, fc.Name().GetString(), n);
            return ActionResult::Stopped;
        }
        WriteFieldJoin(fc, file->m_nId, action.m_nDisplayField);
        return ActionResult::Written;
    }
    if (action.m_nDisplaySource == SourceVariable) {
        const CVariableItem* variable = FindVariable(doc, action.m_nDisplayVariable);
        if (!variable) {
            fc.build.ErrorF(genmsg::kInvalidSetupFormat, fc.Name().GetString(), n);
            return ActionResult::Stopped;
        }
        const char* name = variable->m_strName.GetString();
        if (variable->m_nType == 0)
            fc.out.LineF("Temp2$ = V_%s$", name);
        else if (variable->m_nType == 1)
            fc.out.LineF("Temp2$ = STR$(V_%s%%)", name);
        else
            fc.out.LineF("Temp2$ = STR$(V_%s!)", name);
        WriteValueJoin(fc);
        fc.out.Line("END IF");
        return ActionResult::Written;
    }
    fc.build.ErrorF(genmsg::kInvalidSetupFormat, fc.Name().GetString(), n);
    return ActionResult::Stopped;
}

void writePrint(FormContext& fc, const CFormAction& action)
{
    if (action.m_nDisplaySource != SourceVariable) {
        fc.CallPrintLine();
        return;
    }
    // A variable may hold line breaks, which only FN_PrintData follows.
    fc.out.Line("Temp1$ = CHR$(13) + CHR$(10)");
    fc.out.Line("Temp3% = INSTR(Qel_Print$, Temp1$)");
    fc.out.Line("IF Temp3% = 0 THEN");
    fc.CallPrintLine();
    fc.out.Line("ELSE");
    fc.out.Line("GOSUB FN_PrintData");
    fc.out.Line("END IF");
}

}  // namespace

ActionResult WriteDisplayAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    fc.Doc().m_bPrintLineUsed = TRUE;
    WritePrintLinePreamble(fc);
    if (action.m_nDisplayMode != DisplayNone) {
        if (!fc.CheckShownText(n, action.m_strCaption)) return ActionResult::Stopped;
        writeText(fc, n, action);
        if (action.m_nDisplaySource != SourcePrompt && writeSource(fc, n, action) == ActionResult::Stopped)
            return ActionResult::Stopped;
        writePrint(fc, action);
    }
    if (action.m_nDisplayMode != DisplayNone) WriteShownHold(fc, action.m_nDisplayMode, 200);
    WriteScreenFullCheck(fc);
    return ActionResult::Written;
}
