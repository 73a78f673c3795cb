// Chooses the routine of a system function, and writes the empty Bluetooth routine.
#include "designer/generator/system_routines.h"

#include "designer/generator/system_routine_text.h"
#include "designer/project/document.h"

void WriteSystemRoutine(int function, ProgramWriter& out, BuildContext& build)
{
    // The routines use the terminal's own font over the whole screen below the status bar.
    const int rows = 10 - (build.doc.m_bStatusBar ? 1 : 0);
    switch (function) {
    case 0: WriteDiskInfoRoutine(out, rows); break;
    case 1: WriteVibrationRoutine(out, rows); break;
    case 2: WriteBacklightRoutine(out, rows); break;
    case 3: WriteKeyClickRoutine(out, rows); break;
    case 4: WriteDateTimeRoutines(out, rows); break;
    case 5: WriteSystemInfoRoutine(out, rows); break;
    case 6: WriteRemoteLinkRoutine(out, rows); break;
    case 7: WriteComSetupRoutine(out); break;
    case 8: WriteBtSetupRoutine(out); break;
    default: break;
    }
}

void WriteBtSetupRoutine(ProgramWriter& out)
{
    out.Line("SUB FN_BT_SETUP");
    sysroutine::Tail(out);
}
