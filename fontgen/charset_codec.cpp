// Text bytes in a Windows character set to Unicode code points, through iconv.
#include "fontgen/charset_codec.h"

#include <cerrno>
#include <iconv.h>

namespace fontgen {

// Converts text between a Windows character set's bytes and Unicode code points. The character set
// number picks an iconv code page, from which the codec opens one converter for each direction.
// Where a converter is null, bytes and code points map one to one. Both directions reset the
// converter they share between calls, so calls on one codec must not overlap.
CharsetInfo CharsetFor(int charSet)
{
    switch (charSet) {
    case 77: return {"MACINTOSH", ""};
    case 128: return {"CP932", "ja"};
    case 129: return {"CP949", "ko"};
    case 130: return {"JOHAB", "ko"};
    case 134: return {"GBK", "zh-cn"};
    case 136: return {"CP950", "zh-tw"};
    case 161: return {"CP1253", "el"};
    case 162: return {"CP1254", "tr"};
    case 163: return {"CP1258", "vi"};
    case 177: return {"CP1255", "he"};
    case 178: return {"CP1256", "ar"};
    case 186: return {"CP1257", "lt"};
    case 204: return {"CP1251", "ru"};
    case 222: return {"CP874", "th"};
    case 238: return {"CP1250", "pl"};
    case 255: return {"CP437", ""};
    default: return {"CP1252", ""};  // 0 ANSI, 1 default and anything unknown
    }
}

CharsetCodec::CharsetCodec(int charSet) : symbol(charSet == 2)
{
    // Symbol sets open no converter, which sends both directions down the one-to-one path.
    if (symbol) return;
    // iconv_open takes the target first. Naming the byte order keeps a byte order mark out of the
    // output.
    const iconv_t cd = iconv_open("UTF-32LE", CharsetFor(charSet).codePage);
    // iconv reports failure as -1, not null; the member stays null so that later checks need only
    // one test.
    if (cd != reinterpret_cast<iconv_t>(-1)) converter = cd;
    const iconv_t back = iconv_open(CharsetFor(charSet).codePage, "UTF-32LE");
    if (back != reinterpret_cast<iconv_t>(-1)) encoder = back;
}

CharsetCodec::~CharsetCodec()
{
    if (converter != nullptr) iconv_close(static_cast<iconv_t>(converter));
    if (encoder != nullptr) iconv_close(static_cast<iconv_t>(encoder));
}

std::optional<std::string> CharsetCodec::Encode(std::u32string_view text) const
{
    std::string out;
    if (encoder == nullptr) {
        for (const char32_t ch : text) {
            // One byte holds no more: U+0141 makes the whole call return nothing.
            if (ch > 0xFF) return std::nullopt;
            out += static_cast<char>(ch);
        }
        return out;
    }
    std::string units;
    for (const char32_t ch : text) {
        // Lays out each character low byte first, as UTF-32LE asks: U+20AC becomes AC 20 00 00.
        for (int shift = 0; shift < 32; shift += 8) units += static_cast<char>((ch >> shift) & 0xFF);
    }
    const auto cd = static_cast<iconv_t>(encoder);
    // Clears state left by an earlier call that may have stopped midway.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = units.data();
    size_t inLeft = units.size();
    while (inLeft > 0) {
        char bytes[256];
        char* outPtr = bytes;
        size_t outLeft = sizeof bytes;
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(bytes, outPtr);
        // E2BIG only means the 256 bytes are full; iconv has advanced in and inLeft, so the next
        // round carries on from there.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) return std::nullopt;
    }
    return out;
}

std::vector<char32_t> CharsetCodec::Decode(std::string_view text) const
{
    std::vector<char32_t> out;
    if (converter == nullptr) {
        // Without the unsigned cast, a signed char 0xE9 would become 0xFFFFFFE9 instead of 0xE9.
        for (const char byte : text) out.push_back(static_cast<unsigned char>(byte));
        return out;
    }
    const auto cd = static_cast<iconv_t>(converter);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char32_t units[64];
        char* outPtr = reinterpret_cast<char*>(units);
        size_t outLeft = sizeof units;
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Counted before the error check, so characters converted ahead of a bad byte are kept.
        const size_t produced = (sizeof units - outLeft) / sizeof(char32_t);
        for (size_t i = 0; i < produced; ++i) {
            const unsigned char* b = reinterpret_cast<const unsigned char*>(&units[i]);
            // Joins the bytes by position, so the result does not depend on the machine's byte
            // order.
            out.push_back(static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<char32_t>(b[3]) << 24));
        }
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            // Undefined or cut-off sequence: drop one byte and go on.
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

}  // namespace fontgen
