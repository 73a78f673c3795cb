// Binary operators on two numbers, with the results of the general operators, for the
// evaluator's fast paths; every case that raises an error is left to the general operators.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"

// A number as the fast paths hold it in registers: an integer or a float, as isFloat says. Left
// uninitialised when declared, as the evaluator keeps arrays of them.
struct BasNum {
    bool isFloat;
    union {
        int32_t i;
        double f;
    };

    static BasNum Int(int32_t v)
    {
        BasNum n;
        n.isFloat = false;
        n.i = v;
        return n;
    }
    static BasNum Float(double v)
    {
        BasNum n;
        n.isFloat = true;
        n.f = v;
        return n;
    }
    double AsFloat() const { return isFloat ? f : static_cast<double>(i); }
};

namespace basnum {

// The numeric constant at t, read as every evaluator reads it: its length in bytes, with its
// value in `value`; 0 when t holds no numeric constant.
[[gnu::always_inline]] inline int ReadConstant(const BYTE* t, BasNum& value)
{
    switch (*t) {
    case tok::kInt0: value = BasNum::Int(0); return 1;
    case tok::kInt1: value = BasNum::Int(1); return 1;
    case tok::kIntSmall: value = BasNum::Int(t[1] + 1); return 2;
    case tok::kInt32: value = BasNum::Int(bas_get32(t + 1)); return 5;
    case tok::kFloat0: value = BasNum::Float(0.0); return 1;
    case tok::kFloat1: value = BasNum::Float(1.0); return 1;
    case tok::kFloat: {
        double v;
        std::memcpy(&v, t + 1, 8);
        value = BasNum::Float(v);
        return 9;
    }
    default: return 0;
    }
}

inline int32_t Truth(bool b) { return b ? -1 : 0; }
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// The comparison operators 12 to 17 (=, <>, >, <, >=, <=) on two integers or two floats.
template <typename T>
[[gnu::always_inline]] inline bool Compare(int op, T a, T b)
{
    switch (op) {
    case 12: return a == b;
    case 13: return a != b;
    case 14: return a > b;
    case 15: return a < b;
    case 16: return a >= b;
    default: return a <= b;
    }
}

// Operators whose operands are integers, floats truncated first: MOD, the shifts, AND, OR, XOR.
inline bool TakesIntegers(int op) { return op == 7 || (op >= 9 && op <= 11) || op >= 18; }

[[gnu::always_inline]] inline bool IntOp(int op, int32_t a, int32_t b, BasNum& r)
{
    switch (op) {
    case 1: r = BasNum::Int(Wrap(int64_t{a} + b)); return true;
    case 2: r = BasNum::Int(Wrap(int64_t{a} - b)); return true;
    case 3: {
        // Outside the 32-bit range (its lowest value included) the general operator raises 58.
        const int64_t product = int64_t{a} * b;
        if (product > INT32_MAX || product < -INT32_MAX) return false;
        r = BasNum::Int(static_cast<int32_t>(product));
        return true;
    }
    case 5:
        if (b == 0) return false;  // division by zero: the general operator reports it
        r = BasNum::Float(static_cast<double>(a) / static_cast<double>(b));
        return true;
    case 7:
        if (b == 0) return false;
        r = BasNum::Int(b == -1 ? 0 : a % b);
        return true;
    case 8: {
        const double power = std::pow(static_cast<double>(a), static_cast<double>(b));
        r = power <= 2147483647.0 && power >= -2147483648.0 ? BasNum::Int(static_cast<int32_t>(power)) : BasNum::Float(power);
        return true;
    }
    case 9: r = BasNum::Int(static_cast<int32_t>(static_cast<uint32_t>(a) << (b & 31))); return true;
    case 10: r = BasNum::Int(static_cast<int32_t>(static_cast<uint32_t>(a) >> (b & 31))); return true;
    case 11: r = BasNum::Int(a >> (b & 31)); return true;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: r = BasNum::Int(Truth(Compare(op, a, b))); return true;
    case 18: r = BasNum::Int(a & b); return true;
    case 19: r = BasNum::Int(a | b); return true;
    case 20: r = BasNum::Int(a ^ b); return true;
    default: return false;
    }
}

[[gnu::always_inline]] inline bool FloatOp(int op, double a, double b, BasNum& r)
{
    switch (op) {
    case 1: r = BasNum::Float(a + b); return true;
    case 2: r = BasNum::Float(a - b); return true;
    case 3: r = BasNum::Float(a * b); return true;
    case 5:
        if (b == 0.0) return false;
        r = BasNum::Float(a / b);
        return true;
    case 8: r = BasNum::Float(std::pow(a, b)); return true;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: r = BasNum::Int(Truth(Compare(op, a, b))); return true;
    default: return false;
    }
}

}  // namespace basnum

// Operator number op on two numbers: false when the general operator is needed (an operator
// that takes no numbers, or an error such as division by zero or a product out of range).
[[gnu::always_inline]] inline bool bas_num_op(int op, const BasNum& a, const BasNum& b, BasNum& result)
{
    if (!a.isFloat && !b.isFloat) return basnum::IntOp(op, a.i, b.i, result);
    if (basnum::TakesIntegers(op)) {
        const int32_t right = b.isFloat ? bas_float_to_int(b.f) : b.i;
        const int32_t left = a.isFloat ? bas_float_to_int(a.f) : a.i;
        return basnum::IntOp(op, left, right, result);
    }
    return basnum::FloatOp(op, a.AsFloat(), b.AsFloat(), result);
}

// A number item on the value stack.
inline void bas_push_num(const BasNum& n)
{
    if (n.isFloat) bas_push_float(n.f);
    else bas_push_int(n.i);
}

// Operator number op on the two top items when both are numbers and no error arises; the
// new stack pointer, or nullptr to hand the operator to the general routine, which then finds
// the operands untouched.
[[gnu::always_inline]] inline BYTE* bas_numeric_op_fast(BYTE* sp, int op)
{
    BasNum right;
    size_t rightSize;
    const int32_t rightTag = reinterpret_cast<const StackInt*>(sp)->tag;
    if (rightTag == stk::kInt) right = BasNum::Int(reinterpret_cast<const StackInt*>(sp)->value), rightSize = sizeof(StackInt);
    else if (rightTag == stk::kFloat) right = BasNum::Float(reinterpret_cast<const StackFloat*>(sp)->value), rightSize = sizeof(StackFloat);
    else return nullptr;
    BYTE* leftAt = sp + rightSize;
    BasNum left;
    size_t leftSize;
    const int32_t leftTag = reinterpret_cast<const StackInt*>(leftAt)->tag;
    if (leftTag == stk::kInt) left = BasNum::Int(reinterpret_cast<const StackInt*>(leftAt)->value), leftSize = sizeof(StackInt);
    else if (leftTag == stk::kFloat) left = BasNum::Float(reinterpret_cast<const StackFloat*>(leftAt)->value), leftSize = sizeof(StackFloat);
    else return nullptr;
    BasNum result;
    if (!bas_num_op(op, left, right, result)) return nullptr;
    BYTE* end = leftAt + leftSize;
    if (result.isFloat) {
        auto* item = reinterpret_cast<StackFloat*>(end - sizeof(StackFloat));
        item->tag = stk::kFloat;
        item->value = result.f;
        return end - sizeof(StackFloat);
    }
    auto* item = reinterpret_cast<StackInt*>(end - sizeof(StackInt));
    item->tag = stk::kInt;
    item->value = result.i;
    return end - sizeof(StackInt);
}
