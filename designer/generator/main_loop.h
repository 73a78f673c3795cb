// The main dispatch loop over the forms and the end of the main program.
#pragma once

#include "designer/generator/build_context.h"
#include "designer/generator/form_scan.h"
#include "designer/generator/program_writer.h"

// Runs the routine of the form whose id is in nFunction% until it is 0. An id that names
// no form ends the loop.
void WriteMainLoop(ProgramWriter& out, const BuildContext& ctx);
// Reader off, the ports opened at start closed, END and an empty line.
void WriteMainEnd(ProgramWriter& out, const FormScanResult& scan);
