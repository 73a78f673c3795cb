// The structure checks every generated program must pass before a terminal sees it: lines
// ended by CR LF, blocks that nest and close, jumps to labels that exist, calls of routines
// that exist.
#pragma once

#include <string>

namespace gentest {

// Empty when the text's blocks nest properly (IF/ELSE IF/ELSE/END IF, WHILE/WEND,
// FOR/NEXT, SUB/END SUB, no block across a routine's end), every line ends with CR LF,
// no label is defined twice and every GOTO names a label of its own routine (or of the
// main program); else the first problem found. Works on a part of a program too.
std::string CheckBlocks(const std::string& text);
// CheckBlocks, and every GOSUB (also ON TIMER ... GOSUB) names a routine of the program.
std::string CheckProgram(const std::string& program);

}  // namespace gentest
