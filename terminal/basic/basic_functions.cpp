// The general built-in functions: strings, numbers and conversions, DIM(, MOD and END.
#include "terminal/basic/basic_functions.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/basic/basic_terminal_functions.h"
#include "terminal/basic/basic_variables.h"
#include "terminal/basic/basic_assign.h"
#include "terminal/basic/basic_comm_functions.h"
#include "terminal/kernel/display/kernel_api.h"

namespace {

// Carries out the built-in functions as handlers that the evaluator reaches through its tables. A
// handler starts with gBas.token on its own code, steps over it, has the evaluator put its
// arguments on the value stack, and leaves one result there. Strings come off the stack with a
// flag telling whether the text is temporary; a temporary one must be freed after use or handed
// back to the stack. Type and syntax errors go to bas_error, which the code relies on not to
// return.
void Release(const BasString& s, bool temporary)
{
    if (temporary) bas_string_free(static_cast<DWORD>(s.length), s.text);
}

// The argument itself as the result: it keeps its ownership.
void PushSame(const BasString& s, bool temporary)
{
    // The flag picks the push call, so whoever pops the string next learns again whether it has to
    // free the text.
    if (temporary) bas_push_string_temp(s.length, s.text);
    else bas_push_string(s.length, s.text);
}

// Copies before it releases, because a temporary s owns the characters being copied. The caller
// keeps start + count within s.length; a count of 0 yields the shared empty text.
void PushPart(const BasString& s, bool temporary, int start, int count)
{
    bas_push_string_copy(std::string_view(s.text + start, static_cast<size_t>(count)));
    Release(s, temporary);
}

// Steps over one required byte; the handlers pass 39 for a missing comma and 41 for a missing
// closing parenthesis.
void Expect(BYTE c, int error)
{
    if (*gBas.token != c) bas_error(error);
    ++gBas.token;
}

BasString FactorString(bool* temporary)
{
    bas_eval_factor();
    return bas_pop_string_arg(temporary);
}

// For functions that take a list in parentheses. Their handlers look for the closing parenthesis
// but not for an opening one, which belongs to the function's own token.
BasString ExprString(bool* temporary)
{
    bas_eval_expr();
    return bas_pop_string_arg(temporary);
}

void FnAbs()
{
    gBas.token += 2;
    bas_eval_factor();
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) {
        auto* item = bas_top_item<StackInt>();
        // Negates in unsigned arithmetic, since -2147483648 has no positive int32_t counterpart:
        // 0u - 0x80000000 is 0x80000000 again, so that value stays as it is instead of
        // overflowing.
        if (item->value < 0) item->value = static_cast<int32_t>(0u - static_cast<uint32_t>(item->value));
    } else if (tag == stk::kFloat) {
        auto* item = bas_top_item<StackFloat>();
        item->value = std::fabs(item->value);
    } else {
        bas_error(63);
    }
}

void FnAsc()
{
    gBas.token += 2;
    bool temporary = false;
    const BasString s = FactorString(&temporary);
    // The empty string gives -1, which no character can give; the unsigned cast keeps bytes above
    // 127 positive.
    const int32_t code = s.length == 0 ? -1 : static_cast<unsigned char>(s.text[0]);
    Release(s, temporary);
    bas_push_int(code);
}

void FnChr()
{
    gBas.token += 2;
    bas_eval_factor();
    // Just the low byte counts: 321 is 256 + 65 and gives "A".
    const char c = static_cast<char>(bas_pop_number_as_int() & 0xFF);
    bas_push_string_copy(std::string_view(&c, 1));
}

void FnInt()
{
    gBas.token += 2;
    bas_eval_factor();
    const int32_t tag = bas_top_tag();
    // An integer is its own result and stays on the stack.
    if (tag == stk::kInt) return;
    if (tag != stk::kFloat) bas_error(63);
    // Rounds down, not toward zero: floor turns -2.5 into -3 before the conversion.
    bas_push_int(bas_float_to_int(std::floor(bas_pop_float())));
}

void FnLen()
{
    gBas.token += 2;
    bool temporary = false;
    const BasString s = FactorString(&temporary);
    // s is a local descriptor, so its length can still be read after the text is freed.
    Release(s, temporary);
    bas_push_int(s.length);
}

void FnSgn()
{
    gBas.token += 2;
    bas_eval_factor();
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) {
        const int32_t v = bas_pop_int();
        bas_push_int(v > 0 ? 1 : v < 0 ? -1 : 0);
    } else if (tag == stk::kFloat) {
        const double v = bas_pop_float();
        // A NaN fails both comparisons and gives 0.
        bas_push_int(v > 0 ? 1 : v < 0 ? -1 : 0);
    } else {
        bas_error(63);
    }
}

void FnStr()
{
    gBas.token += 2;
    const bool hex = *gBas.token == '~';
    if (hex) ++gBas.token;
    bas_eval_factor();
    const int32_t tag = bas_top_tag();
    // The shared line buffer is filled only after the argument has been evaluated, because a
    // nested STR$ or VAL writes to the same buffer.
    char* text = gBas.lineBuffer;
    int length;
    // With "~" a float is turned into an integer first. Negative values print as 32-bit patterns,
    // so -1 gives FFFFFFFF.
    if (tag == stk::kInt || (tag == stk::kFloat && hex)) {
        const int32_t v = bas_pop_number_as_int();
        length = hex ? std::snprintf(text, 64, "%X", static_cast<unsigned>(v)) : std::snprintf(text, 64, "%d", v);
    } else if (tag == stk::kFloat) {
        const int32_t word = gBasStatic[0];
        // The program's format word counts when its bit 24 is set; otherwise 0x0A0A asks for ten
        // digits in the general style.
        length = bas_format_float(bas_pop_float(), (word & 0x1000000) ? word : 0x0A0A, text);
    } else {
        bas_error(63);
    }
    bas_push_string_copy(std::string_view(text, static_cast<size_t>(length)));
}

void FnString()
{
    gBas.token += 2;
    const int32_t n = bas_eval_int_arg();
    Expect(',', 39);
    bas_eval_expr();
    const int32_t tag = bas_top_tag();
    char c = 0;
    bool none = false;
    if (tag == stk::kInt || tag == stk::kFloat) {
        c = static_cast<char>(bas_pop_number_as_int() & 0xFF);
    } else if (tag == stk::kString || tag == stk::kStringTemp) {
        bool temporary = false;
        const BasString s = bas_pop_string(&temporary);
        none = s.length == 0;  // no character to repeat: the empty string
        if (!none) c = s.text[0];
        Release(s, temporary);
    } else {
        bas_error(64);
    }
    Expect(')', 41);
    if (n > kBasMaxString) bas_error(61);
    // A count below 1 is no error but gives the empty string, while one above the limit has
    // already been refused.
    if (n < 1 || none) {
        bas_push_string(0, bas_empty_text);
        return;
    }
    char* text = bas_string_alloc(static_cast<DWORD>(n));
    std::memset(text, c, static_cast<size_t>(n));
    bas_push_string_temp(n, text);
}

void FnLeftRight(bool left)
{
    gBas.token += 2;
    bool temporary = false;
    const BasString s = ExprString(&temporary);
    if (*gBas.token == ')') {
        ++gBas.token;
        // Without a count, the left form drops the last character and the right form returns just
        // that one: "ABC" gives "AB" and "C".
        if (left) {
            if (s.length <= 1) PushPart(s, temporary, 0, 0);
            else PushPart(s, temporary, 0, s.length - 1);
        } else {
            if (s.length == 0) PushSame(s, temporary);
            else PushPart(s, temporary, s.length - 1, 1);
        }
        return;
    }
    if (*gBas.token != ',') bas_error(41);
    ++gBas.token;
    // The string stays on the stack while the count is evaluated.
    PushSame(s, temporary);
    const int32_t n = bas_eval_int_arg();
    bas_pop_string(&temporary);
    Expect(')', 41);
    // A negative count gives the whole string on the left but the empty string on the right. A
    // count that covers the string hands back the original without a copy. For "HELLO" and 2 on
    // the right, the part starts at 5 - 2 = 3 and is "LO".
    if (left) {
        if (n < 0 || n >= s.length) PushSame(s, temporary);
        else PushPart(s, temporary, 0, n);
    } else {
        if (n < 1) PushPart(s, temporary, 0, 0);
        else if (n >= s.length) PushSame(s, temporary);
        else PushPart(s, temporary, s.length - n, n);
    }
}

void FnLeft() { FnLeftRight(true); }
void FnRight() { FnLeftRight(false); }

void FnMid()
{
    gBas.token += 2;
    bool temporary = false;
    BasString s = ExprString(&temporary);
    Expect(',', 39);
    PushSame(s, temporary);
    const int32_t start = bas_eval_int_arg();
    int32_t n = kBasMaxString;
    if (*gBas.token == ',') {
        ++gBas.token;
        n = bas_eval_int_arg();
        // A negative count means the same as none: everything up to the end.
        if (n < 0) n = kBasMaxString;
    }
    s = bas_pop_string(&temporary);
    Expect(')', 41);
    if (n == 0 || start < 0 || start > s.length) {
        PushPart(s, temporary, 0, 0);
        return;
    }
    // Positions count from 1, and 0 is taken as 1. For "ABCDE" with start 4 and count 5, from is 3
    // and the count is cut to min(5, 2), giving "DE".
    const int32_t from = start == 0 ? 0 : start - 1;
    if (from == 0 && s.length <= n) {
        PushSame(s, temporary);
        return;
    }
    PushPart(s, temporary, from, std::min(n, s.length - from));
}

void FnInstr()
{
    gBas.token += 2;
    bas_eval_expr();
    Expect(',', 39);
    int32_t start = 1;
    // An integer in first place is the start position, raised to at least 1. A float is not
    // accepted there and ends in error 64 below.
    if (bas_top_tag() == stk::kInt) {
        start = std::max(bas_pop_int(), 1);
        bas_eval_expr();
        Expect(',', 39);
    }
    if (bas_top_tag() != stk::kString && bas_top_tag() != stk::kStringTemp) bas_error(64);
    // The searched string waits on the stack while the pattern is evaluated, so the two come off
    // in reverse order: pattern first.
    bas_eval_expr();
    bool tTemp = false;
    bool sTemp = false;
    const BasString t = bas_pop_string_arg(&tTemp);
    const BasString s = bas_pop_string(&sTemp);
    Expect(')', 41);
    const int32_t L = s.length;
    const int32_t M = t.length;
    int32_t result = 0;
    // Too few characters are left from start: with length 5, start 4 and a pattern of 3, 5 - 4 + 1
    // = 2 is less than 3.
    if (L - start + 1 < M) {
        result = 0;
    } else if (M == 0) {
        // An empty pattern matches at start itself. One position past the end still counts when
        // start is below 3: length 1 with start 2 gives 2, but length 5 with start 6 gives 0.
        result = L == 0 ? 1 : (start <= L || start < 3) ? start : 0;
    } else {
        for (int32_t p = start - 1; p + M <= L; ++p) {
            if (std::memcmp(s.text + p, t.text, static_cast<size_t>(M)) == 0) {
                result = p + 1;
                break;
            }
        }
    }
    Release(t, tTemp);
    Release(s, sTemp);
    bas_push_int(result);
}

void ValCommon(bool floatAllowed)
{
    gBas.token += 2;
    bool temporary = false;
    const BasString s = FactorString(&temporary);
    if (s.length == 0) {
        Release(s, temporary);
        bas_push_int(0);
        return;
    }
    // BASIC strings carry a length and no closing zero, while the scanner reads to a zero, so
    // lineBuffer has to hold s.length + 1 bytes.
    std::memcpy(gBas.lineBuffer, s.text, static_cast<size_t>(s.length));
    gBas.lineBuffer[s.length] = '\0';
    Release(s, temporary);
    const BasNumber n = bas_scan_number(gBas.lineBuffer);
    if (n.error != 0) {
        // A "&" or "%" without digits, or an exponent too large: no number.
        bas_push_int(0);
    } else if (n.isInteger) {
        bas_push_int(n.integer);
    } else if (floatAllowed) {
        bas_push_float(n.real);
    } else {
        // Programs apply VAL to what ports and option lists deliver: a fraction is converted as
        // every float is where an integer is wanted, and never ends the run.
        bas_push_int(bas_float_to_int(n.real));
    }
}

void FnVal() { ValCommon(false); }
void FnValr() { ValCommon(true); }

// The whole-array operand of DIM( and MOD: a resolved reference, or a name resolved here.
BasArray* ArrayArgument()
{
    BYTE* marker = gBas.token;
    if (*marker == tok::kVarUnresolved) {
        const char* name = bas_source_operand(marker, static_cast<uint32_t>(bas_get32(marker + 1)));
        const int length = bas_name_length(name);
        const std::string shown = bas_name_for_message(name, length);
        BasVariable* record = bas_find_variable(name, length);
        if (!record) bas_error(14, shown.c_str());
        if (record->kind < vkind::kIntArray || record->kind > vkind::kStringArray) bas_error(70);
        if (marker[5] != ')') bas_error(41);
        if (!record->value.array) bas_error(31, shown.c_str());
        // Replaces the name reference in the program with a resolved one, so the test for
        // kWholeArray below must hold afterwards, and a later pass skips the lookup.
        bas_rewrite_reference(marker, record, shown);
    }
    if (*marker != tok::kWholeArray) bas_error(70);
    auto* record = bas_record_operand(marker);
    // Skips the five-byte reference and the parenthesis that closes the empty index list.
    gBas.token = marker + 6;
    if (!record->value.array) bas_error(31, bas_name_for_message(record->name, static_cast<int>(std::strlen(record->name))).c_str());
    return record->value.array;
}

void FnDim()
{
    ++gBas.token;
    Expect('(', 5);
    const BasArray* array = ArrayArgument();
    if (*gBas.token == ')') {
        ++gBas.token;
        bas_push_int(array->dimensions);
        return;
    }
    if (*gBas.token != ',') bas_error(5);
    ++gBas.token;
    const int32_t n = bas_eval_int_arg();
    if (n < 1 || n > array->dimensions) bas_error(30);
    Expect(')', 41);
    // Stored sizes include element 0, so a size of 11 gives 10, the highest index.
    bas_push_int(array->size[n - 1] - 1);
}

// Returns the square root of the sum of squares over all elements, whatever the number of
// dimensions: 3 and 4 give 5. The brackets around the operand are optional.
void FnMod()
{
    ++gBas.token;
    const bool bracket = *gBas.token == '(';
    if (bracket) ++gBas.token;
    BYTE* marker = gBas.token;
    const BasArray* array = ArrayArgument();
    if (bracket) Expect(')', 41);
    // ArrayArgument moves gBas.token on and may rewrite the reference, so the record is read
    // afterwards through the saved marker.
    auto* record = bas_record_operand(marker);
    if (record->kind == vkind::kStringArray) bas_error(74);
    double sum = 0;
    for (int32_t k = 0; k < array->count; ++k) {
        const double v = record->kind == vkind::kIntArray ? reinterpret_cast<const int32_t*>(array->data)[k]
                                                          : reinterpret_cast<const double*>(array->data)[k];
        sum += v * v;
    }
    bas_push_float(std::sqrt(sum));
}

void FnEnd()
{
    ++gBas.token;
    bas_push_int(static_cast<int32_t>(bas_offset_of(gBas.heapTop)));
}

void FnCursorX()
{
    ++gBas.token;
    bas_push_int(Kernel_wherex());
}

void FnCursorY()
{
    ++gBas.token;
    bas_push_int(Kernel_wherey());
}

// Stands in the table for codes without a function and reports the byte after the prefix, which is
// why it leaves gBas.token where it is.
void FnBad()
{
    std::printf("Bad token value %x at %p\n", gBas.token[1], static_cast<void*>(gBas.token + 1));
    bas_error(130, 112, "expressions");
}

}  // namespace

BasString bas_pop_string_arg(bool* temporary)
{
    const int32_t tag = bas_top_tag();
    if (tag != stk::kString && tag != stk::kStringTemp) bas_error(64);
    return bas_pop_string(temporary);
}

void bas_push_string_copy(std::string_view text)
{
    // The shared text is pushed as not temporary, so that nobody frees it.
    if (text.empty()) {
        bas_push_string(0, bas_empty_text);
        return;
    }
    char* copy = bas_string_alloc(static_cast<DWORD>(text.size()));
    std::memcpy(copy, text.data(), text.size());
    bas_push_string_temp(static_cast<int32_t>(text.size()), copy);
}

// Bits 8 to 15 of the format hold the digit count, with 0 meaning 10, and bits 16 to 23 the style:
// 1 exponent, 2 fixed, anything else general. 0x01020200 prints 3.14159 as 3.14.
int bas_format_float(double value, int format, char* out)
{
    int digits = (format >> 8) & 0xFF;
    if (digits == 0) digits = 10;
    const int style = (format >> 16) & 0xFF;
    char text[1024];  // room for 309 integer digits and 255 decimals
    const char* pattern = style == 1 ? "%.*E" : style == 2 ? "%.*F" : "%.*G";
    std::snprintf(text, sizeof text, pattern, digits, value);
    // Exponents are written with three digits: E+020, E-005.
    int n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == 'E' && (p[1] == '+' || p[1] == '-')) {
            out[n++] = 'E';
            out[n++] = p[1];
            int exponent = std::atoi(p + 2);
            n += std::snprintf(out + n, 8, "%03d", exponent);
            break;
        }
        out[n++] = *p;
    }
    out[n] = '\0';
    return n;
}

void bas_install_functions()
{
    for (int code : {0x00, 0x0B, 0x3C, 0x42, 0x54}) bas_set_ext_function(static_cast<BYTE>(code), &FnBad);
    for (int code = 0x92; code <= 0xFF; ++code) bas_set_ext_function(static_cast<BYTE>(code), &FnBad);
    bas_set_ext_function(0x04, &FnLeft);
    bas_set_ext_function(0x06, &FnMid);
    bas_set_ext_function(0x09, &FnRight);
    bas_set_ext_function(0x10, &FnAbs);
    bas_set_ext_function(0x15, &FnAsc);
    bas_set_ext_function(0x1A, &FnChr);
    bas_set_ext_function(0x27, &FnInstr);
    bas_set_ext_function(0x28, &FnInt);
    bas_set_ext_function(0x29, &FnLen);
    bas_set_ext_function(0x37, &FnSgn);
    bas_set_ext_function(0x3A, &FnStr);
    bas_set_ext_function(0x3B, &FnString);
    bas_set_ext_function(0x40, &FnVal);
    bas_set_ext_function(0x60, &FnValr);
    bas_set_factor_handler(tok::kDim, &FnDim);
    bas_set_factor_handler(tok::kMod, &FnMod);
    bas_set_factor_handler(tok::kEnd, &FnEnd);
    // FnChr uses 0x1A as well; one-byte factor tokens and extended codes are registered
    // separately, so the two do not clash.
    bas_set_factor_handler(0x1A, &FnCursorX);
    bas_set_factor_handler(0x1B, &FnCursorY);
    bas_install_file_functions();
    bas_install_input_functions();
    bas_install_comm_functions();
    bas_install_terminal_functions();
}
