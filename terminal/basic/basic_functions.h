// The general built-in functions: strings, numbers and conversions, files, keys, DIM(, MOD and END.
#pragma once

#include <string_view>

#include "terminal/basic/basic_memory.h"

// Registers the function handlers in the evaluator's tables; the evaluator calls it once, and it
// calls the file and line-input parts.
void bas_install_functions();
void bas_install_file_functions();
void bas_install_input_functions();
// INPUT_LEN = n: the line-input width, kept when n is outside 0..2048.
void bas_statement_input_len();

// Formats a number as STR$ does with the format word `format` into `out` (at least 1024 bytes);
// returns the length.
int bas_format_float(double value, int format, char* out);

// A string argument off the stack: error 64 unless the top item is a string.
BasString bas_pop_string_arg(bool* temporary);
// A new temporary string holding `text` (the empty string is the shared empty text).
void bas_push_string_copy(std::string_view text);
