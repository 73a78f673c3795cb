// The factor handlers: variables, array elements, constants, parentheses, the unary operators
// and the indirections, and the table that picks one by the factor's first byte.
#include <array>
#include <cstring>
#include <string>

#include "terminal/basic/basic_assign.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_factor_table.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_variables.h"

// Evaluates one factor of an expression: the byte at gBas.token picks a handler from a 256-entry
// table, and the handler pushes a value on the evaluator's stack and moves the token past what it
// read. Operators and indirections call back into the evaluator for their operand, then change or
// replace the top item. A reference still held by name is looked up on first use and rewritten in
// place, so later passes go straight to the resolved handler. Two-byte codes go through a second
// table. bas_install_factors must run before any evaluation, since the entries start out null.
std::array<BasFactorHandler, 256> gBasFactorTable{};

namespace {

// Indexed by the second byte of an extended code; a null entry means the code has no function.
std::array<BasFactorHandler, 256> extFunctions{};

bool IsNumberTag(int32_t tag) { return tag == stk::kInt || tag == stk::kFloat; }

void FactorSyntax() { bas_error(5); }
void FactorInternal() { bas_internal_error("statement"); }

void FactorStatic()
{
    bas_push_int(gBasStatic[gBas.token[1]]);
    gBas.token += 2;
}

void FactorIntVar()
{
    bas_push_int(*reinterpret_cast<int32_t*>(bas_variable_operand(gBas.token, 4)));
    // One marker byte and four operand bytes.
    gBas.token += 5;
}

void FactorFloatVar()
{
    double v;
    std::memcpy(&v, bas_variable_operand(gBas.token, 8), 8);
    bas_push_float(v);
    gBas.token += 5;
}

void FactorStringVar()
{
    auto* s = reinterpret_cast<BasString*>(bas_variable_operand(gBas.token, sizeof(BasString)));
    bas_push_string(s->length, s->text);
    gBas.token += 5;
}

void FactorWholeArray()
{
    auto* record = bas_record_operand(gBas.token);
    gBas.token += 6;
    bas_push_array(record->value.array, record->kind - 8);
}

// The offset stays 64 bits wide until it is checked: a base of 2147483647 plus 4 arrives as
// 2147483651 and not as a wrapped negative number.
void PushWordAt(int64_t offset)
{
    bas_check_read(offset, 4);
    bas_push_int(bas_get32(gBas.workspaceBase + offset));
}

// Takes a single factor, not an expression, so an operator after it applies to the word read: !A+4
// adds 4 to the word at A.
int32_t FactorAsOffset()
{
    bas_eval_factor();
    return bas_pop_number_as_int();
}

void FactorArrayElement()
{
    auto* record = bas_record_operand(gBas.token);
    // Moved first, because bas_array_element_address gets only the record and must find the
    // indexes at gBas.token.
    gBas.token += 5;
    BYTE* element = bas_array_element_address(record);
    switch (record->kind) {
    case vkind::kIntArray: bas_push_int(*reinterpret_cast<int32_t*>(element)); break;
    case vkind::kFloatArray: {
        double v;
        std::memcpy(&v, element, 8);
        bas_push_float(v);
        break;
    }
    default: {
        auto* s = reinterpret_cast<BasString*>(element);
        bas_push_string(s->length, s->text);
        break;
    }
    }
    // An element followed by '!' is a base address. If it holds 1000, a following !4 pops the 1000
    // and pushes the word at 1004 instead.
    if (*gBas.token == '!') {
        ++gBas.token;
        const int32_t base = bas_pop_number_as_int();
        PushWordAt(static_cast<int64_t>(base) + FactorAsOffset());
    }
}

void FactorVarIndirect()
{
    const BYTE marker = *gBas.token;
    const BYTE* value = bas_variable_operand(gBas.token, marker == tok::kIntVarIndirect ? 4 : 8);
    gBas.token += 6;
    int64_t base;
    if (marker == tok::kIntVarIndirect) {
        // The base is taken before the offset is evaluated, so nothing in the offset can change
        // it.
        base = *reinterpret_cast<const int32_t*>(value);
    } else {
        double v;
        std::memcpy(&v, value, 8);
        base = bas_float_to_int(v);
    }
    PushWordAt(base + FactorAsOffset());
}

void FactorStaticIndirect()
{
    const int64_t base = gBasStatic[gBas.token[1]];
    gBas.token += 3;
    PushWordAt(base + FactorAsOffset());
}

// The marker is followed by a 32-bit operand that leads to the name in the source. The lookup
// relies on bas_error not returning, as `record` is used right after it.
void FactorUnresolved()
{
    BYTE* marker = gBas.token;
    const char* name = bas_source_operand(marker, static_cast<uint32_t>(bas_get32(marker + 1)));
    const int length = bas_name_length(name);
    BasVariable* record = bas_find_variable(name, length);
    // A name ending in an opening bracket is an array, which selects error 14 instead of 13.
    const bool array = name[length - 1] == '(' || name[length - 1] == '[';
    const std::string shown = bas_name_for_message(name, length);
    if (!record) bas_error(array ? 14 : 13, shown.c_str());
    bas_rewrite_reference(marker, record, shown);
    // The token has not moved and its marker now names a resolved kind, so the new handler reads
    // the same reference from its start.
    gBasFactorTable[*marker]();
}

void FactorInt0() { bas_push_int(0), gBas.token += 1; }
void FactorInt1() { bas_push_int(1), gBas.token += 1; }
// The byte holds the value less one: 9 stands for 10, and the range is 1 to 256.
void FactorIntSmall() { bas_push_int(gBas.token[1] + 1), gBas.token += 2; }
void FactorInt32() { bas_push_int(bas_get32(gBas.token + 1)), gBas.token += 5; }
void FactorFloat0() { bas_push_float(0.0), gBas.token += 1; }
void FactorFloat1() { bas_push_float(1.0), gBas.token += 1; }
void FactorFloat()
{
    double v;
    std::memcpy(&v, gBas.token + 1, 8);
    bas_push_float(v);
    gBas.token += 9;
}

void FactorString()
{
    // Borrowed: the text stays in the program, which nothing writes.
    char* text = const_cast<char*>(bas_source_operand(gBas.token, bas_get16(gBas.token + 1)));
    bas_push_string(bas_get16(gBas.token + 3), text);
    gBas.token += 5;
}

// The stored length counts the characters after doubled quotes are merged. For a""b it is 3: `j`
// skips the second quote, so the third character is read from text[3].
void FactorStringQuotes()
{
    const char* text = bas_source_operand(gBas.token, bas_get16(gBas.token + 1));
    const int length = bas_get16(gBas.token + 3);
    char* copy = bas_string_alloc(static_cast<DWORD>(length));
    for (int i = 0, j = 0; i < length; ++i, ++j) {
        copy[i] = text[j];
        if (text[j] == '"') ++j;  // a doubled quote stands for one
    }
    bas_push_string_temp(length, copy);
    gBas.token += 5;
}

// The inner result simply stays on the stack as this factor's value.
void FactorParenthesis()
{
    ++gBas.token;
    bas_eval_expr();
    if (*gBas.token != ')') bas_error(41);
    ++gBas.token;
}

void FactorUnaryPlus()
{
    ++gBas.token;
    bas_eval_factor();
    // The value is left alone; the only work is refusing anything that is not a number.
    if (!IsNumberTag(bas_top_tag())) bas_error(63);
}

void FactorUnaryMinus()
{
    ++gBas.token;
    bas_eval_factor();
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) {
        // Changed in place on the stack; the unsigned subtraction lets -2147483648 wrap to itself.
        auto* item = bas_top_item<StackInt>();
        item->value = static_cast<int32_t>(0u - static_cast<uint32_t>(item->value));
    } else if (tag == stk::kFloat) {
        auto* item = bas_top_item<StackFloat>();
        item->value = -item->value;
    } else {
        bas_error(63);
    }
}

void FactorNot()
{
    ++gBas.token;
    bas_eval_factor();
    // A bitwise complement, so -1 becomes 0 but 5 becomes -6; a float operand is turned into an
    // integer first.
    bas_push_int(~bas_pop_number_as_int());
}

void FactorWordIndirect()
{
    ++gBas.token;
    PushWordAt(FactorAsOffset());
}

void FactorDoubleIndirect()
{
    ++gBas.token;
    const int64_t offset = FactorAsOffset();
    // All eight bytes must be readable, not just the first.
    bas_check_read(offset, 8);
    double v;
    std::memcpy(&v, gBas.workspaceBase + offset, 8);
    bas_push_float(v);
}

void FactorStringIndirect()
{
    ++gBas.token;
    const int64_t offset = FactorAsOffset();
    bas_check_read(offset, 1);
    // The pushed text points into the workspace; no copy is made here.
    bas_push_string(bas_workspace_string_length(static_cast<DWORD>(offset)),
                    reinterpret_cast<char*>(gBas.workspaceBase + offset));
}

void FactorSubCall() { bas_error(84); }

// The token still stands on the first byte when the handler runs, so the handler itself must step
// over both.
void FactorExtended()
{
    const BasFactorHandler handler = extFunctions[gBas.token[1]];
    if (!handler) bas_error(5);
    handler();
}

}  // namespace

// Later assignments win, so the order matters: syntax error everywhere, then the internal-error
// codes, then the real handlers, and bas_install_functions last.
void bas_install_factors()
{
    for (auto& h : gBasFactorTable) h = &FactorSyntax;
    for (int c : std::initializer_list<int>{0x0E, 0x0F, 0x19, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, '_', '`', 0x7F, 0xA9, 0xAA, 0xBA, 0xE0, 0xE1,
                  0xE2, 0xE3, 0xE5, 0xF7, 0xF8, 0xFD})
        gBasFactorTable[static_cast<size_t>(c)] = &FactorInternal;
    for (int c = '0'; c <= '9'; ++c) gBasFactorTable[static_cast<size_t>(c)] = &FactorInternal;
    // Names and numbers reach the evaluator as tokens, so a bare letter or digit here is an
    // internal error, not error 5.
    for (int c = 'A'; c <= 'Z'; ++c) gBasFactorTable[static_cast<size_t>(c)] = &FactorInternal;
    for (int c = 'a'; c <= 'z'; ++c) gBasFactorTable[static_cast<size_t>(c)] = &FactorInternal;
    for (int c = 0xED; c <= 0xF5; ++c) gBasFactorTable[static_cast<size_t>(c)] = &FactorInternal;
    gBasFactorTable[tok::kVarUnresolved] = &FactorUnresolved;
    gBasFactorTable[tok::kStaticVar] = &FactorStatic;
    gBasFactorTable[tok::kIntVar] = &FactorIntVar;
    gBasFactorTable[tok::kFloatVar] = &FactorFloatVar;
    gBasFactorTable[tok::kStringVar] = &FactorStringVar;
    gBasFactorTable[tok::kWholeArray] = &FactorWholeArray;
    gBasFactorTable[tok::kArrayElement] = &FactorArrayElement;
    gBasFactorTable[tok::kArrayElement2] = &FactorArrayElement;
    gBasFactorTable[tok::kIntVarIndirect] = &FactorVarIndirect;
    gBasFactorTable[tok::kFloatVarIndirect] = &FactorVarIndirect;
    gBasFactorTable[tok::kStaticIndirect] = &FactorStaticIndirect;
    gBasFactorTable[tok::kGosubName] = &FactorSubCall;
    gBasFactorTable[tok::kInt0] = &FactorInt0;
    gBasFactorTable[tok::kInt1] = &FactorInt1;
    gBasFactorTable[tok::kIntSmall] = &FactorIntSmall;
    gBasFactorTable[tok::kInt32] = &FactorInt32;
    gBasFactorTable[tok::kFloat0] = &FactorFloat0;
    gBasFactorTable[tok::kFloat1] = &FactorFloat1;
    gBasFactorTable[tok::kFloat] = &FactorFloat;
    gBasFactorTable[tok::kString] = &FactorString;
    gBasFactorTable[tok::kStringQuotes] = &FactorStringQuotes;
    gBasFactorTable['('] = &FactorParenthesis;
    gBasFactorTable['+'] = &FactorUnaryPlus;
    gBasFactorTable['-'] = &FactorUnaryMinus;
    gBasFactorTable['!'] = &FactorWordIndirect;
    gBasFactorTable['$'] = &FactorStringIndirect;
    gBasFactorTable['|'] = &FactorDoubleIndirect;
    gBasFactorTable[tok::kNot] = &FactorNot;
    gBasFactorTable[tok::kExtended] = &FactorExtended;
    bas_install_functions();
}

// Must come after the defaults are set in bas_install_factors, which overwrites the whole table.
void bas_set_factor_handler(BYTE token, BasFactorHandler handler) { gBasFactorTable[token] = handler; }
// This table is not reset by the loop in bas_install_factors, so an entry stays until it is set
// again.
void bas_set_ext_function(BYTE code, BasFactorHandler handler) { extFunctions[code] = handler; }
