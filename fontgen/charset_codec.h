// Text bytes in a Windows character set to Unicode code points, through iconv.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fontgen {

// The code page text of a character set is written in ("CP1252" for the Western set, "CP950"
// for Big5, "GBK" for GB2312, ...), and the language its faces are looked up for ("" for none).
struct CharsetInfo {
    const char* codePage;
    const char* language;
};
CharsetInfo CharsetFor(int charSet);

class CharsetCodec {
public:
    explicit CharsetCodec(int charSet);
    ~CharsetCodec();
    CharsetCodec(const CharsetCodec&) = delete;
    CharsetCodec& operator=(const CharsetCodec&) = delete;

    // The characters of text; a byte sequence the code page does not define is skipped.
    std::vector<char32_t> Decode(std::string_view text) const;
    // The bytes of characters in the code page; nothing when one of them is not in it.
    std::optional<std::string> Encode(std::u32string_view text) const;

private:
    void* converter = nullptr;  // iconv_t; null when the code page is unknown to iconv
    void* encoder = nullptr;    // iconv_t the other way
    bool symbol = false;        // symbol fonts take the bytes as they are
};

}  // namespace fontgen
