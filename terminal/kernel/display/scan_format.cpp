// Input_ScanFormat: sscanf over an edited line, with the space as the only white space.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "terminal/kernel/display/line_input.h"

namespace {

// Walks a format and a line side by side, converts fields and stores them through the caller's
// pointers, counting those assigned. Input_ScanFormat reads the width and size of a conversion and
// calls the Scanner method for it, which moves the shared input pointer on and takes an argument
// only when it stores. The first mismatch or failed conversion ends the scan; earlier fields stay
// stored and counted. Line and format are read as unsigned bytes, so they can index a 256-entry
// table and go to the ctype functions.
enum class Size { Default, Char, Short, Long, LongLong, LongDouble };

// Longest number text looked at; a field width above it is cut.
constexpr size_t kNumberField = 63;

// The space is left out on purpose of the rule: text with blanks in it is read as one field.
bool EndsString(unsigned char c)
{
    return c == '\0' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

struct Scanner {
    const unsigned char* in = nullptr;
    const unsigned char* start = nullptr;
    va_list args;
    int assigned = 0;

    void SkipSpaces()
    {
        while (*in == ' ') ++in;
    }

    // Uses up one argument, so it must run once for a stored field and not at all for a suppressed
    // one, or later fields land in the wrong variables.
    template <typename T>
    T* Next()
    {
        return static_cast<T*>(va_arg(args, void*));
    }

    // The size decides how many bytes are written, so it must match the caller's variable. The
    // cast cuts wide values: 300 under %hhd stores 44.
    void StoreSigned(long long value, Size size)
    {
        switch (size) {
        case Size::Char: *Next<signed char>() = static_cast<signed char>(value); break;
        case Size::Short: *Next<short>() = static_cast<short>(value); break;
        case Size::Long: *Next<long>() = static_cast<long>(value); break;
        case Size::LongLong: *Next<long long>() = value; break;
        default: *Next<int>() = static_cast<int>(value); break;
        }
    }

    void StoreUnsigned(unsigned long long value, Size size)
    {
        switch (size) {
        case Size::Char: *Next<unsigned char>() = static_cast<unsigned char>(value); break;
        case Size::Short: *Next<unsigned short>() = static_cast<unsigned short>(value); break;
        case Size::Long: *Next<unsigned long>() = static_cast<unsigned long>(value); break;
        case Size::LongLong: *Next<unsigned long long>() = value; break;
        default: *Next<unsigned int>() = static_cast<unsigned int>(value); break;
        }
    }

    void StoreFloat(long double value, Size size)
    {
        switch (size) {
        case Size::Long: *Next<double>() = static_cast<double>(value); break;
        case Size::LongDouble: *Next<long double>() = value; break;
        default: *Next<float>() = static_cast<float>(value); break;
        }
    }

    // The number field (at most width characters) as text for the standard converters, which
    // must not see white space of their own.
    std::array<char, kNumberField + 1> NumberText(int width) const
    {
        // Zero-filled and one byte longer than the longest field, so the text is terminated. Width
        // 3 on 12345 gives 123 and leaves 45 for the next conversion.
        std::array<char, kNumberField + 1> text{};
        const size_t limit = width > 0 ? std::min<size_t>(static_cast<size_t>(width), kNumberField) : kNumberField;
        for (size_t i = 0; i < limit && in[i] != '\0'; ++i) text[i] = static_cast<char>(in[i]);
        return text;
    }

    // Base 0 (%i) lets the prefix choose: 0x1F is 31 and 010 is 8. Only characters the converter
    // used are consumed, so 12AB under %d gives 12 and leaves AB.
    bool Integer(int base, bool isSigned, bool isPointer, bool suppress, int width, Size size)
    {
        SkipSpaces();
        const auto text = NumberText(width);
        // The standard converters would skip a leading tab or line feed by themselves; this test
        // makes the field fail instead.
        if (text[0] == '\0' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
        char* end = nullptr;
        const long long signedValue = isSigned ? std::strtoll(text.data(), &end, base) : 0;
        const unsigned long long unsignedValue = isSigned ? 0 : std::strtoull(text.data(), &end, base);
        if (end == text.data()) return false;
        in += end - text.data();
        if (suppress) return true;
        if (isPointer) *Next<void*>() = reinterpret_cast<void*>(static_cast<std::uintptr_t>(unsignedValue));
        else if (isSigned) StoreSigned(signedValue, size);
        else StoreUnsigned(unsignedValue, size);
        ++assigned;
        return true;
    }

    // Same steps as Integer, but strtold also takes exponents, hex floats, inf and nan. Digits
    // beyond the 63rd character stay in the line for the next conversion.
    bool Float(bool suppress, int width, Size size)
    {
        SkipSpaces();
        const auto text = NumberText(width);
        if (text[0] == '\0' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
        char* end = nullptr;
        const long double value = std::strtold(text.data(), &end);
        if (end == text.data()) return false;
        in += end - text.data();
        if (suppress) return true;
        StoreFloat(value, size);
        ++assigned;
        return true;
    }

    // Drops leading spaces but keeps inner and trailing ones. The target needs one byte more than
    // the field for the zero, which width does not count.
    bool String(bool suppress, int width)
    {
        SkipSpaces();
        const unsigned char* first = in;
        while (!EndsString(*in) && (width <= 0 || in - first < width)) ++in;
        if (in == first) return false;
        if (!suppress) {
            char* out = Next<char>();
            std::memcpy(out, first, static_cast<size_t>(in - first));
            out[in - first] = '\0';
            ++assigned;
        }
        return true;
    }

    // Takes spaces as characters and adds no terminator. A short line fails only when nothing is
    // left: %5c on AB stores two bytes and counts as one field.
    bool Chars(bool suppress, int width)
    {
        const int wanted = width > 0 ? width : 1;
        const unsigned char* first = in;
        while (*in != '\0' && in - first < wanted) ++in;
        if (in == first) return false;
        if (!suppress) {
            std::memcpy(Next<char>(), first, static_cast<size_t>(in - first));
            ++assigned;
        }
        return true;
    }

    // A scan set [abc], [^abc], []abc] or with ranges a-z; format points past the '['.
    bool Set(const unsigned char*& format, bool suppress, int width)
    {
        std::array<bool, 256> members{};
        bool negate = false;
        if (*format == '^') {
            negate = true;
            ++format;
        }
        // A ']' in first place is a member, not the end of the set.
        if (*format == ']') {
            members[']'] = true;
            ++format;
        }
        while (*format != '\0' && *format != ']') {
            // A '-' makes a range only between two characters in rising order: a-c adds three
            // members. In z-a, or right before the ']', it is a plain member.
            if (format[1] == '-' && format[2] != ']' && format[2] != '\0' && format[2] >= format[0]) {
                for (int c = format[0]; c <= format[2]; ++c) members[static_cast<size_t>(c)] = true;
                format += 3;
            } else {
                members[*format++] = true;
            }
        }
        if (*format != ']') return false;  // an unclosed set ends the scan
        ++format;
        // Comparing with negate serves both kinds of set: in [^,] the comma is the one member and
        // stops the field. Leading spaces are not skipped.
        const unsigned char* first = in;
        while (*in != '\0' && members[*in] != negate && (width <= 0 || in - first < width)) ++in;
        if (in == first) return false;
        if (!suppress) {
            char* out = Next<char>();
            std::memcpy(out, first, static_cast<size_t>(in - first));
            out[in - first] = '\0';
            ++assigned;
        }
        return true;
    }

    // Stores the offset from the start of the line, skipped spaces included, and leaves assigned
    // alone.
    void Count(Size size)
    {
        const long long consumed = in - start;
        StoreSigned(consumed, size);
    }
};

Size ReadSize(const unsigned char*& f)
{
    if (f[0] == 'h') {
        ++f;
        if (*f != 'h') return Size::Short;
        ++f;
        return Size::Char;
    }
    if (f[0] == 'l') {
        ++f;
        if (*f != 'l') return Size::Long;
        ++f;
        return Size::LongLong;
    }
    if (f[0] == 'L') {
        ++f;
        return Size::LongDouble;
    }
    if (f[0] == 'I' && f[1] == '6' && f[2] == '4') {
        f += 3;
        return Size::LongLong;
    }
    return Size::Default;
}

}  // namespace

int Input_ScanFormat(const char* line, const char* format, va_list args)
{
    if (line == nullptr || format == nullptr) return 0;
    Scanner s;
    s.in = s.start = reinterpret_cast<const unsigned char*>(line);
    // Works on a copy, so the caller's list is not advanced; the va_end below has to be reached,
    // hence no return inside the loop.
    va_copy(s.args, args);
    const auto* f = reinterpret_cast<const unsigned char*>(format);
    bool ok = true;
    while (ok && *f != '\0') {
        // A space in the format skips nothing in the line; conversions drop leading spaces
        // themselves where they want to. "%d %c" on "5 A" gives %c the space.
        if (*f == ' ') {
            ++f;
            continue;
        }
        if (*f != '%' || f[1] == '%') {
            // A literal, or %% for a percent sign.
            if (*f == '%') {
                s.SkipSpaces();
                ++f;
            }
            // At the end of the line *s.in is zero and cannot equal a literal, so a longer format
            // stops here.
            ok = *s.in == *f;
            if (ok) {
                ++s.in;
                ++f;
            }
            continue;
        }
        ++f;
        const bool suppress = *f == '*';
        if (suppress) ++f;
        int width = 0;
        while (std::isdigit(*f)) {
            // Further digits are passed over but not added, which keeps width from overflowing: it
            // reaches 999999999 at most.
            if (width < 100000000) width = width * 10 + (*f - '0');
            ++f;
        }
        const Size size = ReadSize(f);
        const unsigned char conversion = *f;
        if (conversion == '\0') break;
        ++f;
        switch (conversion) {
        case 'd': ok = s.Integer(10, true, false, suppress, width, size); break;
        case 'i': ok = s.Integer(0, true, false, suppress, width, size); break;
        case 'o': ok = s.Integer(8, false, false, suppress, width, size); break;
        case 'u': ok = s.Integer(10, false, false, suppress, width, size); break;
        case 'x':
        case 'X': ok = s.Integer(16, false, false, suppress, width, size); break;
        case 'p': ok = s.Integer(16, false, true, suppress, width, size); break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A': ok = s.Float(suppress, width, size); break;
        case 's': ok = s.String(suppress, width); break;
        case 'c': ok = s.Chars(suppress, width); break;
        case '[': ok = s.Set(f, suppress, width); break;
        case 'n':
            if (!suppress) s.Count(size);
            break;
        default: ok = false; break;
        }
    }
    va_end(s.args);
    // "%d,%d" on "12;34" returns 1: the first number is stored, then the comma fails.
    return s.assigned;
}
