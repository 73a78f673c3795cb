// Writes the input step of an Input action (the call of the input routine of its source
// with the settings it reads) and the display of the result afterwards.
#include "designer/generator/input_blocks.h"
#include "designer/generator/input_messages.h"

namespace {

// Writes one input of an Input action and the display of its result. WriteInputStep keeps a fixed
// order: the print line and flags, the optional DataMagic set up, the GOSUB for the source, then
// the checks. The written lines pass their state through program variables, so the flags must be
// set before the GOSUB, and Cancel%, cleared in the set up, is tested after it. WriteResultDisplay
// builds the line anew with prompt and entry, unless the mode is DisplayNone.
enum DisplayMode : DWORD { DisplayNone = 0, DisplayAnyKey = 1, DisplayNoDelay = 2 };  // 3 and up: a pause

bool usesReader(const CFormAction& action)
{
    return action.m_nInputSource == InputFromKeypadAndReader || action.m_nInputSource == InputFromReader;
}

void writeSetUp(FormContext& fc, int n, const CFormAction& action)
{
    WritePrintLinePreamble(fc);
    fc.out.LineF("Qel_Print$ = PreLine%d$", n);
    WriteRowFill(fc);
    if (action.m_nDisplayMode != DisplayNone) fc.out.Line("Qel_Print$ = Qel_Print$ + Qel_Prompt$");
    fc.out.Line("Cancel% = 0");
    // The keypad routine reads neither flag; they are cleared for it all the same.
    fc.out.LineF("AutoScan%% = %d", usesReader(action) && action.m_bAutoScan ? 1 : 0);
    fc.out.LineF("ReadConfirm%% = %d", usesReader(action) && action.m_bReadConfirm ? 1 : 0);
    fc.out.LineF("DataMagic%% = %u", action.m_bDataMagic ? 1u : 0u);
}

void writeCall(FormContext& fc, const CFormAction& action)
{
    switch (action.m_nInputSource) {
    case InputFromKeypadAndReader: fc.out.Line("GOSUB FN_INPUT_B"); break;
    case InputFromKeypad: fc.out.Line("GOSUB FN_INPUT_K"); break;
    case InputFromReader: fc.out.Line("GOSUB FN_INPUT_S"); break;
    // A source without a case gets no GOSUB from this step.
    default: break;
    }
    // The flag outlives the GOSUB, so it is switched off again before whatever input comes next.
    if (usesReader(action) && action.m_bAutoScan) fc.out.Line("AutoScan% = 0");
}

}  // namespace

bool CheckInputSource(FormContext& fc, int n, const CFormAction& action)
{
    if (action.m_nInputSource <= InputFromDateTime) return true;
    fc.build.ErrorF(genmsg::kInputSourceFormat, fc.Name().GetString(), n, action.m_nInputSource);
    return false;
}

void WriteRowFill(FormContext& fc)
{
    // Counts from the cursor column up to the next multiple of the width: at column 5 of 20,
    // Temp1% runs from 5 to 20 and 15 blanks are added; at column 0 none are.
    fc.out.Line("Temp1% = GETTEXTBLOCKCUR_X(1)");
    fc.out.LineF("WHILE Temp1%% MOD %d <> 0", fc.Columns());
    fc.out.Line("Qel_Print$ = Qel_Print$ + \" \"");
    fc.out.Line("Temp1% = Temp1% + 1");
    fc.out.Line("WEND");
}

ActionResult WriteInputStep(FormContext& fc, int n, const CFormAction& action)
{
    writeSetUp(fc, n, action);
    // A stopped set up leaves the lines of writeSetUp in the output, but no GOSUB and no cancel
    // check follow.
    if (action.m_bDataMagic && WriteDataMagicSetUp(fc, n, action) == ActionResult::Stopped)
        return ActionResult::Stopped;
    writeCall(fc, action);
    if (action.m_bDataMagic) WriteDataMagicCheck(fc);
    WriteCancelCheck(fc);
    return ActionResult::Written;
}

void WriteCancelCheck(FormContext& fc)
{
    fc.escTargetUsed = true;
    fc.out.Line("IF Cancel% = 1 THEN");
    // RETURN leads back to the main loop, which runs the form in nFunction% next, or ends when the
    // ESC form is 0.
    fc.out.LineF("nFunction%% = %u", fc.form.m_nEscForm);
    fc.out.Line("RESETTEXTBLOCK(1)");
    fc.out.Line("RETURN");
    fc.out.Line("END IF");
}

void WriteResultDisplay(FormContext& fc, int n, const CFormAction& action)
{
    const bool shown = action.m_nDisplayMode != DisplayNone;
    // The first input takes no PreLine text and no row fill: its line starts with the prompt.
    if (n == 1) {
        fc.out.Line(shown ? "Qel_Print$ = Qel_Prompt$ + Qel_Input$" : "Qel_Print$ = \"\"");
    } else {
        fc.out.LineF("Qel_Print$ = PreLine%d$", n);
        if (shown) {
            WriteRowFill(fc);
            fc.out.Line("Qel_Print$ = Qel_Print$ + Qel_Prompt$ + Qel_Input$");
        }
    }
    if (shown) {
        WritePrintLinePreamble(fc);
        fc.CallPrintLine();
    }
    if (shown) WriteShownHold(fc, action.m_nDisplayMode, 200);
    WriteScreenFullCheck(fc);
}
