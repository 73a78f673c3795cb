// The string-table editor's texts between their file's code page and the screen.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace mimbrel {

QString FromCodePage(int charSet, std::string_view bytes);
// Characters the code page cannot hold become '?'.
std::string ToCodePage(int charSet, const QString& text);

}  // namespace mimbrel
