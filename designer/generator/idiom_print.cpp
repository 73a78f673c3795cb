// Writes the action tails and the printing idioms: preamble, long-text joins, screen-full
// check.
#include "designer/generator/action_idioms.h"

// Writes the lines that record, join and hold the screen text in Qel_Print$. Both tails set
// AfterLine<n>$, which a backward jump from WriteReActionJump reads. The joins add to Temp1$ and
// expect its length in Temp1%, splitting the text at 2048 characters.
void WriteShownTail(FormContext& fc, int n) { fc.out.LineF("AfterLine%d$ = Qel_Print$", n); }

// Action 4 takes over AfterLine3$; action 1 has no predecessor and records an empty text.
void WriteCarriedTail(FormContext& fc, int n)
{
    if (n > 1)
        fc.out.LineF("AfterLine%d$ = AfterLine%d$", n, n - 1);
    else
        fc.out.Line("AfterLine1$ = \"\"");
}

void WritePrintLinePreamble(FormContext& fc)
{
    fc.out.Line("Y% = 0");
    fc.out.Line("BlockID% = 1");
    fc.out.LineF("MaxLine%% = %d", fc.Rows());
    fc.out.LineF("MaxLineChar%% = %d", fc.Columns());
}

// With 2000 characters in Temp1$ and a field of 100, the first 48 are printed with Temp1$ and the
// last 52 stay in Qel_Print$ for the caller.
void WriteFieldJoin(FormContext& fc, DWORD file, DWORD field)
{
    ProgramWriter& out = fc.out;
    out.LineF("Temp2%% = LEN(Qel_DataFile%u_Field%u$)", file, field);
    out.Line("IF Temp1% + Temp2% <= 2048 THEN");
    out.LineF("Qel_Print$ = Temp1$ + Qel_DataFile%u_Field%u$", file, field);
    out.Line("ELSE");
    out.LineF("Qel_Print$ = Temp1$ + LEFT$(Qel_DataFile%u_Field%u$, 2048 - Temp1%%)", file, field);
    out.LineF("Qel_Leave$ = RIGHT$(Qel_DataFile%u_Field%u$, Temp1%% + Temp2%% - 2048)", file, field);
    fc.CallPrintLine();
    out.Line("Qel_Print$ = Qel_Leave$");
    out.Line("END IF");
}

void WriteValueJoin(FormContext& fc)
{
    ProgramWriter& out = fc.out;
    out.Line("Temp2% = LEN(Temp2$)");
    out.Line("IF Temp1% + Temp2% <= 2048 THEN");
    out.Line("Qel_Print$ = Temp1$ + Temp2$");
    out.Line("ELSE");
    out.Line("Qel_Print$ = Temp1$ + LEFT$(Temp2$, 2048 - Temp1%)");
    out.Line("Qel_Leave$ = RIGHT$(Temp2$, Temp1% + Temp2% - 2048)");
    // Temp1$ becomes the search text here, which works only because its content is already in
    // Qel_Print$.
    out.Line("Temp1$ = CHR$(13) + CHR$(10)");
    out.Line("Temp3% = INSTR(Temp2$, Temp1$)");
    out.Line("IF Temp3% = 0 THEN");
    fc.CallPrintLine();
    out.Line("Qel_Print$ = Qel_Leave$");
    out.Line("ELSE");
    out.Line("GOSUB FN_PrintData");
    out.Line("Qel_Print$ = Qel_Print$ + Qel_Leave$");
    out.Line("END IF");
}

// With 8 rows it compares the cursor with 7. It overwrites Temp1%, so it can't stand between
// measuring Temp1$ and a join.
void WriteScreenFullCheck(FormContext& fc)
{
    fc.out.Line("Temp1% = GETTEXTBLOCKCUR_Y(1)");
    fc.out.LineF("IF Temp1%% = %d THEN", fc.Rows() - 1);
    fc.out.Line("Qel_Print$ = \"\"");
    fc.out.Line("CLS");
    fc.out.Line("END IF");
}

// Modes 0 and 2 write nothing, 1 waits for a key, and higher ones pause: mode 5 with pauseLess 200
// gives WAIT(300). pauseLess must not exceed mode * 100, as the unsigned subtraction would wrap.
void WriteShownHold(FormContext& fc, DWORD mode, unsigned long long pauseLess)
{
    const bool waitsForKey = mode == 1;
    if (!waitsForKey && mode <= 2) return;
    fc.out.Line("IF Qel_PageWaited% = 0 THEN");
    if (waitsForKey)
        fc.out.Raw("WHILE INKEY$ = \"\"\r\nWEND\r\n");
    else
        fc.out.LineF("WAIT(%llu)", static_cast<unsigned long long>(mode) * 100 - pauseLess);
    fc.out.Line("END IF");
}
