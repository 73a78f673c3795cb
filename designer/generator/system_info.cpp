// Writes FN_SYSTEM_INFO: the kernel, BASIC and scanner versions.
#include "designer/generator/system_routine_text.h"
#include "designer/generator/system_routines.h"

// Labels and SYSTEM_INFORMATION$ strings are joined with +, and the text stays in block 2 until
// KeyWait's loop reads a key; only then is the block cleared and reset.
void WriteSystemInfoRoutine(ProgramWriter& out, int rows)
{
    sysroutine::Head(out, "FN_SYSTEM_INFO", rows);
    out.Line("PRINT \"    System Info.\"");
    out.Line("PRINT \"Kernel:\"+SYSTEM_INFORMATION$(1)");
    out.Line("PRINT \"BASIC:\"+SYSTEM_INFORMATION$(2)");
    out.Line("PRINT \"SCANNER:\"+SYSTEM_INFORMATION$(3)");
    sysroutine::KeyWait(out);
    out.Line("CLS");
    sysroutine::Tail(out);
}
