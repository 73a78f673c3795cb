// Writes FN_KEY_CLICK: the key click shown and switched with the 0 or 1 key.
#include "designer/generator/system_routine_text.h"
#include "designer/generator/system_routines.h"

// The written routine marks the state GET_KEY_CLICK reports, then polls INKEY$ into Temp1$ until
// 0, 1 or ESC ends the loop. Other keys are ignored, and ESC leaves the setting as it was.
void WriteKeyClickRoutine(ProgramWriter& out, int rows)
{
    sysroutine::Head(out, "FN_KEY_CLICK", rows);
    out.Line("PRINT \"     Key Click\"");
    out.Line("Temp1%=GET_KEY_CLICK");
    out.Line("IF Temp1% = 1 THEN");
    out.Line("PRINT \"0.OFF\"");
    out.Line("PRINT \"1.ON (*)\"");
    out.Line("ELSE");
    out.Line("PRINT \"0.OFF (*)\"");
    out.Line("PRINT \"1.ON\"");
    out.Line("END IF");
    out.Line("PRINT \"(0 or 1):\"");
    // Temp1% held the click state; from here it is the loop flag, and a leftover 1 would skip the
    // loop.
    out.Line("Temp1% = 0");
    out.Line("WHILE Temp1% = 0");
    out.Line("Temp1$ = INKEY$");
    sysroutine::DigitTest(out, 0, false);
    out.Line("KEY_CLICK(0)");
    out.Line("Temp1%=1");
    sysroutine::DigitTest(out, 1, true);
    out.Line("KEY_CLICK(1)");
    out.Line("Temp1%=1");
    out.Line("ELSE IF Temp1$ = CHR$(27) THEN");
    out.Line("Temp1%=1");
    out.Line("END IF");
    out.Line("WEND");
    sysroutine::Tail(out);
}
