// Writes FN_DISK_INFO: a menu of the drives, and the chosen drive's capacity, used and
// free kilobytes.
#include "designer/generator/system_routine_text.h"
#include "designer/generator/system_routines.h"

namespace {

void printSizes(ProgramWriter& out, const char* capacity, int drive)
{
    out.LineF("PRINT \"Capacity:\",%s;\"(KB)\"", capacity);
    out.LineF("PRINT \"Used:\",DISK_USEDSIZE(%d);\"(KB)\"", drive);
    out.LineF("PRINT \"Free:\",FREE_MEMORY(%d);\"(KB)\"", drive);
}

}  // namespace

void WriteDiskInfoRoutine(ProgramWriter& out, int rows)
{
    sysroutine::Head(out, "FN_DISK_INFO", rows);
    // Temp3% is one above the last drive item; Temp1% enters as SETTEXTBLOCK's 1.
    out.Line("Temp2% = SD_SIZE");
    out.Line("IF Temp2% > 0 THEN");
    out.Line("Temp3% = 4");
    out.Line("ELSE");
    out.Line("Temp3% = 3");
    out.Line("END IF");
    out.Line("WHILE Temp1% < Temp3%");
    sysroutine::MenuTitle(out, "@     Disk Info.");
    sysroutine::MenuItem(out, "1.C Property");
    sysroutine::MenuItem(out, "2.D Property");
    out.Line("IF Temp2% > 0 THEN");
    sysroutine::MenuItem(out, "3.E Property");
    out.Line("END IF");
    out.Line("Temp1%=MENU(Temp1$)");
    out.Line("IF Temp1% = 1 THEN");
    printSizes(out, "RAM_SIZE", 0);
    out.Line("ELSE IF Temp1% = 2 THEN");
    printSizes(out, "ROM_SIZE", 1);
    out.Line("ELSE IF Temp1% = 3 AND Temp2% > 0 THEN");
    printSizes(out, "Temp2%", 2);
    out.Line("ELSE");
    out.Line("RESETTEXTBLOCK(2)");
    out.Line("RETURN");
    out.Line("END IF");
    sysroutine::KeyWait(out);
    out.Line("CLS");
    out.Line("WEND");
    sysroutine::Tail(out);
}
