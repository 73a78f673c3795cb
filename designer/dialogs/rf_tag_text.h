// The texts of RF tag IDs as the RF Tag Calling Setup dialog stores and shows them: the full
// ID built from a partial one, and the fields of a reference data file's lines.
#pragma once

#include "designer/project/data_objects.h"
#include "platform/archive/cstring.h"

#include <string_view>
#include <vector>

inline constexpr int kTagIdDigits = 6;
inline constexpr int kFullTagIdLength = 13;

// The full ID of a partial one: the prefix and the digits, padded with leading zeros to six.
CString FullTagIdOfPartial(const CString& digits);
// A full ID as typed: the digits after its seven-character head padded to six.
CString PaddedFullTagId(const CString& text);

// The complete lines of a data file's text (each ended by CR LF), at most maxLines.
std::vector<std::string_view> CompleteLines(std::string_view text, size_t maxLines);
// Field fieldNo (1-based) of a line: the bytes at its fixed position, cut at the line's
// end, blanks trimmed on the left in a right-aligned file and on the right otherwise.
CString LineField(const CDataFile& file, std::string_view line, DWORD fieldNo);
