// Writes FN_PrintLine, FN_PrintData and FN_MESSAGE.
#include "designer/generator/box_geometry.h"
#include "designer/generator/shared_routines.h"

namespace {

void tightKeyWait(ProgramWriter& out)
{
    out.Line("WHILE INKEY$=\"\"");
    out.Line("WEND");
}

void spacedKeyWait(ProgramWriter& out)
{
    out.Line("WHILE INKEY$ = \"\"");
    out.Line("WEND");
}

}  // namespace

void WritePrintLineRoutine(ProgramWriter& out)
{
    out.Line("SUB FN_PrintLine");
    // A cursor in column 0 means the last print ended its row: go on on that row.
    out.Line("Temp1% = GETTEXTBLOCKCUR_X(BlockID%)");
    out.Line("IF Temp1% = 0 AND Y% <> 0 THEN");
    out.Line("Y% = Y% - 1");
    out.Line("END IF");
    out.Line("Temp1% = LEN(Qel_Print$)");
    out.Line("Temp2% = (MaxLine% - Y%) * MaxLineChar%");
    out.Line("WHILE Temp1% > Temp2%");
    out.Line("Temp1$ = RIGHT$(Qel_Print$, Temp1% - Temp2%)");
    out.Line("Qel_Print$ = LEFT$(Qel_Print$, Temp2%)");
    out.Line("PRINTTEXTBLOCK(BlockID%,0,Y%,Qel_Print$,0)");
    tightKeyWait(out);
    out.Line("Y% = 0");
    out.Line("Qel_Print$ = Temp1$");
    out.Line("Temp1% = LEN(Qel_Print$)");
    out.Line("Temp2% = (MaxLine% - Y%) * MaxLineChar%");
    out.Line("CLS");
    out.Line("WEND");
    out.Line("PRINTTEXTBLOCK(BlockID%,0,Y%,Qel_Print$,0)");
    out.Line("Y% = GETTEXTBLOCKCUR_Y(BlockID%)");
    // A rest that fills the block to its last cell leaves the cursor wrapped to row 0, so
    // the row alone does not show the full page. The page is waited on here, once: the
    // screen is then empty, and so is Qel_Print$, and Qel_PageWaited% tells the caller
    // that its own wait would be a second one.
    out.Line("IF Y% > MaxLine% - 1 OR (Temp1% = Temp2% AND Temp1% > 0) THEN");
    out.Line("Y% = 0");
    tightKeyWait(out);
    out.Line("CLS");
    out.Line("Qel_Print$ = \"\"");
    out.Line("Qel_PageWaited% = 1");
    out.Line("ELSE");
    out.Line("Qel_PageWaited% = 0");
    out.Line("END IF");
    out.Line("END SUB");
    out.EmptyLine();
}

void WritePrintDataRoutine(ProgramWriter& out)
{
    out.Line("SUB FN_PrintData");
    out.Line("Temp1% = LEN(Qel_Print$)");
    out.Line("Temp2% = 1");
    out.Line("X% = 0");
    out.Line("Y% = 0");
    out.Line("Temp2$ = \"\"");
    out.Line("WHILE Temp2% <= Temp1%");
    out.Line("Temp1$ = MID$(Qel_Print$, Temp2%, 1)");
    out.Line("Temp2$ = Temp2$ + Temp1$");
    out.Line("Temp2% = Temp2% + 1");
    // Count as the terminal's text output moves: LF and CR LF start the next row, a lone
    // CR takes a cell like any character.
    out.Line("IF Temp1$ = CHR$(10) THEN");
    out.Line("X% = 0");
    out.Line("Y% = Y% + 1");
    out.Line("ELSE IF Temp1$ = CHR$(13) AND MID$(Qel_Print$, Temp2%, 1) = CHR$(10) THEN");
    out.Line("ELSE");
    out.Line("X% = X% + 1");
    out.Line("IF X% >= MaxLineChar% THEN");
    out.Line("X% = 0");
    out.Line("Y% = Y% + 1");
    out.Line("END IF");
    out.Line("END IF");
    out.Line("IF X% = 0 AND Y% = MaxLine% THEN");
    out.Line("PRINTTEXTBLOCK(BlockID%, 0, 0, Temp2$, 0)");
    spacedKeyWait(out);
    out.Line("CLS");
    out.Line("Temp2$ = \"\"");
    out.Line("Y% = 0");
    out.Line("END IF");
    out.Line("WEND");
    out.Line("PRINTTEXTBLOCK(BlockID%, 0, 0, Temp2$, 0)");
    out.Line("Qel_Print$ = Temp2$");
    // Text that ends with a full page: that page was waited on and cleared.
    out.Line("IF Temp2$ = \"\" AND Temp1% > 0 THEN");
    out.Line("Qel_PageWaited% = 1");
    out.Line("ELSE");
    out.Line("Qel_PageWaited% = 0");
    out.Line("END IF");
    out.Line("END SUB");
    out.EmptyLine();
}

void WriteMessageRoutine(ProgramWriter& out, DWORD bigFont)
{
    const BoxGeometry& box = BoxFor(bigFont);
    out.Line("SUB FN_MESSAGE");
    out.LineF("Temp1%% = DEFINETEXTBLOCK_COLOR(14,3,2,0,%d,%d,%d,%d)", box.frameColumns, box.frameRows, box.frameX,
              box.frameY);
    out.Line("Temp1% = SETTEXTBLOCK(14,1)");
    out.LineF("PRINTTEXTBLOCK(14,0,0,\"%s\",0)", MessageFrameText(bigFont).GetString());
    out.LineF("Temp1%% = DEFINETEXTBLOCK_COLOR(15,3,2,0,%d,%d,%d,%d)", box.innerColumns, box.innerRows, box.innerX,
              box.innerY);
    out.Line("Temp1% = SETTEXTBLOCK(15,1)");
    out.Line("DisplayLine% = 1");
    out.Line("BlockID% = 15");
    out.Line("Y% = 0");
    out.LineF("MaxLine%% = %d", box.innerRows);
    out.LineF("MaxLineChar%% = %d", box.innerColumns);
    out.Line("GOSUB FN_PrintLine");
    out.Line("IF Qel_PageWaited% = 0 THEN");
    spacedKeyWait(out);
    out.Line("END IF");
    out.Line("RESETTEXTBLOCK(14)");
    out.Line("RESETTEXTBLOCK(15)");
    out.Line("END SUB");
    out.EmptyLine();
}
