// Argument reading shared by the terminal statements: each argument is followed by one character
// (the "," or the closing ")") that is passed over unread.
#pragma once

#include <cstdint>
#include <string>

#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_state.h"

// An integer argument, then its separator passed over.
inline int32_t bas_stmt_int()
{
    const int32_t v = bas_eval_int_arg();
    ++gBas.token;
    return v;
}

// A string argument copied out (at most `limit` characters), its temporary released. Error 64
// when the value is no string. The separator is passed over only when `skip` is set.
inline std::string bas_stmt_string(size_t limit, bool skip = true)
{
    bas_eval_expr();
    bool temporary = false;
    const BasString s = bas_pop_string_arg(&temporary);
    std::string text(s.text, static_cast<size_t>(s.length) < limit ? static_cast<size_t>(s.length) : limit);
    if (temporary) bas_string_free(static_cast<DWORD>(s.length), s.text);
    if (skip) ++gBas.token;
    return text;
}
