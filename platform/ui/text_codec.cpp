// Code page conversion with iconv, so Big5 and GBK work without Qt's ICU codecs.
#include "platform/ui/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

int g_charSet = 0;

const char* codePageName(int charSet)
{
    switch (charSet) {
    case 134: return "GBK";
    case 136: return "BIG5";
    default: return "CP1252";
    }
}

// Length of the UTF-8 sequence that starts with lead.
size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Converts all it can; an unconvertible character becomes one replacement and is skipped
// (one byte of a code page input, one whole character of a UTF-8 input).
std::string convert(const char* to, const char* from, std::string_view input, std::string_view replacement)
{
    const bool fromUtf8 = std::string_view(from) == "UTF-8";
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    std::string out;
    std::vector<char> buffer(input.size() * 4 + 16);
    auto* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), outPtr);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            out += replacement;
            size_t skip = std::min(fromUtf8 ? utf8SequenceLength(static_cast<unsigned char>(*in)) : size_t{1}, inLeft);
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

void SetTextCharSet(int windowsCharSet) { g_charSet = windowsCharSet; }
int TextCharSet() { return g_charSet; }

QString ToQString(std::string_view bytes)
{
    return QString::fromStdString(convert("UTF-8", codePageName(g_charSet), bytes, "\xEF\xBF\xBD"));
}

CString FromQString(const QString& text)
{
    return CString(convert(codePageName(g_charSet), "UTF-8", text.toStdString(), "?"));
}

}  // namespace platform::ui
