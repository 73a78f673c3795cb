// PRINT in its plain form: expressions separated by ";" or ",", a line feed unless the list
// ends with a separator.
#include <cstdio>
#include <string>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/kernel/display/text_output.h"

namespace {

// Prints the values of an expression list one after another, with separators that add no spacing:
// 1;2 comes out as 12. The statement routine evaluates each expression and PrintValue pops and
// shows it, numbers as formatted text and strings byte by byte through bas_vdu_out.
// basic_print.cpp defines bas_statement_print as well, so a program can link only one of the two.
void PrintValue()
{
    const int32_t tag = bas_top_tag();
    char text[64];
    if (tag == stk::kInt) {
        std::snprintf(text, sizeof text, "%d", bas_pop_int());
        Lcd_PutString(text, 0, 1);
        return;
    }
    if (tag == stk::kFloat) {
        // Nine significant digits at most, with an exponent for large values: 1E10 prints as
        // 1E+10.
        std::snprintf(text, sizeof text, "%.9G", bas_pop_float());
        Lcd_PutString(text, 0, 1);
        return;
    }
    bool temporary = false;
    const BasString s = bas_pop_string(&temporary);
    for (int i = 0; i < s.length; ++i) bas_vdu_out(static_cast<unsigned char>(s.text[i]));
    if (temporary) bas_string_free(static_cast<DWORD>(s.length), s.text);
}

}  // namespace

void bas_statement_print()
{
    ++gBas.token;
    // Starts true so that a bare PRINT still gives a line feed.
    bool newline = true;
    while (!bas_is_statement_end(*gBas.token)) {
        const BYTE c = *gBas.token;
        if (c == ';' || c == ',') {
            ++gBas.token;
            newline = false;
            continue;
        }
        bas_eval_expr();
        PrintValue();
        newline = true;
    }
    if (newline) Lcd_PutString("\r\n", 0, 1);
}
