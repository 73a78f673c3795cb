// The numeric literal scanner shared by the tokeniser, VAL and INPUT.
#include <cmath>
#include <cstdlib>

#include "terminal/basic/basic_chars.h"
#include "terminal/basic/basic_tokens.h"

// Turns the start of a text into a BasNumber in one pass, with n.end left at the first character
// not taken. After leading blanks, a % or & prefix leads to a separate binary or hexadecimal
// branch that returns early. Decimal text runs through sign, digits, fraction and exponent,
// building an approximate value that decides between integer and float. The text from mantissa up
// to p is then converted again for the exact float, and the sign is applied last. Failures are
// reported in n.error, and n.end is set then too.
BasNumber bas_scan_number(const char* text)
{
    BasNumber n;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '%' || *p == '&') {
        const bool binary = *p == '%';
        ++p;
        uint32_t value = 0;
        const char* digits = p;
        while (binary ? (*p == '0' || *p == '1') : bas_is_hex(*p)) {
            // Setting bit 0x20 folds upper to lower case: 'B' | 0x20 is 'b', and 'b' - 'a' + 10
            // gives 11.
            const int d = bas_is_digit(*p) ? *p - '0' : (*p | 0x20) - 'a' + 10;
            // Only the low 32 bits survive, so &FFFFFFFF becomes -1 and extra leading digits are
            // shifted out.
            value = binary ? (value << 1) | static_cast<uint32_t>(d) : (value << 4) | static_cast<uint32_t>(d);
            ++p;
        }
        if (p == digits) n.error = binary ? 35 : 34;
        n.integer = static_cast<int32_t>(value);
        n.end = p;
        return n;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const char* const mantissa = p;
    int64_t integer = 0;
    double real = 0.0;
    bool useReal = false;
    bool digitBeforePoint = false;
    while (bas_is_digit(*p)) {
        digitBeforePoint = true;
        const int d = *p++ - '0';
        // 0xCCCCCCC is 214748364, so a further digit gives at most 2147483639 here. From there on
        // the digits accumulate in the double; 2147483647 takes that path and still ends up as an
        // integer.
        if (!useReal && integer < 0xCCCCCCC) {
            integer = integer * 10 + d;
        } else {
            if (!useReal) real = static_cast<double>(integer);
            useReal = true;
            real = real * 10 + d;
        }
    }
    double value = useReal ? real : static_cast<double>(integer);
    bool isFloat = false;
    if (*p == '.') {
        isFloat = true;
        ++p;
        double scale = 0.1;
        while (bas_is_digit(*p)) {
            value += (*p++ - '0') * scale;
            scale /= 10;
        }
    }
    // A letter after the E means a word follows: in 10ELSE the number ends at 10.
    if ((*p == 'E' || *p == 'e') && !bas_is_letter(p[1])) {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (*q == '+' || *q == '-') negativeExponent = *q++ == '-';
        int exponent = 0;
        while (bas_is_digit(*q)) {
            // The cap keeps exponent at 3089 or less, however many digits follow; the rest are
            // skipped but still consumed.
            if (exponent <= 308) exponent = exponent * 10 + (*q - '0');
            ++q;
        }
        p = q;
        isFloat = true;
        // Without a digit before the point the mantissa is below 1, so one more power of ten is
        // allowed: .1E309 is 1E308.
        const int positiveLimit = digitBeforePoint ? 308 : 309;
        const int negativeLimit = digitBeforePoint ? 310 : 309;
        if (!negativeExponent && exponent > positiveLimit) {
            n.error = 36;
            n.end = p;
            return n;
        }
        if (negativeExponent && exponent >= negativeLimit) value = 0.0;
        else value *= std::pow(10.0, negativeExponent ? -exponent : exponent);
    }
    n.end = p;
    // A value of zero skips the conversion, which keeps an exponent cut to 0.0 above at zero. The
    // length limit leaves room for the terminator.
    if ((isFloat || useReal) && value != 0.0 && p - mantissa < 512) {
        // Decimal text to double exactly once, instead of accumulating rounding errors.
        char buffer[512];
        const auto length = static_cast<size_t>(p - mantissa);
        for (size_t i = 0; i < length; ++i) buffer[i] = mantissa[i];
        buffer[length] = '\0';
        value = std::strtod(buffer, nullptr);
    }
    // The lowest integer has no positive counterpart: -2147483648 is an integer as well.
    if (!isFloat && (value <= 2147483647.0 || (negative && value == 2147483648.0))) {
        // The negation is done in 64 bits because 2147483648 doesn't fit in an int32_t before its
        // sign is applied.
        const auto whole = static_cast<int64_t>(value);
        n.isInteger = true;
        n.integer = static_cast<int32_t>(negative ? -whole : whole);
        return n;
    }
    // Reached by anything with a point or exponent, so 1.0 stays a float, and by whole numbers out
    // of range such as 3000000000.
    n.isInteger = false;
    n.real = negative ? -value : value;
    return n;
}
