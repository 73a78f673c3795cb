// One form's routine of the generated program: the frame, "SUB FN_DRAVIK<id>" with text
// block 1 around the body, and the body writer of each form kind.
#pragma once

#include "designer/generator/form_context.h"

// The whole routine; the driver writes the empty line after it.
void GenerateFormRoutine(CForm& form, ProgramWriter& out, BuildContext& build);

// The bodies, each between "Temp1% = SETTEXTBLOCK(1, 1)" and the frame's tail.
void WriteActionFormBody(FormContext& fc);
// Opens the loop that the frame's "WEND" closes.
void WriteMenuFormBody(FormContext& fc);
void WriteTransFormBody(FormContext& fc);
void WriteDataManagerFormBody(FormContext& fc);
void WriteOptionMenuFormBody(FormContext& fc);
