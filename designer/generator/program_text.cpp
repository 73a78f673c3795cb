// Path, literal and name rules of the generated program.
#include "designer/generator/program_text.h"

namespace {

bool isSeparator(char ch) { return ch == '/' || ch == '\\'; }

bool isIdentifierChar(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' ||
           ch == '`';
}

// A byte the terminal's FAT module takes into a short name.
bool allowedInShortName(unsigned char ch)
{
    if (ch < 0x20 || ch == 0x7F) return false;
    return std::string_view("\"*+,./:;<=>?[\\]|").find(static_cast<char>(ch)) == std::string_view::npos;
}

bool isDoubleByteLead(unsigned char ch) { return ch >= 0x81 && ch <= 0xFE; }

// The terminal's short name rule: 1 to 8 characters before the dot, 1 to 3 after it, no
// second dot, none of the characters FAT refuses, a double-byte character whole on one side
// of the dot, and no blank first or before the dot or at the end.
bool isShortName(std::string_view name, bool extensionRequired)
{
    size_t used = 0;
    size_t limit = 8;
    bool dot = false;
    for (size_t k = 0; k < name.size(); ++k) {
        const auto ch = static_cast<unsigned char>(name[k]);
        if (ch == '.') {
            if (dot || used == 0 || name[k - 1] == ' ') return false;
            dot = true;
            used = 0;
            limit = 3;
            continue;
        }
        if (isDoubleByteLead(ch) && k + 1 < name.size()) {
            if (used + 2 > limit) return false;
            used += 2;
            ++k;
            continue;
        }
        if (used >= limit || !allowedInShortName(ch)) return false;
        ++used;
    }
    if (used == 0 || name.front() == ' ' || name.back() == ' ') return false;
    return dot || !extensionRequired;
}

}  // namespace

CString PcFileName(const CString& pcPath)
{
    std::string_view path = pcPath.view();
    for (size_t i = path.size(); i > 0; --i) {
        if (isSeparator(path[i - 1])) return CString(path.substr(i));
    }
    return pcPath;
}

bool IsShortFileName(std::string_view name) { return isShortName(name, true); }

bool IsShortFolderName(std::string_view name) { return isShortName(name, false); }

bool FitsInLiteral(std::string_view text)
{
    return text.find_first_of(std::string_view("\"\r\n", 3)) == std::string_view::npos;
}

CString LiteralText(std::string_view text)
{
    std::string doubled;
    doubled.reserve(text.size());
    for (char ch : text) {
        doubled += ch;
        if (ch == '"') doubled += '"';
    }
    return CString(std::move(doubled));
}

bool IsIdentifierText(std::string_view text)
{
    if (text.empty()) return false;
    for (char ch : text) {
        if (!isIdentifierChar(ch)) return false;
    }
    return true;
}
