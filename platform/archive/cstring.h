// CString: a byte string in the document's code page, with the operations the designer uses.
// Bytes are never converted here; conversion to UTF-8 happens only at the UI and font edges.
#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

// Holds its bytes in one std::string, so copying, moving and freeing need no code here, and
// lengths and indexes are in bytes. Editing methods change the object in place, while Left, Right,
// Mid and the + operators hand back new strings. Searches and comparisons take a std::string_view,
// so they accept text without building a CString first. A null pointer given as C text to a
// constructor, an append, a + or an == counts as empty text.
class CString {
public:
    CString() = default;
    CString(const char* text) : m_str(text ? text : "") {}
    CString(std::string text) : m_str(std::move(text)) {}
    CString(std::string_view text) : m_str(text) {}
    // Takes exactly length bytes, so zero bytes inside the data are kept, unlike the constructor
    // from C text, which stops at the first one. A zero or negative length gives an empty string.
    CString(const char* bytes, int length) : m_str(bytes, length > 0 ? static_cast<size_t>(length) : 0) {}
    // A repeat of zero or less gives an empty string: ('-', 3) makes "---" and ('-', -1) makes "".
    CString(char ch, int repeat = 1) : m_str(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(char ch, int start = 0) const;
    int Find(std::string_view sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(std::string_view chars) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    int Replace(std::string_view from, std::string_view to);
    int Replace(char from, char to);
    int Remove(char ch);
    int Insert(int index, std::string_view text);
    int Delete(int index, int count = 1);

    int Compare(std::string_view other) const;
    int CompareNoCase(std::string_view other) const;

    // The hidden this pointer counts as argument 1, so the format is argument 2 and the checked
    // values start at 3.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    CString& operator+=(const CString& other) { m_str += other.m_str; return *this; }
    CString& operator+=(const char* other) { m_str += other ? other : ""; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_str + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_str); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_str + b); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_str <=> b.m_str; }

    const char* GetString() const { return m_str.c_str(); }
    // The pointer belongs to this string and may dangle once the string is changed or destroyed.
    operator const char*() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }
    std::string_view view() const { return m_str; }

private:
    std::string m_str;
};
