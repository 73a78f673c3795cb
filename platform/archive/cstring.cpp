// CString operations; byte semantics throughout (ASCII case mapping only).
#include "platform/archive/cstring.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Text is held in a std::string, and these methods put an int-based interface over it. Positions
// and counts from the caller mostly pass through clampIndex, so out-of-range values shrink to the
// nearest valid one instead of throwing; searches report a miss as -1. Methods that edit work in
// place, while Left, Right and Mid return new strings. Case and space tests are spelled out for
// ASCII, so the locale has no influence on them.
bool isAsciiSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}
char asciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }
char asciiLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch; }
size_t clampIndex(int index, size_t size)
{
    if (index < 0) return 0;
    return std::min(static_cast<size_t>(index), size);
}
}  // namespace

char CString::GetAt(int index) const
{
    // An index equal to the length is out of range too and reads as a zero character.
    if (index < 0 || static_cast<size_t>(index) >= m_str.size()) return '\0';
    return m_str[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && static_cast<size_t>(index) < m_str.size()) m_str[static_cast<size_t>(index)] = ch;
}

CString CString::Left(int count) const { return CString(m_str.substr(0, clampIndex(count, m_str.size()))); }

CString CString::Right(int count) const
{
    // The clamp keeps the subtraction below from wrapping: Right(10) of "abc" has n = 3 and
    // returns the whole text.
    size_t n = clampIndex(count, m_str.size());
    return CString(m_str.substr(m_str.size() - n));
}

CString CString::Mid(int first) const { return CString(m_str.substr(clampIndex(first, m_str.size()))); }

CString CString::Mid(int first, int count) const
{
    size_t start = clampIndex(first, m_str.size());
    // The count is clamped to what follows start, so start and count are never added and cannot
    // overflow: Mid(2, 100) of "abcd" gives "cd". A negative count gives an empty string.
    return CString(m_str.substr(start, clampIndex(count, m_str.size() - start)));
}

int CString::Find(char ch, int start) const
{
    size_t pos = m_str.find(ch, clampIndex(start, m_str.size()));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(std::string_view sub, int start) const
{
    // Unlike the character search, which starts at 0 for a negative start, this one reports a
    // miss.
    if (start < 0 || static_cast<size_t>(start) > m_str.size()) return -1;
    size_t pos = m_str.find(sub, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(std::string_view chars) const
{
    size_t pos = m_str.find_first_of(chars);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString& CString::MakeUpper()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), asciiUpper);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), asciiLower);
    return *this;
}

CString& CString::TrimLeft()
{
    m_str.erase(m_str.begin(), std::find_if_not(m_str.begin(), m_str.end(), isAsciiSpace));
    return *this;
}

CString& CString::TrimRight()
{
    // base() of the reverse iterator points just past the last character that is not a space,
    // which is where the erase begins. A text of spaces only yields the beginning, so all of it
    // goes.
    m_str.erase(std::find_if_not(m_str.rbegin(), m_str.rend(), isAsciiSpace).base(), m_str.end());
    return *this;
}

CString& CString::Trim() { return TrimLeft().TrimRight(); }

CString& CString::TrimLeft(char ch)
{
    size_t pos = m_str.find_first_not_of(ch);
    // Without this case a text made up of ch alone would pass npos as the count.
    m_str.erase(0, pos == std::string::npos ? m_str.size() : pos);
    return *this;
}

CString& CString::TrimRight(char ch)
{
    size_t pos = m_str.find_last_not_of(ch);
    m_str.erase(pos == std::string::npos ? 0 : pos + 1);
    return *this;
}

int CString::Replace(std::string_view from, std::string_view to)
{
    // An empty pattern matches at every position, so the loop below might never end.
    if (from.empty()) return 0;
    int count = 0;
    size_t pos = 0;
    while ((pos = m_str.find(from, pos)) != std::string::npos) {
        m_str.replace(pos, from.size(), to);
        // Continues behind the inserted text, so replacing "a" with "aa" turns "aa" into "aaaa"
        // and stops at 2. Matches formed by joining the remains are not revisited: removing "ab"
        // from "aabb" leaves "ab".
        pos += to.size();
        ++count;
    }
    return count;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (char& ch : m_str) {
        if (ch == from) {
            ch = to;
            ++count;
        }
    }
    return count;
}

int CString::Remove(char ch)
{
    size_t before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, std::string_view text)
{
    m_str.insert(clampIndex(index, m_str.size()), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    size_t start = clampIndex(index, m_str.size());
    // A negative index counts as 0 without shortening the count: Delete(-2, 3) on "abcdef" leaves
    // "def".
    m_str.erase(start, clampIndex(count, m_str.size() - start));
    return GetLength();
}

int CString::Compare(std::string_view other) const
{
    int r = std::string_view(m_str).compare(other);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(std::string_view other) const
{
    size_t n = std::min(m_str.size(), other.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so values above 127 sort after ASCII even where char is
        // signed.
        auto a = static_cast<unsigned char>(asciiLower(m_str[i]));
        auto b = static_cast<unsigned char>(asciiLower(other[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    if (m_str.size() == other.size()) return 0;
    // With an equal common part the shorter text sorts first: "ab" against "ABC" gives -1.
    return m_str.size() < other.size() ? -1 : 1;
}

void CString::FormatV(const char* format, va_list args)
{
    va_list copy;
    // The measuring pass uses up its argument list, so it runs on a copy and args stays fresh for
    // the second pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        m_str.clear();
        return;
    }
    // One byte more than measured, for the terminator vsnprintf writes; the assign below leaves it
    // out. Formatting into a separate buffer also lets an argument point into this string's own
    // text.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    m_str.assign(buffer.data(), static_cast<size_t>(needed));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    // Formatted apart, so the present text stays intact while it is read as an argument, and a
    // format error appends nothing.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_str += tail.m_str;
}
