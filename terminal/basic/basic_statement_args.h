// Argument reading shared by the terminal statements and functions: each argument is followed by
// the "," before the next one or the ")" after the last, checked and passed over.
#pragma once

#include <cstdint>
#include <string>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_state.h"

// The byte after an argument must be the one the statement expects; anything else (above all
// the end of the statement, after which the next line's header lies) is a syntax error, never
// something to step over.
inline void bas_stmt_separator(char expected)
{
    if (*gBas.token != static_cast<BYTE>(expected)) bas_error(5);
    ++gBas.token;
}

// An integer argument, then its separator: "," when more arguments follow, ")" after the last.
inline int32_t bas_stmt_int(char separator = ',')
{
    const int32_t v = bas_eval_int_arg();
    bas_stmt_separator(separator);
    return v;
}

// A string argument copied out (at most `limit` characters), its temporary released; nothing
// after it is read. Error 64 when the value is no string.
inline std::string bas_stmt_string_value(size_t limit)
{
    bas_eval_expr();
    bool temporary = false;
    const BasString s = bas_pop_string_arg(&temporary);
    std::string text(s.text, static_cast<size_t>(s.length) < limit ? static_cast<size_t>(s.length) : limit);
    if (temporary) bas_string_free(static_cast<DWORD>(s.length), s.text);
    return text;
}

// A string argument, then its separator as for bas_stmt_int.
inline std::string bas_stmt_string(size_t limit, char separator = ',')
{
    std::string text = bas_stmt_string_value(limit);
    bas_stmt_separator(separator);
    return text;
}
