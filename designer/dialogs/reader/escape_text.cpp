// Escape text of the reader pages' byte fields, both directions.
#include "designer/dialogs/reader/escape_text.h"

#include <algorithm>
#include <vector>

CString FormatEscapedBytes(std::span<const BYTE> bytes, int count)
{
    CString out;
    const size_t shown = count < 1 ? 0 : std::min(bytes.size(), static_cast<size_t>(count));
    for (BYTE byte : bytes.first(shown)) {
        // A backslash is doubled: on its own it would start an escape when read back, and
        // a stored "\n" would come back as a line feed.
        if (byte == '\\') out += "\\\\";
        else if (byte >= 32 && byte <= 126) out += static_cast<char>(byte);
        else out.AppendFormat("\\x%02x", byte);
    }
    return out;
}

std::span<const BYTE> BytesBeforeZero(std::span<const BYTE> field)
{
    const auto zero = std::find(field.begin(), field.end(), BYTE{0});
    return field.first(static_cast<size_t>(zero - field.begin()));
}

int HexPairToInt(std::string_view text)
{
    int result = 0;
    for (char ch : text.substr(0, 2)) {
        if (ch >= '0' && ch <= '9') result = result * 16 + (ch - '0');
        else if (ch >= 'a' && ch <= 'f') result = result * 16 + (ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F') result = result * 16 + (ch - 'A' + 10);
    }
    return result;
}

void ParseEscapedText(std::string_view text, std::span<BYTE> dest)
{
    std::vector<BYTE> bytes;
    size_t at = 0;
    while (at < text.size() && bytes.size() < dest.size()) {
        const char ch = text[at];
        if (ch != '\\') {
            bytes.push_back(static_cast<BYTE>(ch));
            ++at;
            continue;
        }
        if (at + 1 == text.size()) break;  // a backslash at the end is dropped
        const char next = text[at + 1];
        if (next == 'r' || next == 'R') {
            bytes.push_back(13);
            at += 2;
        } else if (next == 'n' || next == 'N') {
            bytes.push_back(10);
            at += 2;
        } else if (next == '\\') {
            bytes.push_back('\\');
            at += 2;
        } else if (next == 'x' || next == 'X') {
            if (at + 2 == text.size()) break;  // "\x" with nothing after it is dropped
            const std::string_view digits = text.substr(at + 2, 2);
            bytes.push_back(static_cast<BYTE>(HexPairToInt(digits)));
            at += 2 + digits.size();
        } else {
            bytes.push_back('\\');  // the character after it is read on its own
            ++at;
        }
    }
    const auto end = std::find(bytes.begin(), bytes.end(), BYTE{0});
    std::fill(dest.begin(), dest.end(), BYTE{0});
    std::copy(bytes.begin(), end, dest.begin());
}
