// Turning one source line into a ProgramLine record, skipping tokens, numbers and line references.
#pragma once

#include <cstdint>

#include "platform/types/types.h"

// Tokenises a zero-terminated source line into `record` (at most 2560 bytes): source form, then
// executable form. Returns the record length. Warnings are raised as the line is read.
int bas_tokenise_line(const char* source, BYTE* record, bool lineNumberAllowed);

// Past one token and its operand of an executable part; error 7 for a byte that never occurs.
BYTE* bas_skip_token(BYTE* p);

// 0xFD is RESTART, a statement of one byte, except in the executable part of a numbered line
// that failed tokenising: there it is the whole part, 0xFD, the error number and 0x00.
bool bas_is_failed_line(const BYTE* p);

struct BasNumber {
    const char* end = nullptr;
    bool isInteger = true;
    int32_t integer = 0;
    double real = 0.0;
    int error = 0;  // 34, 35, 36 or 0
};
BasNumber bas_scan_number(const char* text);

void bas_resolve_line_refs(BYTE* record);
void bas_renumber_line_refs(BYTE* record);

// Identifier characters from the start of a name (letters, digits, "_", "`").
int bas_ident_length(const char* name);
