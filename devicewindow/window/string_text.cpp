// Code page conversion of the editor's texts through the font generator's codec.
#include "devicewindow/window/string_text.h"

#include <vector>

#include "fontgen/charset_codec.h"

namespace mimbrel {

QString FromCodePage(int charSet, std::string_view bytes)
{
    const std::vector<char32_t> characters = fontgen::CharsetCodec(charSet).Decode(bytes);
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

std::string ToCodePage(int charSet, const QString& text)
{
    const fontgen::CharsetCodec codec(charSet);
    std::string bytes;
    for (const char32_t character : text.toStdU32String())
        bytes += codec.Encode(std::u32string_view(&character, 1)).value_or("?");
    return bytes;
}

}  // namespace mimbrel
