// Text pieces the system function routines share: their screen block, their tail, menus
// built in Temp1$, digit key tests and the key wait.
#pragma once

#include "designer/generator/program_writer.h"

namespace sysroutine {

// "SUB <name>" and text block 2 over the whole screen in the terminal's own font.
void Head(ProgramWriter& out, const char* name, int rows);
// "RESETTEXTBLOCK(2)", "END SUB" and the empty line.
void Tail(ProgramWriter& out);
// The menu's first line: its title (beginning with "@").
void MenuTitle(ProgramWriter& out, const char* title);
void MenuItem(ProgramWriter& out, const char* item);
// "IF <digit test> THEN" or, with otherwise, "ELSE IF <digit test> THEN".
void DigitTest(ProgramWriter& out, int digit, bool otherwise);
// Waits for a key, with no blank around the equals sign.
void KeyWait(ProgramWriter& out);

}  // namespace sysroutine
