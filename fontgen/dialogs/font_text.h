// Texts in a font's character set (a description, a character to go to) to and from the
// Unicode text of the dialogs.
#pragma once

#include "platform/archive/cstring.h"

#include <QString>

#include <optional>
#include <string_view>

namespace fontgen {

QString FromFontBytes(int charSet, std::string_view bytes);
// Nothing when a character is not in the character set.
std::optional<CString> ToFontBytes(int charSet, const QString& text);
// The longest run of whole characters from the start that fits maxBytes; characters the set
// does not hold become '?'.
CString FitFontBytes(int charSet, const QString& text, size_t maxBytes);

}  // namespace fontgen
