// The start-up layer's own reset functions, run by the terminal's reset list.
#pragma once

void PowerCycle_ResetGlobals();
void ProgramManager_ResetGlobals();
