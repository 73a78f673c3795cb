// The texts the Rodu Duvor Setup dialog shows for a rule file: the device it was made
// for, code type names, escaped byte strings and the lines of a rule's actions.
#pragma once

#include "designer/project/data_magic_file.h"

#include <string_view>

// "QV-40xx" for a model text naming either family, else "Unknow device".
CString SupportDeviceText(std::string_view model);
// The model text of a header's nine words (bytes 12 on, up to the first zero).
CString HeaderModelText(const DWORD header[9]);
// The symbology's name, or null for a number the table does not hold.
const char* CodeTypeName(int codeType);
// Bytes 0x21 to 0x7F as they are, every other byte as "\x" and two lowercase hex digits.
CString EscapedBytes(std::string_view bytes);
CString RuleLengthText(const DataMagicRule& rule);
CString RulePositionText(const DataMagicRule& rule);
// "No Action", "1 Action", "%d Actions".
CString ActionCountText(DWORD count);
// The action's name ("Cut" ... "Replace", "---" for an unknown type) and its settings.
const char* ActionTypeText(const DataMagicAction& action);
CString ActionSettingsText(const DataMagicAction& action);
