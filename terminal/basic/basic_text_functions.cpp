// The text functions TRIM_LEFT$(, TRIM_RIGHT$(, LCASE$(, UCASE$(, HEX$( and OCT$(.
#include <cstdint>
#include <string>

#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_terminal_functions.h"

namespace {

// The argument as a string (error 64 for a number, as the other string functions).
std::string TextArgument()
{
    gBas.token += 2;
    return bas_stmt_string(kBasMaxString, ')');
}

void FnTrimLeft()
{
    const std::string text = TextArgument();
    const size_t first = text.find_first_not_of(' ');
    bas_push_string_copy(first == std::string::npos ? std::string_view{} : std::string_view(text).substr(first));
}

void FnTrimRight()
{
    const std::string text = TextArgument();
    const size_t last = text.find_last_not_of(' ');
    bas_push_string_copy(last == std::string::npos ? std::string_view{} : std::string_view(text).substr(0, last + 1));
}

template <char From, char To>
void ChangeCase()
{
    std::string text = TextArgument();
    for (char& c : text)
        if (c >= From && c <= From + 25) c = static_cast<char>(c - From + To);
    bas_push_string_copy(text);
}

// A negative number is written as its 32-bit pattern, as the hexadecimal form shows it.
void Digits(unsigned base)
{
    gBas.token += 2;
    uint32_t n = static_cast<uint32_t>(bas_stmt_int(')'));
    std::string text;
    do {
        text.insert(text.begin(), "0123456789ABCDEF"[n % base]);
        n /= base;
    } while (n != 0);
    bas_push_string_copy(text);
}

void FnHex() { Digits(16); }
void FnOct() { Digits(8); }

}  // namespace

void bas_install_text_functions()
{
    bas_set_ext_function(0x4B, &FnTrimLeft);
    bas_set_ext_function(0x4C, &FnTrimRight);
    bas_set_ext_function(0x4F, &ChangeCase<'A', 'a'>);
    bas_set_ext_function(0x50, &ChangeCase<'a', 'A'>);
    bas_set_ext_function(0x4D, &FnHex);
    bas_set_ext_function(0x4E, &FnOct);
}
