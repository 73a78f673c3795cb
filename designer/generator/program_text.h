// Rules for project texts that go into the generated program: PC paths, terminal file
// names, string literals and variable names.
#pragma once

#include "platform/archive/cstring.h"

#include <string_view>

// The file name of a PC path: what follows its last '/' or '\'.
CString PcFileName(const CString& pcPath);
// A file name the terminal's FAT drives store: 1 to 8 characters, one dot, 1 to 3 more.
bool IsShortFileName(std::string_view name);
// A folder name for the terminal: 1 to 8 characters, optionally a dot and 1 to 3 more.
bool IsShortFolderName(std::string_view name);
// Whether a text can stand in a string literal as it is: no quote, CR or LF. PC paths must,
// since the interpreter hands the literal's bytes to the PC side unchanged.
bool FitsInLiteral(std::string_view text);
// A project text for the inside of a string literal: every quote doubled, which the
// interpreter reads back as one quote. Other bytes are copied as they stand.
CString LiteralText(std::string_view text);
// A name made of the characters the interpreter allows in identifiers (letters, digits,
// '_' and '`'), at least one of them.
bool IsIdentifierText(std::string_view text);
