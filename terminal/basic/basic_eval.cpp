// Expression evaluation: the factor table, the operator table and the precedence loop with its
// operator stack in the run's operator area.
#include "terminal/basic/basic_eval.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "terminal/basic/basic_array_ops.h"
#include "terminal/basic/basic_assign.h"
#include "terminal/basic/basic_byte_blocks.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/basic/basic_variables.h"
#include "terminal/basic/basic_resets.h"

namespace {

// Operator word: priority in bits 8..15, operator number in bits 0..7.
constexpr uint32_t kComparisonLevel = 0x400;
constexpr std::array<uint32_t, 256> MakeOperatorTable()
{
    std::array<uint32_t, 256> t{};
    t['^'] = 0x708;
    t['*'] = 0x603;
    t['/'] = 0x605;
    t[tok::kMod] = 0x607;
    t['.'] = 0x604;
    t['+'] = 0x501;
    t['-'] = 0x502;
    t['='] = 0x40C;
    t[tok::kNotEqual] = 0x40D;
    t['>'] = 0x40E;
    t['<'] = 0x40F;
    t[tok::kGreaterEqual] = 0x410;
    t[tok::kLessEqual] = 0x411;
    t[tok::kShiftLeft] = 0x409;
    t[tok::kShiftRightLogical] = 0x40A;
    t[tok::kShiftRight] = 0x40B;
    t[tok::kAnd] = 0x312;
    t[tok::kOr] = 0x213;
    t[tok::kXor] = 0x214;
    return t;
}
constexpr std::array<uint32_t, 256> kOperators = MakeOperatorTable();

struct OperatorStack {
    uint32_t* base = nullptr;
    uint32_t* top = nullptr;  // current entry
    uint32_t* limit = nullptr;
};
OperatorStack ops;

std::array<BasFactorHandler, 256> factorTable{};
std::array<BasFactorHandler, 256> extFunctionTable{};

void ResetEval() { ops = OperatorStack{}; }

void PushOp(uint32_t word)
{
    if (ops.top + 1 >= ops.limit) bas_error(93);
    *++ops.top = word;
}
uint32_t PopOp() { return *ops.top--; }

bool IsNumberTag(int32_t tag) { return tag == stk::kInt || tag == stk::kFloat; }
bool IsStringTag(int32_t tag) { return tag == stk::kString || tag == stk::kStringTemp; }

[[noreturn]] void NumberWanted()
{
    const int32_t tag = bas_top_tag();
    if (IsStringTag(tag)) bas_error(63);
    if (tag >= 1 && tag <= 11) bas_error(80);
    bas_internal_error("evaluate");
}
[[noreturn]] void StringWanted()
{
    const int32_t tag = bas_top_tag();
    if (IsNumberTag(tag)) bas_error(64);
    if (tag >= 1 && tag <= 11) bas_error(80);
    bas_internal_error("evaluate");
}

int32_t ToInt(double v) { return bas_float_to_int(v); }

// Both operands as doubles, right one first.
void PopTwoFloats(double& left, double& right)
{
    right = bas_top_tag() == stk::kInt ? bas_pop_int() : bas_pop_float();
    const int32_t tag = bas_top_tag();
    if (!IsNumberTag(tag)) NumberWanted();
    left = tag == stk::kInt ? bas_pop_int() : bas_pop_float();
}

int32_t PopIntOperand()
{
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) return bas_pop_int();
    if (tag == stk::kFloat) return ToInt(bas_pop_float());
    NumberWanted();
}

void CompareStrings(int op)
{
    bool rightTemp = false;
    bool leftTemp = false;
    const BasString right = bas_pop_string(&rightTemp);
    if (!IsStringTag(bas_top_tag())) StringWanted();
    const BasString left = bas_pop_string(&leftTemp);
    const int common = std::min(left.length, right.length);
    int order = std::memcmp(left.text, right.text, static_cast<size_t>(common));
    if (order == 0) order = left.length < right.length ? -1 : left.length > right.length ? 1 : 0;
    if (rightTemp) bas_string_free(static_cast<DWORD>(right.length), right.text);
    if (leftTemp) bas_string_free(static_cast<DWORD>(left.length), left.text);
    bool result = false;
    switch (op) {
    case 12: result = order == 0; break;
    case 13: result = order != 0; break;
    case 14: result = order > 0; break;
    case 15: result = order < 0; break;
    case 16: result = order >= 0; break;
    case 17: result = order <= 0; break;
    }
    bas_push_int(result ? -1 : 0);
}

void Concatenate()
{
    bool rightTemp = false;
    const BasString right = bas_pop_string(&rightTemp);
    if (!IsStringTag(bas_top_tag())) StringWanted();
    if (right.length == 0) return;
    bool leftTemp = false;
    const BasString left = bas_pop_string(&leftTemp);
    const int32_t length = left.length + right.length;
    if (length > kBasMaxString) bas_error(61);
    char* text;
    if (leftTemp) {
        text = bas_string_resize(left.text, static_cast<DWORD>(left.length), static_cast<DWORD>(length));
    } else {
        text = bas_string_alloc(static_cast<DWORD>(length));
        std::memcpy(text, left.text, static_cast<size_t>(left.length));
    }
    std::memmove(text + left.length, right.text, static_cast<size_t>(right.length));
    if (rightTemp) bas_string_free(static_cast<DWORD>(right.length), right.text);
    bas_push_string_temp(length, text);
}

void ApplyNumeric(int op)
{
    const int32_t rightTag = bas_top_tag();
    if (op >= 7 && op != 8 && op <= 11) {
        // MOD and the shifts work on integers.
        const int32_t right = PopIntOperand();
        const int32_t left = PopIntOperand();
        switch (op) {
        case 7:
            if (right == 0) bas_error(55);
            bas_push_int(right == -1 ? 0 : left % right);
            return;
        case 9: bas_push_int(static_cast<int32_t>(static_cast<uint32_t>(left) << (right & 31))); return;
        case 10: bas_push_int(static_cast<int32_t>(static_cast<uint32_t>(left) >> (right & 31))); return;
        case 11: bas_push_int(left >> (right & 31)); return;
        }
    }
    if (op >= 18) {
        const int32_t right = PopIntOperand();
        const int32_t left = PopIntOperand();
        bas_push_int(op == 18 ? (left & right) : op == 19 ? (left | right) : (left ^ right));
        return;
    }
    if (op == 5) {
        // Division: zero is refused before the operands' kinds are looked at.
        const double divisor = rightTag == stk::kInt ? bas_top_item<StackInt>()->value : bas_top_item<StackFloat>()->value;
        if (divisor == 0.0) bas_error(55);
        double left, right;
        PopTwoFloats(left, right);
        bas_push_float(left / right);
        return;
    }
    const int32_t leftTag = *reinterpret_cast<const int32_t*>(gBas.stackPointer + (rightTag == stk::kInt ? sizeof(StackInt) : sizeof(StackFloat)));
    if (rightTag == stk::kInt && leftTag == stk::kInt) {
        const int32_t right = bas_pop_int();
        const int32_t left = bas_pop_int();
        switch (op) {
        case 1: bas_push_int(static_cast<int32_t>(static_cast<uint32_t>(left) + static_cast<uint32_t>(right))); return;
        case 2: bas_push_int(static_cast<int32_t>(static_cast<uint32_t>(left) - static_cast<uint32_t>(right))); return;
        case 3: {
            if (left >= 0 && left <= 32767 && right >= 0 && right <= 32767) {
                bas_push_int(left * right);
                return;
            }
            const double product = static_cast<double>(left) * static_cast<double>(right);
            if (std::fabs(product) > 2147483647.0) bas_error(58);
            bas_push_int(static_cast<int32_t>(product));
            return;
        }
        case 8: {
            const double power = std::pow(static_cast<double>(left), static_cast<double>(right));
            if (power <= 2147483647.0 && power >= -2147483648.0) bas_push_int(static_cast<int32_t>(power));
            else bas_push_float(power);
            return;
        }
        default: {
            bool result = false;
            switch (op) {
            case 12: result = left == right; break;
            case 13: result = left != right; break;
            case 14: result = left > right; break;
            case 15: result = left < right; break;
            case 16: result = left >= right; break;
            case 17: result = left <= right; break;
            default: bas_internal_error("evaluate");
            }
            bas_push_int(result ? -1 : 0);
            return;
        }
        }
    }
    double left, right;
    PopTwoFloats(left, right);
    switch (op) {
    case 1: bas_push_float(left + right); return;
    case 2: bas_push_float(left - right); return;
    case 3: bas_push_float(left * right); return;
    case 8: bas_push_float(std::pow(left, right)); return;
    case 12: bas_push_int(left == right ? -1 : 0); return;
    case 13: bas_push_int(left != right ? -1 : 0); return;
    case 14: bas_push_int(left > right ? -1 : 0); return;
    case 15: bas_push_int(left < right ? -1 : 0); return;
    case 16: bas_push_int(left >= right ? -1 : 0); return;
    case 17: bas_push_int(left <= right ? -1 : 0); return;
    default: bas_internal_error("evaluate");
    }
}

int32_t TagUnder(size_t topSize) { return *reinterpret_cast<const int32_t*>(gBas.stackPointer + topSize); }

// Carries out operator word w on the two items on top of the stack.
void Apply(uint32_t word)
{
    const int op = static_cast<int>(word & 0xFF);
    const int32_t rightTag = bas_top_tag();
    if (rightTag == stk::kInt && (op == 1 || op == 2 || (op >= 12 && op <= 17))) {
        // Integer with integer: the loop counters and comparisons of every program.
        auto* right = reinterpret_cast<StackInt*>(gBas.stackPointer);
        auto* left = reinterpret_cast<StackInt*>(gBas.stackPointer + sizeof(StackInt));
        if (left->tag == stk::kInt) {
            const int32_t a = left->value;
            const int32_t b = right->value;
            int32_t result;
            switch (op) {
            case 1: result = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); break;
            case 2: result = static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); break;
            case 12: result = a == b ? -1 : 0; break;
            case 13: result = a != b ? -1 : 0; break;
            case 14: result = a > b ? -1 : 0; break;
            case 15: result = a < b ? -1 : 0; break;
            case 16: result = a >= b ? -1 : 0; break;
            default: result = a <= b ? -1 : 0; break;
            }
            gBas.stackPointer += sizeof(StackInt);
            left->value = result;
            return;
        }
    }
    if (IsNumberTag(rightTag)) {
        if (op == 4) bas_error(70);
        if (bas_is_array_tag(TagUnder(rightTag == stk::kInt ? sizeof(StackInt) : sizeof(StackFloat)))) {
            bas_array_binary(op);
            return;
        }
        ApplyNumeric(op);
        return;
    }
    if (IsStringTag(rightTag)) {
        if (op == 1 && bas_is_array_tag(TagUnder(sizeof(StackString)))) {
            bas_array_binary(op);
            return;
        }
        if (op == 1) {
            Concatenate();
            return;
        }
        if (op >= 12 && op <= 17) {
            CompareStrings(op);
            return;
        }
        if (op == 4) bas_error(70);
        NumberWanted();
    }
    if (bas_is_array_tag(rightTag)) {
        bas_array_binary(op);
        return;
    }
    bas_internal_error("evaluate");
}

// --- factors ---------------------------------------------------------------------------------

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

void PushWordAt(int64_t offset)
{
    bas_check_read(offset, 4);
    bas_push_int(bas_get32(gBas.workspaceBase + offset));
}

int32_t FactorAsOffset()
{
    bas_eval_factor();
    return bas_pop_number_as_int();
}

void FactorArrayElement()
{
    auto* record = bas_record_operand(gBas.token);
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

void FactorUnresolved()
{
    BYTE* marker = gBas.token;
    const char* name = bas_source_operand(marker, static_cast<uint32_t>(bas_get32(marker + 1)));
    const int length = bas_name_length(name);
    BasVariable* record = bas_find_variable(name, length);
    const bool array = name[length - 1] == '(' || name[length - 1] == '[';
    const std::string shown = bas_name_for_message(name, length);
    if (!record) bas_error(array ? 14 : 13, shown.c_str());
    bas_rewrite_reference(marker, record, shown);
    factorTable[*marker]();
}

void FactorInt0() { bas_push_int(0), gBas.token += 1; }
void FactorInt1() { bas_push_int(1), gBas.token += 1; }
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
    if (!IsNumberTag(bas_top_tag())) bas_error(63);
}

void FactorUnaryMinus()
{
    ++gBas.token;
    bas_eval_factor();
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) {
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
    bas_push_string(bas_workspace_string_length(static_cast<DWORD>(offset)),
                    reinterpret_cast<char*>(gBas.workspaceBase + offset));
}

void FactorSubCall() { bas_error(84); }

void FactorExtended()
{
    const BasFactorHandler handler = extFunctionTable[gBas.token[1]];
    if (!handler) bas_error(5);
    handler();
}

}  // namespace

void bas_install_factors()
{
    for (auto& h : factorTable) h = &FactorSyntax;
    for (int c : std::initializer_list<int>{0x0E, 0x0F, 0x19, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, '_', '`', 0x7F, 0xA9, 0xAA, 0xBA, 0xE0, 0xE1,
                  0xE2, 0xE3, 0xE5, 0xF7, 0xF8, 0xFD})
        factorTable[static_cast<size_t>(c)] = &FactorInternal;
    for (int c = '0'; c <= '9'; ++c) factorTable[static_cast<size_t>(c)] = &FactorInternal;
    for (int c = 'A'; c <= 'Z'; ++c) factorTable[static_cast<size_t>(c)] = &FactorInternal;
    for (int c = 'a'; c <= 'z'; ++c) factorTable[static_cast<size_t>(c)] = &FactorInternal;
    for (int c = 0xED; c <= 0xF5; ++c) factorTable[static_cast<size_t>(c)] = &FactorInternal;
    factorTable[tok::kVarUnresolved] = &FactorUnresolved;
    factorTable[tok::kStaticVar] = &FactorStatic;
    factorTable[tok::kIntVar] = &FactorIntVar;
    factorTable[tok::kFloatVar] = &FactorFloatVar;
    factorTable[tok::kStringVar] = &FactorStringVar;
    factorTable[tok::kWholeArray] = &FactorWholeArray;
    factorTable[tok::kArrayElement] = &FactorArrayElement;
    factorTable[tok::kArrayElement2] = &FactorArrayElement;
    factorTable[tok::kIntVarIndirect] = &FactorVarIndirect;
    factorTable[tok::kFloatVarIndirect] = &FactorVarIndirect;
    factorTable[tok::kStaticIndirect] = &FactorStaticIndirect;
    factorTable[tok::kGosubName] = &FactorSubCall;
    factorTable[tok::kInt0] = &FactorInt0;
    factorTable[tok::kInt1] = &FactorInt1;
    factorTable[tok::kIntSmall] = &FactorIntSmall;
    factorTable[tok::kInt32] = &FactorInt32;
    factorTable[tok::kFloat0] = &FactorFloat0;
    factorTable[tok::kFloat1] = &FactorFloat1;
    factorTable[tok::kFloat] = &FactorFloat;
    factorTable[tok::kString] = &FactorString;
    factorTable[tok::kStringQuotes] = &FactorStringQuotes;
    factorTable['('] = &FactorParenthesis;
    factorTable['+'] = &FactorUnaryPlus;
    factorTable['-'] = &FactorUnaryMinus;
    factorTable['!'] = &FactorWordIndirect;
    factorTable['$'] = &FactorStringIndirect;
    factorTable['|'] = &FactorDoubleIndirect;
    factorTable[tok::kNot] = &FactorNot;
    factorTable[tok::kExtended] = &FactorExtended;
    bas_install_functions();
}

int32_t bas_float_to_int(double value)
{
    if (!(value > -9.2e18 && value < 9.2e18)) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value))));
}

void bas_eval_factor()
{
    const uint32_t saved = *ops.top;
    *ops.top = 0;
    factorTable[*gBas.token]();
    if (*ops.top != 0) bas_error(81);
    *ops.top = saved;
}

void bas_eval_expr()
{
    factorTable[*gBas.token]();
    uint32_t current = kOperators[*gBas.token];
    if (current == 0) return;
    ++gBas.token;
    factorTable[*gBas.token]();
    uint32_t next = kOperators[*gBas.token];
    if (next == 0) {
        Apply(current);
        return;
    }
    PushOp(0);
    for (;;) {
        if ((next & 0xFF00) > (current & 0xFF00)) {
            PushOp(current);
        } else if ((next & 0xFF00) == kComparisonLevel) {
            while ((current & 0xFF00) > kComparisonLevel) {
                Apply(current);
                current = PopOp();
            }
            if ((current & 0xFF00) == kComparisonLevel) break;
            PushOp(current);
        } else {
            do {
                Apply(current);
                current = PopOp();
            } while (current != 0 && (current & 0xFF00) >= (next & 0xFF00));
            PushOp(current);
        }
        current = next;
        ++gBas.token;
        factorTable[*gBas.token]();
        next = kOperators[*gBas.token];
        if (next == 0) break;
    }
    while (current != 0) {
        Apply(current);
        current = PopOp();
    }
}

int32_t bas_pop_number_as_int()
{
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) return bas_pop_int();
    if (tag == stk::kFloat) return bas_float_to_int(bas_pop_float());
    bas_error(63);
}

double bas_pop_number_as_float()
{
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) return bas_pop_int();
    if (tag == stk::kFloat) return bas_pop_float();
    bas_error(63);
}

int32_t bas_eval_int_arg()
{
    bas_eval_expr();
    return bas_pop_number_as_int();
}

int32_t bas_eval_int_factor()
{
    factorTable[*gBas.token]();
    return bas_pop_number_as_int();
}

bool bas_eval_condition()
{
    bas_eval_expr();
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) return bas_pop_int() != 0;
    if (tag == stk::kFloat) return bas_float_to_int(bas_pop_float()) != 0;
    bas_error(63);
}

void bas_opstack_init()
{
    ops.base = bas_push_operator_area();
    ops.top = ops.base;
    ops.limit = ops.base + kOperatorEntries;
    *ops.top = 0;
}

void bas_set_factor_handler(BYTE token, BasFactorHandler handler) { factorTable[token] = handler; }
void bas_set_ext_function(BYTE code, BasFactorHandler handler) { extFunctionTable[code] = handler; }

void bas_check_read(int64_t offset, int64_t size)
{
    if (offset < 0 || offset + size > static_cast<int64_t>(gBas.workspaceSize)) bas_error(32);
}

// Writes reach only the byte blocks of DIM: the program area lies below them, and the rest of
// the heap and the stack hold the interpreter's own records.
void bas_check_write(int64_t offset, int64_t size)
{
    if (!bas_byte_block_holds(offset, size)) bas_error(32);
}

void BasicEval_ResetGlobals()
{
    ResetEval();
}
