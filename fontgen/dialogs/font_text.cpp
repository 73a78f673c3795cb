// Font character set texts to and from Unicode, through the generator's code page codec.
#include "fontgen/dialogs/font_text.h"

#include "fontgen/charset_codec.h"

namespace fontgen {

// Converts between bytes in a font's character set and Qt text through a codec built from charSet
// on each call. ToFontBytes is all or nothing, while FitFontBytes replaces what the codec cannot
// encode and cuts to a byte limit.
QString FromFontBytes(int charSet, std::string_view bytes)
{
    const std::vector<char32_t> characters = CharsetCodec(charSet).Decode(bytes);
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

std::optional<CString> ToFontBytes(int charSet, const QString& text)
{
    const std::optional<std::string> bytes = CharsetCodec(charSet).Encode(text.toStdU32String());
    if (!bytes) return std::nullopt;
    return CString(*bytes);
}

CString FitFontBytes(int charSet, const QString& text, size_t maxBytes)
{
    const CharsetCodec codec(charSet);
    std::string fitted;
    for (const char32_t ch : text.toStdU32String()) {
        const std::string bytes = codec.Encode(std::u32string_view(&ch, 1)).value_or("?");
        // Stops before a character that would not fit whole: with maxBytes 3, two two-byte
        // characters give 2 bytes.
        if (fitted.size() + bytes.size() > maxBytes) break;
        fitted += bytes;
    }
    return CString(fitted);
}

}  // namespace fontgen
