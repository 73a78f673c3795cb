// The line-input functions INPUT(, INPUT_S( and INPUT_DM(: the kernel's line editor into a
// variable by the number and string field rules; and INPUT_LEN, their width limit.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "terminal/basic/basic_assign.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/file_api.h"

namespace {

// Lets the user type or scan one line into a BASIC variable and pushes a result number for the
// program. The three handlers differ only in the kind they pass to LineInput, which parses the
// first string and the target variable, runs the matching kernel editor call, and stores the line
// by the target's type. The width set by bas_statement_input_len stays in gBasRun and limits later
// calls.
enum class InputKind { Plain, Scanner, DataMagic };

// Room for the widest line, 2048 characters, and its closing zero.
constexpr int kEditorBuffer = 2052;
constexpr int kProfileNameMax = 23;  // the rule-set name field holds 23 characters and a zero
// These three results leave the variable unchanged; any other value from the editor leads to a
// store.
constexpr int kResultNothing = 0;
constexpr int kResultEscaped = 255;
constexpr int kResultNoFit = -1;

// Digits, "." and "-" only, then a number the scanner reads without complaint.
bool StoreNumber(const char* text, const BasLvalue& target)
{
    const size_t length = strnlen(text, kBasMaxString + 1);
    // Refuses characters the scanner might otherwise accept: "1E5" fails at the E. A misplaced
    // sign or point passes here and is left to bas_scan_number.
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-') return false;
    }
    const BasNumber n = bas_scan_number(text);
    if (n.error != 0) return false;
    if (n.isInteger) bas_push_int(n.integer);
    else bas_push_float(n.real);
    bas_store_value(target);
    return true;
}

// A quoted field ends at its closing quote, and what follows is ignored; a doubled quote inside
// stands for one. The line "a""b",c therefore stores a"b.
void StoreString(const char* text, const BasLvalue& target)
{
    const size_t length = strnlen(text, kEditorBuffer);
    std::string value;
    if (length > 0 && text[0] == '"') {
        size_t i = 1;
        bool closed = false;
        while (i < length) {
            if (text[i] == '"') {
                if (i + 1 < length && text[i + 1] == '"') {
                    value += '"';
                    i += 2;
                    continue;
                }
                closed = true;
                break;
            }
            value += text[i++];
        }
        if (!closed) bas_raise_error(42);  // a warning: the text up to the end is taken
    } else {
        // An unquoted field ends at the first comma: AB,CD stores AB.
        const char* comma = static_cast<const char*>(std::memchr(text, ',', length));
        value.assign(text, comma ? static_cast<size_t>(comma - text) : length);
    }
    if (value.size() > static_cast<size_t>(kBasMaxString)) bas_error(61);
    bas_push_string_copy(value);
    bas_store_value(target);
}

void LineInput(InputKind kind)
{
    gBas.token += 2;
    bas_eval_expr();
    bool temporary = false;
    const BasString first = bas_pop_string_arg(&temporary);
    // Takes a copy so that a temporary string can be freed at once, before parsing the target can
    // raise an error.
    const std::string text(first.text, static_cast<size_t>(first.length));
    if (temporary) bas_string_free(static_cast<DWORD>(first.length), first.text);
    bas_stmt_separator(',');
    BasLvalue target;
    // The target is resolved before the editor opens, so a bad variable reference is reported
    // before anything is typed.
    bas_get_lvalue(target);
    bas_stmt_separator(')');

    char format[16];
    // The doubled percent sign leaves one in the result, so a limit of 20 builds "%20s". A stored
    // width of 0 means the maximum.
    if (gBasRun.inputLength == 0) std::snprintf(format, sizeof format, "%%%ds", kBasMaxString);
    else std::snprintf(format, sizeof format, "%%%ds", gBasRun.inputLength);
    Kernel_scanf_ctrl_ScannerStatus(kind == InputKind::Plain ? 0 : 1);
    std::array<char, kEditorBuffer> buffer{};
    int r;
    if (kind == InputKind::DataMagic) {
        if (text.size() > static_cast<size_t>(kProfileNameMax)) {
            // A rule-set name that does not fit its field names no rule set at all.
            bas_set_file_error(kFileErrNoName);
            r = kResultNoFit;
        } else {
            r = Kernel_scanf_DataMagic(text.c_str(), format, buffer.data());
        }
    } else if (text.empty()) {
        r = Kernel_scanf(format, buffer.data());
    } else {
        r = Kernel_scanf_DefaultStr(text.c_str(), format, buffer.data());
    }

    int result = r;
    if (r != kResultNothing && r != kResultEscaped && r != kResultNoFit) {
        bool stored = false;
        switch (target.kind) {
        case 2:
        case 3:
        case 18:
        case 19: stored = StoreNumber(buffer.data(), target); break;
        case 4:
        case 21:
            StoreString(buffer.data(), target);
            stored = true;
            break;
        default: bas_error(69);
        }
        // A line that is no valid number keeps the old value and is reported as -1, even though
        // the editor succeeded.
        if (!stored) result = kResultNoFit;
    }
    // The newline below ends the edited line, so the column that printing counts from goes back to
    // 0 with it.
    gBas.printColumn = 0;
    Kernel_printf("\n");
    // Pushed last, because bas_store_value works on the value that StoreNumber or StoreString has
    // just pushed.
    bas_push_int(result);
}

void FnInput() { LineInput(InputKind::Plain); }
void FnInputS() { LineInput(InputKind::Scanner); }
void FnInputDm() { LineInput(InputKind::DataMagic); }

}  // namespace

void bas_install_input_functions()
{
    bas_set_ext_function(0x23, &FnInput);
    bas_set_ext_function(0x22, &FnInputS);
    bas_set_ext_function(0x64, &FnInputDm);
}

void bas_statement_input_len()
{
    ++gBas.token;
    // Without "=" the width stays as it was, and gBas.token is left on the byte found.
    if (*gBas.token != '=') return;
    ++gBas.token;
    const int32_t length = bas_eval_int_factor();
    // The editor's result buffer takes 2048 characters; other widths are refused.
    if (length >= 0 && length <= kBasMaxString) gBasRun.inputLength = length;
}
