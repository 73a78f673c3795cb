// PRINT with its separators and number formats, and the output and file statements beside it:
// CLS, CLOSE # and BPUT #.
#include <cstdio>
#include <cstring>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_files.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/basic/basic_variables.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/file_api.h"

namespace {

constexpr BYTE kTokenBput = 0x8E;
constexpr BYTE kTokenClose = 0x96;
constexpr BYTE kTokenCls = 0x97;
constexpr BYTE kTokenInputLen = 0x98;

void NewLine()
{
    Kernel_printf("\n");
    gBas.printColumn = 0;
}

// The "," field width: the low byte of @%, where an @% of 0 stands for the preset.
int FieldWidth()
{
    // The preset 0x90A has the low byte 0x0A, a width of 10 columns.
    const int32_t format = gBasStatic[0] == 0 ? 0x90A : gBasStatic[0];
    return format & 0xFF;
}

// With width 10 and column 13, r runs from 3 to 9 and seven spaces lead to column 20. At a field
// boundary nothing is printed, so a second "," in a row has no effect.
void PadToField()
{
    const int width = FieldWidth();
    if (width == 0) return;  // no fields to line up with
    for (int r = gBas.printColumn % width; r != 0 && r < width; ++r) {
        Kernel_putchar(' ');
        ++gBas.printColumn;
    }
}

void PrintText(const char* text)
{
    Kernel_puts(text);
    gBas.printColumn += static_cast<int>(std::strlen(text));
}

// Pops the top item and prints it. Numbers are formatted in gBas.lineBuffer, whose former contents
// are lost; hex turns a float into an integer first and has no effect on strings.
void PrintItem(bool hex)
{
    const int32_t tag = bas_top_tag();
    char* text = gBas.lineBuffer;
    if (tag == stk::kInt || (tag == stk::kFloat && hex)) {
        const int32_t v = bas_pop_number_as_int();
        // Negative values print as 32-bit patterns: -1 gives FFFFFFFF.
        if (hex) std::snprintf(text, 64, "%X", static_cast<unsigned>(v));
        else std::snprintf(text, 64, "%d", v);
        PrintText(text);
        return;
    }
    if (tag == stk::kFloat) {
        // Large floats print in full; the line buffer holds any double at 6 decimals.
        std::snprintf(text, kBasLineBufferSize, "%.*f", gBasRun.printPrecision, bas_pop_float());
        PrintText(text);
        return;
    }
    if (tag != stk::kString && tag != stk::kStringTemp) bas_error(69);
    bool temporary = false;
    const BasString s = bas_pop_string(&temporary);
    // Strings go through the control-code filter byte by byte.
    for (int i = 0; i < s.length; ++i) bas_vdu_out(static_cast<unsigned char>(s.text[i]));
    // Each byte counts as one column, control codes included.
    gBas.printColumn += s.length;
    if (temporary) bas_string_free(static_cast<DWORD>(s.length), s.text);
}

void StatementCls()
{
    ++gBas.token;
    if (!bas_is_statement_end(*gBas.token)) bas_error(5);
    Kernel_clr_scr();
    gBas.printColumn = 0;
}

void StatementClose()
{
    ++gBas.token;
    if (*gBas.token != '#') bas_error(44);
    ++gBas.token;
    bas_eval_expr();
    // The statement end is checked before the close, so a syntax error leaves the file open.
    if (!bas_is_statement_end(*gBas.token)) bas_error(5);
    bas_file_close(bas_pop_number_as_int());
}

// Writes a list of values to one handle: numbers through bas_file_putword, strings as their bare
// bytes with no length or terminator added. Items are written as they are evaluated, so an error
// later in the list leaves the earlier ones written.
void StatementBput()
{
    ++gBas.token;
    if (*gBas.token != '#') bas_error(44);
    ++gBas.token;
    const int handle = bas_eval_int_factor();
    if (*gBas.token != ',') bas_error(39);
    ++gBas.token;
    for (;;) {
        bas_eval_expr();
        const int32_t tag = bas_top_tag();
        if (tag == stk::kInt || tag == stk::kFloat) {
            bas_file_putword(handle, bas_pop_number_as_int());
        } else if (tag == stk::kString || tag == stk::kStringTemp) {
            bool temporary = false;
            const BasString s = bas_pop_string(&temporary);
            Kernel_write_file(handle, s.text, s.length);
            if (temporary) bas_string_free(static_cast<DWORD>(s.length), s.text);
        } else {
            bas_error(69);
        }
        const BYTE c = *gBas.token;
        if (bas_is_statement_end(c)) return;
        if (c != ',' && c != ';') bas_error(5);
        ++gBas.token;
        // A closing ";" is accepted, whereas after "," another expression must follow.
        if (c == ';' && bas_is_statement_end(*gBas.token)) return;
    }
}

}  // namespace

void bas_statement_print()
{
    ++gBas.token;
    if (bas_is_statement_end(*gBas.token)) {
        NewLine();
        return;
    }
    bool hex = false;
    bool noNewLine = false;
    for (;;) {
        // "~" holds until the next ' , or ; so PRINT ~A,B shows A in hexadecimal and B in decimal.
        for (bool separators = true; separators;) {
            switch (*gBas.token) {
            case '\'': NewLine(), hex = false, ++gBas.token; break;
            case ',': PadToField(), hex = false, ++gBas.token; break;
            case ';': noNewLine = true, hex = false, ++gBas.token; break;
            case '~': hex = true, ++gBas.token; break;
            default: separators = false; break;
            }
        }
        if (bas_is_statement_end(*gBas.token)) break;
        // Only a ";" after the last item suppresses the line feed, so printing an item cancels an
        // earlier one.
        noNewLine = false;
        bas_eval_expr();
        PrintItem(hex);
        if (bas_is_statement_end(*gBas.token)) {
            NewLine();
            return;
        }
    }
    if (!noNewLine) NewLine();
}

void bas_install_print_statements()
{
    bas_set_statement(kTokenCls, &StatementCls);
    bas_set_statement(kTokenClose, &StatementClose);
    bas_set_statement(kTokenBput, &StatementBput);
    bas_set_statement(kTokenInputLen, &bas_statement_input_len);
}
