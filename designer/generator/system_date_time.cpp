// Writes FN_TIMECLOCK and FN_DATE_TIME: the date and time edited digit by digit while a
// clock line runs above the edited copy.
#include "designer/generator/system_routine_text.h"
#include "designer/generator/system_routines.h"

namespace {

// "YYYY/MM/DD hh:mm:ss" from Date$ (YYYYMMDD) and Time$ (hhmmss).
constexpr const char* kClockText =
    "MID$(Date$,1,4)+\"/\"+MID$(Date$,5,2)+\"/\"+MID$(Date$,7,2)+\" \"+MID$(Time$,1,2)+\":\"+MID$(Time$,3,2)+\":\"+"
    "MID$(Time$,5,2)";
// Columns of the separators in the clock text; the cursor passes over them.
constexpr const char* kSeparatorTest = "IF Temp1% = 4 OR Temp1% = 7 OR Temp1% = 10 OR Temp1% = 13 OR Temp1% = 16 THEN";
// The clock's timer, in the kernel's 20 ms ticks: once a second.
constexpr int kClockTicks = 50;

void writeClockRoutine(ProgramWriter& out)
{
    out.Line("SUB FN_TIMECLOCK");
    out.Line("Date$ = DATE$");
    out.Line("Time$ = TIME$");
    out.Line("CLR_RECT(0,32,160,16)");
    out.Line("CURSOR(0)");
    out.LineF("PRINTTEXTBLOCK(2,0,2,%s, 0)", kClockText);
    // Back to where the editor left the cursor.
    out.Line("LOCATE Temp1%,4");
    out.Line("CURSOR(1)");
    out.Line("END SUB");
    out.EmptyLine();
}

// One column to the right, over a separator, at most to the last column.
void writeStepRight(ProgramWriter& out)
{
    out.Line("Temp1% = Temp1% + 1");
    out.Line(kSeparatorTest);
    out.Line("Temp1% = Temp1% + 1");
    out.Line("ELSE IF Temp1% > 18 THEN");
    out.Line("Temp1% = 18");
    out.Line("END IF");
}

void writeEditorKeys(ProgramWriter& out)
{
    out.Line("IF Temp2$ = CHR$(13) THEN");
    out.Line("Temp3$ = MID$(Temp1$,1,4)+MID$(Temp1$,6,2)+MID$(Temp1$,9,2)");
    out.Line("DATE$ = Temp3$");
    out.Line("Temp3$ = MID$(Temp1$,12,2)+MID$(Temp1$,15,2)+MID$(Temp1$,18,2)");
    out.Line("TIME$ = Temp3$");
    out.Line("Temp2% = 0");
    out.Line("ELSE IF Temp2$ = CHR$(27) THEN");
    out.Line("Temp2% = 0");
    out.Line("ELSE IF Temp2$ = CHR$(7) THEN");
    out.Line("Temp1% = Temp1% - 1");
    out.Line(kSeparatorTest);
    out.Line("Temp1% = Temp1% - 1");
    out.Line("ELSE IF Temp1% < 0 THEN");
    out.Line("Temp1% = 0");
    out.Line("END IF");
    out.Line("LOCATE Temp1%,4");
    out.Line("ELSE IF Temp2$ = CHR$(11) THEN");
    writeStepRight(out);
    out.Line("LOCATE Temp1%,4");
    out.Line("ELSE IF Temp2$ >= \"0\" AND Temp2$ <= \"9\" THEN");
    out.Line("Temp1$ = LEFT$(Temp1$, Temp1%) + Temp2$ + RIGHT$(Temp1$, 18 - Temp1%)");
    writeStepRight(out);
    out.Line("CLR_RECT(0,64,160,16)");
    out.Line("CURSOR(0)");
    out.Line("PRINTTEXTBLOCK(2,0,4,Temp1$, 0)");
    out.Line("LOCATE Temp1%,4");
    out.Line("CURSOR(1)");
    out.Line("END IF");
}

}  // namespace

void WriteDateTimeRoutines(ProgramWriter& out, int rows)
{
    writeClockRoutine(out);

    out.Line("SUB FN_DATE_TIME");
    out.Line("Date$ = DATE$");
    out.Line("Time$ = TIME$");
    out.LineF("Temp1$ = %s", kClockText);
    out.LineF("ON TIMER(2,%d) GOSUB FN_TIMECLOCK", kClockTicks);
    out.LineF("Temp1%%=DEFINETEXTBLOCK_COLOR(2,0,2,0,20,%d,0,0)", rows);
    out.Line("Temp1%=SETTEXTBLOCK(2, 1)");
    // Row 2 is the running clock, row 4 the copy being edited.
    out.Line("PRINT \"    Date & Time\"");
    out.Line("PRINT \"Current Time:\"");
    out.Line("PRINT Temp1$");
    out.Line("PRINT \"New Time:\"");
    out.Line("PRINT Temp1$");
    out.Line("Temp1% = 0");
    out.Line("LOCATE 0,4");
    out.Line("Temp2% = 1");
    out.Line("WHILE Temp2% = 1");
    out.Line("Temp2$ = INKEY$");
    writeEditorKeys(out);
    out.Line("WEND");
    out.Line("OFF TIMER(2)");
    out.Line("CURSOR(0)");
    sysroutine::Tail(out);
}
