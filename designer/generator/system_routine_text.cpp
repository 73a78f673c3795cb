// The shared text pieces of the system function routines.
#include "designer/generator/system_routine_text.h"

#include "designer/generator/key_test.h"

namespace sysroutine {

void Head(ProgramWriter& out, const char* name, int rows)
{
    out.LineF("SUB %s", name);
    out.LineF("Temp1%%=DEFINETEXTBLOCK_COLOR(2,0,2,0,20,%d,0,0)", rows);
    // Routines that loop on Temp1% start from this result, so nothing may change it before their
    // WHILE.
    out.Line("Temp1%=SETTEXTBLOCK(2, 1)");
}

void Tail(ProgramWriter& out)
{
    out.Line("RESETTEXTBLOCK(2)");
    out.Line("END SUB");
    out.EmptyLine();
}

// Assigns Temp1$ where MenuItem appends, so it comes first; otherwise the items of an earlier menu
// would remain.
void MenuTitle(ProgramWriter& out, const char* title) { out.LineF("Temp1$=\"%s\"+CHR$(13)", title); }

void MenuItem(ProgramWriter& out, const char* item) { out.LineF("Temp1$=Temp1$+\"%s\"+CHR$(13)", item); }

// Leaves the branch open: the first digit passes false, later ones true, and the caller writes one
// END IF for the whole chain.
void DigitTest(ProgramWriter& out, int digit, bool otherwise)
{
    out.LineF("%sIF %s THEN", otherwise ? "ELSE " : "", KeyTestCondition(digit).c_str());
}

void KeyWait(ProgramWriter& out)
{
    out.Line("WHILE INKEY$=\"\"");
    out.Line("WEND");
}

}  // namespace sysroutine
