// The program generation driver: one build of the open project into a program file.
#pragma once

#include "designer/generator/build_output.h"
#include "designer/generator/generator_parts.h"

class CDravikDoc;

// Writes the program to outputPath and reports into output (CMainFrame::GenerateProgram).
// 1: the program was written and the build's own checks passed; the errors of the form
// routines are counted in m_nErrorCount but leave the result 1. 0: no program (no form,
// the save was refused, the file could not be written) or a failed check of the build.
int GenerateProgram(CDravikDoc& doc, const CString& outputPath, BuildHost& host, CBuildOutputDlg& output,
                    const GeneratorParts& parts);
