// The string-table editor's files: the string file and the define file it keeps the messages
// in, and the C sources it generates from them (message records and a font).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devicewindow/device/string_table.h"

namespace mimbrel {

// "ID\tcaption\r\n" per message.
std::string StringFileText(std::span<const StringItem> items);
// "#define TOTAL_MSG\t\t<count>\r\n\r\n", then "#define ID\t\tvalue\r\n" per message.
std::string DefineFileText(std::span<const StringItem> items);
// The messages of a define file (its first line skipped) with their captions from the string
// file; a message without a caption there is marked changed.
std::vector<StringItem> ParseStringTable(std::string_view defineText, std::string_view stringText);

// The array of 24-byte message records, named after title (the string file's name without
// its extension).
std::string StringTableSource(std::string_view title, std::span<const StringItem> items);
// The array holding a font file's bytes, named "gausImage_" + name.
std::string FontSource(std::string_view name, std::span<const std::uint8_t> font);

// File names: without the extension; up to the first '.'; with the extension replaced.
std::string FileTitle(std::string_view fileName);
std::string NameUpToFirstDot(std::string_view fileName);
std::string WithExtension(std::string_view fileName, std::string_view extension);

// The font made for a string file: kind 2 (one- and two-byte) for the CT, CC and JP files,
// else 0; and the character set their texts are written in (Big5, GBK, Shift-JIS, else Western).
int FontKindOfStringFile(std::string_view fileName);
int CharSetOfStringFile(std::string_view fileName);

}  // namespace mimbrel
