// Escape text: how the reader pages show and take byte strings (code IDs, affixes, the Code
// 128 characters). Printable ASCII stands for itself but the backslash, which is doubled;
// every other byte is "\xhh".
#pragma once

#include "platform/archive/cstring.h"
#include "platform/types/types.h"

#include <span>
#include <string_view>

// The escape text of the first count bytes (all of them when there are fewer; none when
// count is below 1).
CString FormatEscapedBytes(std::span<const BYTE> bytes, int count);
// The bytes up to the first zero byte: the text a zero-filled field holds.
std::span<const BYTE> BytesBeforeZero(std::span<const BYTE> field);
// Reads escape text into dest: the collected bytes up to the first zero byte, then zeros to
// the end of dest; never more than dest holds, so a full field has no terminator. Never
// fails: what is no escape is taken as it stands, text beyond the width is dropped.
void ParseEscapedText(std::string_view text, std::span<BYTE> dest);
// The value of the hexadecimal digits among the first two characters; others are skipped.
int HexPairToInt(std::string_view text);
