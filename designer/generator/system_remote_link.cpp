// Writes FN_REMOTE_LINK: the file transmission interface shown and chosen with the keys 0
// (COM), 1 (USB) and 2 (Bluetooth).
#include "designer/generator/system_routine_text.h"
#include "designer/generator/system_routines.h"

namespace {

// The screen's choices and the terminal's interface numbers behind them.
struct Interface {
    int number;
    const char* marked[3];
};
constexpr Interface kInterfaces[3] = {
    {1, {"0.COM (*)", "1.USB", "2.Bluetooth"}},
    {2, {"0.COM", "1.USB (*)", "2.Bluetooth"}},
    {3, {"0.COM", "1.USB", "2.Bluetooth  (*)"}},
};

}  // namespace

void WriteRemoteLinkRoutine(ProgramWriter& out, int rows)
{
    sysroutine::Head(out, "FN_REMOTE_LINK", rows);
    // Temp1% enters as SETTEXTBLOCK's 1; the menu repeats until ESC (255).
    out.Line("WHILE Temp1% < 2");
    sysroutine::MenuTitle(out, "@ Remote Link Setup");
    sysroutine::MenuItem(out, "1.Interface");
    out.Line("Temp1%=MENU(Temp1$)");
    out.Line("IF Temp1% = 1 THEN");
    out.Line("Temp2% = FILE_TRANS_INTERFACE");
    out.Line("PRINT \"   Interface\"");
    for (int i = 0; i < 3; ++i) {
        out.LineF("%sIF Temp2%% = %d THEN", i ? "ELSE " : "", kInterfaces[i].number);
        for (const char* line : kInterfaces[i].marked) out.LineF("PRINT \"%s\"", line);
    }
    out.Line("END IF");
    out.Line("PRINT \"Input 0 ~ 2:\"");
    out.Line("Temp2% = 0");
    out.Line("WHILE Temp2% = 0");
    out.Line("Temp1$ = INKEY$");
    for (int i = 0; i < 3; ++i) {
        sysroutine::DigitTest(out, i, i > 0);
        out.LineF("FILE_TRANS_INTERFACE=%d", kInterfaces[i].number);
        out.Line("Temp2%=1");
    }
    out.Line("ELSE IF Temp1$ = CHR$(27) THEN");
    out.Line("Temp2%=1");
    out.Line("END IF");
    out.Line("WEND");
    out.Line("END IF");
    out.Line("WEND");
    out.Line("CLS");
    sysroutine::Tail(out);
}
