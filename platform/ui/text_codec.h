// Conversion between the document's byte strings and the UI's Unicode text: the one place
// where code pages meet Qt.
#pragma once

#include "platform/archive/cstring.h"

#include <QString>

#include <string>
#include <string_view>

namespace platform::ui {

// The Windows character set number the texts are in: 0 (or any unknown) Western, 134 GBK,
// 136 Big5. Process-wide; the designer sets it from the open project.
void SetTextCharSet(int windowsCharSet);
int TextCharSet();

QString ToQString(std::string_view bytes);
inline QString ToQString(const CString& text) { return ToQString(text.view()); }
inline QString ToQString(const std::string& text) { return ToQString(std::string_view(text)); }
inline QString ToQString(const char* text) { return ToQString(std::string_view(text ? text : "")); }
// Characters the code page cannot hold become '?'.
CString FromQString(const QString& text);

}  // namespace platform::ui
