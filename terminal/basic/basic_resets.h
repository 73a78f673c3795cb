// The reset functions of the interpreter's global records, run in order by the terminal's start-up.
#pragma once

void BasicComRing_ResetGlobals();
void BasicControlJumps_ResetGlobals();
void BasicErrors_ResetGlobals();
void BasicEval_ResetGlobals();
void BasicEventTraps_ResetGlobals();
void BasicGlue_ResetGlobals();
void BasicMemory_ResetGlobals();
void BasicRun_ResetGlobals();
void BasicStatements_ResetGlobals();
void BasicTrapArming_ResetGlobals();
void BasicVariables_ResetGlobals();
