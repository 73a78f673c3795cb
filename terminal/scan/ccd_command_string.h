// The CCD command string: one text of the 1D reader settings ("<command>#" and two-character
// fields) that a program sends in config mode, applied to the current CCD records.
#pragma once

#include <string_view>

// The value of up to maxDigits leading decimal digits of text; 0 when it starts with none.
int Scan_ParseDecimal(std::string_view text, int maxDigits);
// The byte of two hexadecimal characters (upper-case letters); other characters are skipped.
int Scan_ParseHexByte(std::string_view text);

// CCD engine in config mode only, else 0 with nothing changed. Applies the fields the text's
// command carries (only those that stand whole inside the text; the caller's text is left
// as it is), then saves the records when they now differ from flash: 1 when saved.
int bas_reader_command(const char* text);
