// The system function routines that Menu form items call: disk information, vibration,
// backlight, key click, date and time, system information, remote link, baud rate and
// Bluetooth.
#pragma once

#include "designer/generator/build_context.h"
#include "designer/generator/program_writer.h"

// The routine(s) of system function 0 to 8, each followed by an empty line; nothing for
// another number.
void WriteSystemRoutine(int function, ProgramWriter& out, BuildContext& build);

void WriteDiskInfoRoutine(ProgramWriter& out, int rows);
void WriteVibrationRoutine(ProgramWriter& out, int rows);
void WriteBacklightRoutine(ProgramWriter& out, int rows);
void WriteKeyClickRoutine(ProgramWriter& out, int rows);
// FN_TIMECLOCK, then FN_DATE_TIME.
void WriteDateTimeRoutines(ProgramWriter& out, int rows);
void WriteSystemInfoRoutine(ProgramWriter& out, int rows);
void WriteRemoteLinkRoutine(ProgramWriter& out, int rows);
void WriteComSetupRoutine(ProgramWriter& out);
void WriteBtSetupRoutine(ProgramWriter& out);
