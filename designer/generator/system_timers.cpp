// Writes FN_VIRBRATION and FN_BL_TIMER: the current timer and a new value typed in.
#include "designer/generator/system_routine_text.h"
#include "designer/generator/system_routines.h"

namespace {

// setting is written twice, as the value printed after "Now:" and as the target of the assignment,
// so it must be a name BASIC can both read and set.
void writeTimerRoutine(ProgramWriter& out, int rows, const char* name, const char* title, const char* setting,
                       const char* unit)
{
    sysroutine::Head(out, name, rows);
    out.LineF("PRINT \"%s\"", title);
    out.LineF("PRINT \"Now:\";%s;\"%s\"", setting, unit);
    out.Line("PRINT \"New Timer:\"");
    out.Line("Temp2% = 0");
    out.Line("CURSOR(1)");
    // The typed number goes to Temp2% and the outcome to Temp1%; any outcome but 1 leaves the
    // setting unchanged.
    out.Line("Temp1%=INPUT(\"\",Temp2%)");
    out.Line("CURSOR(0)");
    // 1: the number was confirmed with ENT.
    out.Line("IF Temp1% = 1 THEN");
    out.LineF("%s=Temp2%%", setting);
    out.Line("END IF");
    sysroutine::Tail(out);
}

}  // namespace

void WriteVibrationRoutine(ProgramWriter& out, int rows)
{
    // The unit is display text only: a typed 5 is assigned as 5, unscaled.
    writeTimerRoutine(out, rows, "FN_VIRBRATION", "     Vibration", "VIBRATOR_TIMER", " (0.1 s)");
}

void WriteBacklightRoutine(ProgramWriter& out, int rows)
{
    writeTimerRoutine(out, rows, "FN_BL_TIMER", "Backlight Timer", "KEYPAD_BL_TIMER", " (s)");
}
