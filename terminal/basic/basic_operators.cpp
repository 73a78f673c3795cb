// The binary operators of expressions on the two top stack items: numbers, strings and, through
// the array operators, whole arrays, with every type error and arithmetic error they raise.
#include "terminal/basic/basic_operators.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "terminal/basic/basic_array_ops.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"

namespace {

// Applies one binary operator to the two top stack items and pushes the result in their place. The
// tag of the right operand, which lies on top, picks the route: numbers, strings or arrays; the
// left operand's tag is read beneath it without popping. Numeric work tries integer arithmetic
// first and falls back to doubles when either side is a float. Operand order matters throughout,
// since the right item has to be popped before the left one can be reached. Type errors are chosen
// from whatever item is on top at that moment.
bool IsNumberTag(int32_t tag) { return tag == stk::kInt || tag == stk::kFloat; }
bool IsStringTag(int32_t tag) { return tag == stk::kString || tag == stk::kStringTemp; }

// Picks the error from the top item, so the offending operand must be on top when this is called:
// 63 for a string, 80 for tags 1 to 11. Any other tag is an internal error.
[[noreturn]] void NumberWanted()
{
    const int32_t tag = bas_top_tag();
    if (IsStringTag(tag)) bas_error(63);
    if (tag >= 1 && tag <= 11) bas_error(80);
    bas_internal_error("evaluate");
}
// The counterpart for string operators: a number on top raises 64. Callers pop the right string
// first, so the item judged here is the left operand.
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
    // The right tag isn't checked because the callers get here only with a number on top. The left
    // one is checked after this pop, when it has become the top item.
    right = bas_top_tag() == stk::kInt ? bas_pop_int() : bas_pop_float();
    const int32_t tag = bas_top_tag();
    if (!IsNumberTag(tag)) NumberWanted();
    left = tag == stk::kInt ? bas_pop_int() : bas_pop_float();
}

// Takes an integer as it is and sends a float through bas_float_to_int. Called twice in a row it
// yields the right operand first, then the left.
int32_t PopIntOperand()
{
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) return bas_pop_int();
    if (tag == stk::kFloat) return ToInt(bas_pop_float());
    NumberWanted();
}

// Compares bytes over the shorter length and lets the length decide a tie, so "AB" sorts before
// "ABC". Both texts must stay allocated until the comparison is done; temporaries are freed only
// after it.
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

// Reuses the left string's memory when it is a temporary, and otherwise builds the result in a new
// block so that the left operand's own text stays unchanged. The result is pushed as a temporary.
void Concatenate()
{
    bool rightTemp = false;
    const BasString right = bas_pop_string(&rightTemp);
    if (!IsStringTag(bas_top_tag())) StringWanted();
    // With nothing to append, the left item is still on the stack and already is the result.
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

// Integer operators come first, then division, then arithmetic and comparison split by operand
// type. basnum::IntOp and basnum::FloatOp compute the same results for the evaluator's fast paths,
// so a change to a result here has to be made there as well.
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
            // A remainder by -1 is 0 for every left value; computing it for -2147483648 would
            // overflow in the division.
            bas_push_int(right == -1 ? 0 : left % right);
            return;
        // Shift counts use their low five bits only: 33 shifts by 1, and 32 leaves the value
        // unchanged.
        case 9: bas_push_int(static_cast<int32_t>(static_cast<uint32_t>(left) << (right & 31))); return;
        // The unsigned shift brings in zeros: -1 shifted right by 28 gives 15, while operator 11
        // keeps the sign and gives -1.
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
        // The quotient is a float even for two integers: 6 / 3 pushes 2.0.
        bas_push_float(left / right);
        return;
    }
    // The size of the top item depends on its tag, so the left tag lies at a varying offset. A
    // string or other item found there fails the integer test and is refused in PopTwoFloats.
    const int32_t leftTag = *reinterpret_cast<const int32_t*>(gBas.stackPointer + (rightTag == stk::kInt ? sizeof(StackInt) : sizeof(StackFloat)));
    if (rightTag == stk::kInt && leftTag == stk::kInt) {
        const int32_t right = bas_pop_int();
        const int32_t left = bas_pop_int();
        switch (op) {
        // Unsigned addition wraps instead of overflowing: 2147483647 + 1 gives -2147483648.
        case 1: bas_push_int(static_cast<int32_t>(static_cast<uint32_t>(left) + static_cast<uint32_t>(right))); return;
        case 2: bas_push_int(static_cast<int32_t>(static_cast<uint32_t>(left) - static_cast<uint32_t>(right))); return;
        case 3: {
            // 32767 * 32767 is 1073676289, which fits, so small factors need no range check.
            if (left >= 0 && left <= 32767 && right >= 0 && right <= 32767) {
                bas_push_int(left * right);
                return;
            }
            const double product = static_cast<double>(left) * static_cast<double>(right);
            // The test is symmetric, so a product of exactly -2147483648, as from -65536 * 32768,
            // raises 58 too.
            if (std::fabs(product) > 2147483647.0) bas_error(58);
            bas_push_int(static_cast<int32_t>(product));
            return;
        }
        case 8: {
            const double power = std::pow(static_cast<double>(left), static_cast<double>(right));
            // 2 ^ 10 comes back as the integer 1024, but 2 ^ 31 is one past the range and is
            // pushed as a float.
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
            // True is -1, with all bits set, so the bitwise AND, OR and XOR also combine
            // comparison results.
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

// topSize must be the size of the item now on top, or the word read is not a tag.
int32_t TagUnder(size_t topSize) { return *reinterpret_cast<const int32_t*>(gBas.stackPointer + topSize); }

}  // namespace

// Uses only the operator number; the priority bits in the word are ignored. An array under a
// number goes to the array operators, but under a string only for operator 1. Operator 4 raises 70
// when the right operand is a number or string.
void bas_apply_operator(uint32_t word)
{
    const int op = static_cast<int>(word & 0xFF);
    const int32_t rightTag = bas_top_tag();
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
        // The string is still on top, so this raises 63.
        NumberWanted();
    }
    if (bas_is_array_tag(rightTag)) {
        bas_array_binary(op);
        return;
    }
    bas_internal_error("evaluate");
}
