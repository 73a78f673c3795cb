// Expression evaluation: the operator table and the precedence loop with its operator stack in
// the run's operator area.
#include "terminal/basic/basic_eval.h"

#include <array>
#include <cstring>

#include "terminal/basic/basic_byte_blocks.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_factor_table.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_eval_number.h"
#include "terminal/basic/basic_numeric_ops.h"
#include "terminal/basic/basic_operator_stack.h"
#include "terminal/basic/basic_operators.h"
#include "terminal/basic/basic_resets.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_variables.h"

BasOperatorStack gBasOps;

namespace {

void ResetEval() { gBasOps = BasOperatorStack{}; }

// The loop keeps the token pointer and the value stack pointer in registers; they go back to
// the global record before any call that may read or move them (a factor handler, a general
// operator, an error) and are read again after it.
struct Registers {
    BYTE* token;
    BYTE* sp;
};

[[gnu::always_inline]] inline Registers Load() { return Registers{gBas.token, gBas.stackPointer}; }
[[gnu::always_inline]] inline void Store(Registers r)
{
    gBas.token = r.token;
    gBas.stackPointer = r.sp;
}

[[noreturn, gnu::noinline, gnu::cold]] void RaiseAt(BYTE* token, BYTE* sp, int number)
{
    Store(Registers{token, sp});
    bas_error(number);
}

[[gnu::always_inline]] inline void PushOp(Registers r, uint32_t word)
{
    if (gBasOps.top + 1 >= gBasOps.limit) RaiseAt(r.token, r.sp, 93);
    *++gBasOps.top = word;
}
[[gnu::always_inline]] inline uint32_t PopOp() { return *gBasOps.top--; }

[[gnu::always_inline]] inline void PushInt(Registers& r, int32_t value)
{
    r.sp -= sizeof(StackInt);
    auto* item = reinterpret_cast<StackInt*>(r.sp);
    item->tag = stk::kInt;
    item->value = value;
}
[[gnu::always_inline]] inline void PushFloat(Registers& r, double value)
{
    r.sp -= sizeof(StackFloat);
    auto* item = reinterpret_cast<StackFloat*>(r.sp);
    item->tag = stk::kFloat;
    item->value = value;
}

[[gnu::always_inline]] inline void PushConstant(Registers& r)
{
    BasNum constant;
    r.token += basnum::ReadConstant(r.token, constant);
    if (constant.isFloat)
        PushFloat(r, constant.f);
    else
        PushInt(r, constant.i);
}

// One factor. Variables and constants, the factors of nearly every expression, are read here;
// every other first byte goes to its handler in the factor table.
[[gnu::always_inline]] inline void Factor(Registers& r)
{
    const BYTE* t = r.token;
    switch (*t) {
    case tok::kStaticVar:
        PushInt(r, gBasStatic[t[1]]);
        r.token += 2;
        return;
    case tok::kIntVar: {
        int32_t v;
        std::memcpy(&v, bas_variable_operand(t, 4), 4);
        PushInt(r, v);
        r.token += 5;
        return;
    }
    case tok::kFloatVar: {
        double v;
        std::memcpy(&v, bas_variable_operand(t, 8), 8);
        PushFloat(r, v);
        r.token += 5;
        return;
    }
    case '(':
        r.token += 1;
        Store(r);
        bas_eval_expr();
        r = Load();
        if (*r.token != ')') RaiseAt(r.token, r.sp, 41);
        r.token += 1;
        return;
    // One case each: the constant's reader then knows which it reads and makes no second switch.
    case tok::kInt0: return PushConstant(r);
    case tok::kInt1: return PushConstant(r);
    case tok::kIntSmall: return PushConstant(r);
    case tok::kInt32: return PushConstant(r);
    case tok::kFloat0: return PushConstant(r);
    case tok::kFloat1: return PushConstant(r);
    case tok::kFloat: return PushConstant(r);
    default:
        Store(r);
        gBasFactorTable[*t]();
        r = Load();
        return;
    }
}

// Carries out operator word w on the two items on top of the stack.
[[gnu::always_inline]] inline void Apply(Registers& r, uint32_t word)
{
    if (BYTE* sp = bas_numeric_op_fast(r.sp, static_cast<int>(word & 0xFF))) {
        r.sp = sp;
        return;
    }
    Store(r);
    bas_apply_operator(word);
    r = Load();
}

}  // namespace

void bas_eval_factor()
{
    const uint32_t saved = *gBasOps.top;
    *gBasOps.top = 0;
    gBasFactorTable[*gBas.token]();
    if (*gBasOps.top != 0) bas_error(81);
    *gBasOps.top = saved;
}

namespace {

// The precedence loop from the second operator on: `current` waits for its right operand, which
// is on the stack, and `next` is the operator at the token pointer.
[[gnu::noinline]] void EvalOperators(uint32_t current, uint32_t next)
{
    Registers r = Load();
    PushOp(r, 0);
    for (;;) {
        if ((next & 0xFF00) > (current & 0xFF00)) {
            PushOp(r, current);
        } else if ((next & 0xFF00) == kBasComparisonLevel) {
            while ((current & 0xFF00) > kBasComparisonLevel) {
                Apply(r, current);
                current = PopOp();
            }
            if ((current & 0xFF00) == kBasComparisonLevel) break;
            PushOp(r, current);
        } else {
            do {
                Apply(r, current);
                current = PopOp();
            } while (current != 0 && (current & 0xFF00) >= (next & 0xFF00));
            PushOp(r, current);
        }
        current = next;
        ++r.token;
        Factor(r);
        next = kBasOperators[*r.token];
        if (next == 0) break;
    }
    while (current != 0) {
        Apply(r, current);
        current = PopOp();
    }
    Store(r);
}

}  // namespace

void bas_eval_expr()
{
    BYTE* token = gBas.token;
    BasNum number;
    if (bas_eval_number_fast(token, number)) {
        gBas.token = token;
        bas_push_num(number);
        return;
    }
    // A factor alone, or two factors and their operator, are most other expressions.
    Registers r = Load();
    Factor(r);
    const uint32_t current = kBasOperators[*r.token];
    if (current == 0) {
        Store(r);
        return;
    }
    ++r.token;
    Factor(r);
    const uint32_t next = kBasOperators[*r.token];
    if (next == 0) {
        Apply(r, current);
        Store(r);
        return;
    }
    Store(r);
    EvalOperators(current, next);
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
    BYTE* token = gBas.token;
    BasNum number;
    if (bas_eval_number_fast(token, number)) {
        gBas.token = token;
        return number.isFloat ? bas_float_to_int(number.f) : number.i;
    }
    bas_eval_expr();
    return bas_pop_number_as_int();
}

int32_t bas_eval_int_factor()
{
    gBasFactorTable[*gBas.token]();
    return bas_pop_number_as_int();
}

bool bas_eval_condition_general()
{
    bas_eval_expr();
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) return bas_pop_int() != 0;
    if (tag == stk::kFloat) return bas_float_to_int(bas_pop_float()) != 0;
    bas_error(63);
}

void bas_opstack_init()
{
    gBasOps.base = bas_push_operator_area();
    gBasOps.top = gBasOps.base;
    gBasOps.limit = gBasOps.base + kOperatorEntries;
    *gBasOps.top = 0;
}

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
    bas_expr_cache_reset();
}
