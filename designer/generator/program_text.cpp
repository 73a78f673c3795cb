// Path, literal and name rules of the generated program.
#include "designer/generator/program_text.h"

namespace {

bool isSeparator(char ch) { return ch == '/' || ch == '\\'; }

bool isIdentifierChar(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' ||
           ch == '`';
}

// 1 to 8 characters before the dot, 1 to 3 after it; no second dot.
bool isShortName(std::string_view name, bool extensionRequired)
{
    size_t dot = name.find('.');
    if (dot == std::string_view::npos) return !extensionRequired && !name.empty() && name.size() <= 8;
    std::string_view base = name.substr(0, dot);
    std::string_view extension = name.substr(dot + 1);
    return !base.empty() && base.size() <= 8 && !extension.empty() && extension.size() <= 3 &&
           extension.find('.') == std::string_view::npos;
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
