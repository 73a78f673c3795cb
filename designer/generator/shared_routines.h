// The shared routines at the end of the program: GenerateCommonSubs and the routines it
// writes (print and message routines, input routines).
#pragma once

#include "designer/generator/build_context.h"
#include "designer/generator/generator_parts.h"
#include "designer/generator/program_writer.h"

// FN_PrintLine, FN_PrintData, the input routines the flags ask for, FN_MESSAGE, then the
// system function routines whose flags are set, in function order.
void GenerateCommonSubs(ProgramWriter& out, BuildContext& ctx, const GeneratorParts& parts);

// Paged printing of Qel_Print$ into block BlockID% from row Y%.
void WritePrintLineRoutine(ProgramWriter& out);
// Paged printing of Qel_Print$ from row 0 that follows its CR and LF bytes.
void WritePrintDataRoutine(ProgramWriter& out);
// Qel_Print$ in a framed box until a key is pressed.
void WriteMessageRoutine(ProgramWriter& out, DWORD bigFont);

enum class InputRoutine { KeypadAndReader, Keypad, Reader };  // FN_INPUT_B, FN_INPUT_K, FN_INPUT_S
// One input routine. goodReadVibration writes VIBRATOR(1) when a barcode is decoded.
void WriteInputRoutine(ProgramWriter& out, InputRoutine routine, DWORD bigFont, bool goodReadVibration);
