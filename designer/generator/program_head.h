// The program head: folders and file copies, the reader block, globals and start-up
// settings (first part, before the form scan), then reader start, reserved variables,
// the start form and the linking ports opened at program start (second part).
#pragma once

#include "designer/generator/build_context.h"
#include "designer/generator/form_scan.h"
#include "designer/generator/generator_parts.h"
#include "designer/generator/program_writer.h"

// The longest record the terminal's record database takes: records go through 255-byte
// texts (DBMS_APPEND_DATA), and an append of a longer record always fails.
inline constexpr int kMaxRecordLength = 255;

// Folders, copies, reader block, globals and start-up settings. Reports unreadable data
// and Rodu Duvor files, names the terminal cannot hold, bad variable names and records
// too long for the terminal.
void WriteHeadStart(ProgramWriter& out, BuildContext& ctx, const GeneratorParts& parts);
// Reader start, reserved variables, the start form and the port opening blocks. Reports
// a start form that is not set or names no form.
void WriteHeadEnd(ProgramWriter& out, BuildContext& ctx, const FormScanResult& scan);
