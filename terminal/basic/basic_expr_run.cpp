// Running a compiled numeric expression. Each operation gives the result the general operators
// give; where one of them would raise an error (division by zero, a product or power out of the
// integer range, an index outside its array) the run gives up and the general evaluator, which
// reads only what this read, takes the expression from its start and raises it.
#include <cmath>
#include <cstring>

#include "terminal/basic/basic_expr_code.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_variables.h"

namespace bexpr {
namespace {

// Executes a chain of Op records over a small stack of slots that carry no type tag: the op codes
// alone decide whether a slot is read as an int, a double or an address. Control starts at the
// first op and moves forward one op at a time until a return op fills the result, a store op
// writes a variable or an element, or an op gives up with false. Element ops turn indexes on the
// stack into an address, then load from it or leave it for a later store. A store is the last op
// run, so a run that gives up has changed no variable.
union Value {
    int32_t i;
    double f;
    BYTE* at;  // an element's address, for an assignment into it
};

// Keeps the low 32 bits, going through unsigned types so that no signed overflow occurs:
// 2147483647 + 1 comes in as 2147483648 and leaves as -2147483648.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
// True has all bits set, so the bitwise ops also serve as logical ones: ~(-1) is 0.
int32_t Truth(bool b) { return b ? -1 : 0; }

// The address of the element an index list selects, or nullptr when the array has no dimensions
// yet, another number of them, or an index out of its range. Addresses come back as values: an
// output through memory would keep a slot of Run's frame live across every operation.
[[gnu::always_inline]] inline BYTE* ElementAt(const BasVariable* record, int32_t index, int size)
{
    const BasArray* array = record->value.array;
    // size[0] counts elements: with a size of 11, indexes 0 to 10 pass and 11 does not.
    if (!array || array->dimensions != 1 || index < 0 || index >= array->size[0]) return nullptr;
    // Widened before the multiplication, since an index of 300000000 times 8 bytes no longer fits
    // 32 bits.
    return array->data + int64_t{index} * size;
}

// The same for an element indexed by a variable, whose record lies at `op->aux`.
[[gnu::always_inline]] inline BYTE* ElementOfVariable(const Op* op, int size)
{
    return ElementAt(reinterpret_cast<const BasVariable*>(bas_address_of(op->aux)), *op->ip, size);
}

// `indexes` points at the first index, the deepest on the stack, and the last index varies
// fastest. With sizes 3 and 4, indexes 2 and 1 give 2, then 2 * 4 + 1 = 9, which is byte 72 for
// 8-byte elements.
BYTE* ElementAt(const BasVariable* record, int count, const Value* indexes, int size)
{
    // Most arrays have one dimension: no products to form.
    if (count == 1) return ElementAt(record, indexes[0].i, size);
    const BasArray* array = record->value.array;
    if (!array || array->dimensions != count) return nullptr;
    int64_t element = 0;
    for (int d = 0; d < count; ++d) {
        const int32_t i = indexes[d].i;
        // Each index is held to its own dimension. With sizes 3 and 4, indexes 0 and 5 would
        // otherwise land on element 5, which belongs to indexes 1 and 1.
        if (i < 0 || i >= array->size[d]) return nullptr;
        element = element * array->size[d] + i;
    }
    return array->data + element * size;
}

}  // namespace

// True means the ops ran to their end; `result` is set only by the two return ops and stays as it
// was after a store or a false. The sequence must end in a return or store op, because nothing
// else stops the run.
bool Run(const Op* op, BasNum& result)
{
    // Each operation jumps straight to the next one's code: one indirect jump per operation
    // where a switch in a loop takes a bounds check and two jumps.
#define QV_BEXPR_LABEL(name) &&do_##name,
    // Holds one label address per name, in the order of QV_BEXPR_CODES, and is indexed by
    // op->code, so the code values must follow that same order.
    static const void* const kDispatch[] = {QV_BEXPR_CODES(QV_BEXPR_LABEL)};
#undef QV_BEXPR_LABEL
// Moves `op` on before jumping, so an operation must be done with its operands by then.
#define QV_BEXPR_NEXT goto* kDispatch[(++op)->code]
    Value stack[kMaxValues];
    // `top` points at the newest value, so a push is ++top and an empty stack lies one below the
    // first slot.
    Value* top = stack - 1;
    goto* kDispatch[op->code];
    do_kHeader: QV_BEXPR_NEXT;
    do_kLoadInt: (++top)->i = *op->ip; QV_BEXPR_NEXT;
    do_kLoadFloat: (++top)->f = *op->fp; QV_BEXPR_NEXT;
    do_kConstInt: (++top)->i = op->ci; QV_BEXPR_NEXT;
    do_kConstFloat: (++top)->f = op->cf; QV_BEXPR_NEXT;
    do_kIntToFloat: {
        // `count` is the depth below the top: 0 converts the newest value, 1 the one beneath it.
        // For 2 + 0.5 the 2 is already covered by 0.5 when it has to become a double.
        Value& v = top[-static_cast<int>(op->count)];
        v.f = static_cast<double>(v.i);
        QV_BEXPR_NEXT;
    }
    do_kFloatToInt: {
        Value& v = top[-static_cast<int>(op->count)];
        v.i = bas_float_to_int(v.f);
        QV_BEXPR_NEXT;
    }
    // After --top the left operand is on top and the right one is still intact in top[1]; the
    // other two-operand ops rely on this too.
    do_kIntAdd: --top, top->i = Wrap(int64_t{top->i} + top[1].i); QV_BEXPR_NEXT;
    do_kIntSub: --top, top->i = Wrap(int64_t{top->i} - top[1].i); QV_BEXPR_NEXT;
    do_kIntMul: {
        const int64_t product = int64_t{top[-1].i} * top->i;
        // The range is symmetric: 65536 * 32768 = 2147483648 gives up, and so does a product of
        // -2147483648, although it would fit.
        if (product > INT32_MAX || product < -INT32_MAX) return false;
        --top, top->i = static_cast<int32_t>(product);
        QV_BEXPR_NEXT;
    }
    do_kIntMod: {
        const int32_t divisor = top->i;
        if (divisor == 0) return false;
        // A remainder by -1 is 0 by definition; dividing -2147483648 by -1 would overflow, so the
        // division is skipped. Otherwise the sign follows the left operand: -7 and 3 give -1.
        --top, top->i = divisor == -1 ? 0 : top->i % divisor;
        QV_BEXPR_NEXT;
    }
    do_kIntPow: {
        const double power = std::pow(static_cast<double>(top[-1].i), static_cast<double>(top->i));
        // Unlike the product, -2147483648 is accepted here: -2 to the power 31 passes, 2 to the
        // power 31 does not. A fraction is cut toward zero below, so 2 to the power -1 gives 0.
        if (!(power <= 2147483647.0 && power >= -2147483648.0)) return false;  // a float result
        --top, top->i = static_cast<int32_t>(power);
        QV_BEXPR_NEXT;
    }
    // Only the low five bits of the count are used, so a shift by 33 moves by 1; C++ leaves shifts
    // of 32 or more undefined.
    do_kIntShiftLeft: --top, top->i = static_cast<int32_t>(static_cast<uint32_t>(top->i) << (top[1].i & 31)); QV_BEXPR_NEXT;
    // Fills with zeros: -8 shifted by 1 gives 2147483644, where kIntShiftRight keeps the sign and
    // gives -4.
    do_kIntShiftRightLogical: --top, top->i = static_cast<int32_t>(static_cast<uint32_t>(top->i) >> (top[1].i & 31)); QV_BEXPR_NEXT;
    do_kIntShiftRight: --top, top->i = top->i >> (top[1].i & 31); QV_BEXPR_NEXT;
    do_kIntAnd: --top, top->i &= top[1].i; QV_BEXPR_NEXT;
    do_kIntOr: --top, top->i |= top[1].i; QV_BEXPR_NEXT;
    do_kIntXor: --top, top->i ^= top[1].i; QV_BEXPR_NEXT;
    do_kIntEqual: --top, top->i = Truth(top->i == top[1].i); QV_BEXPR_NEXT;
    do_kIntNotEqual: --top, top->i = Truth(top->i != top[1].i); QV_BEXPR_NEXT;
    do_kIntGreater: --top, top->i = Truth(top->i > top[1].i); QV_BEXPR_NEXT;
    do_kIntLess: --top, top->i = Truth(top->i < top[1].i); QV_BEXPR_NEXT;
    do_kIntGreaterEqual: --top, top->i = Truth(top->i >= top[1].i); QV_BEXPR_NEXT;
    do_kIntLessEqual: --top, top->i = Truth(top->i <= top[1].i); QV_BEXPR_NEXT;
    do_kFloatAdd: --top, top->f += top[1].f; QV_BEXPR_NEXT;
    do_kFloatSub: --top, top->f -= top[1].f; QV_BEXPR_NEXT;
    do_kFloatMul: --top, top->f *= top[1].f; QV_BEXPR_NEXT;
    do_kFloatDiv:
        if (top->f == 0.0) return false;
        --top, top->f /= top[1].f;
        QV_BEXPR_NEXT;
    do_kFloatPow: --top, top->f = std::pow(top->f, top[1].f); QV_BEXPR_NEXT;
    // The slot held a double and now holds an int, so the op that follows must be an integer one.
    do_kFloatEqual: --top, top->i = Truth(top->f == top[1].f); QV_BEXPR_NEXT;
    do_kFloatNotEqual: --top, top->i = Truth(top->f != top[1].f); QV_BEXPR_NEXT;
    do_kFloatGreater: --top, top->i = Truth(top->f > top[1].f); QV_BEXPR_NEXT;
    do_kFloatLess: --top, top->i = Truth(top->f < top[1].f); QV_BEXPR_NEXT;
    do_kFloatGreaterEqual: --top, top->i = Truth(top->f >= top[1].f); QV_BEXPR_NEXT;
    do_kFloatLessEqual: --top, top->i = Truth(top->f <= top[1].f); QV_BEXPR_NEXT;
    // The Const forms take the right operand from the op itself and leave the stack depth
    // unchanged.
    do_kIntAddConst: top->i = Wrap(int64_t{top->i} + op->ci); QV_BEXPR_NEXT;
    do_kIntSubConst: top->i = Wrap(int64_t{top->i} - op->ci); QV_BEXPR_NEXT;
    do_kIntMulConst: {
        const int64_t product = int64_t{top->i} * op->ci;
        if (product > INT32_MAX || product < -INT32_MAX) return false;
        top->i = static_cast<int32_t>(product);
        QV_BEXPR_NEXT;
    }
    // There is no zero test as in kIntMod, so op->ci must not be 0.
    do_kIntModConst: top->i = op->ci == -1 ? 0 : top->i % op->ci; QV_BEXPR_NEXT;
    do_kIntAndConst: top->i &= op->ci; QV_BEXPR_NEXT;
    do_kIntEqualConst: top->i = Truth(top->i == op->ci); QV_BEXPR_NEXT;
    do_kIntNotEqualConst: top->i = Truth(top->i != op->ci); QV_BEXPR_NEXT;
    do_kIntGreaterConst: top->i = Truth(top->i > op->ci); QV_BEXPR_NEXT;
    do_kIntLessConst: top->i = Truth(top->i < op->ci); QV_BEXPR_NEXT;
    do_kIntGreaterEqualConst: top->i = Truth(top->i >= op->ci); QV_BEXPR_NEXT;
    do_kIntLessEqualConst: top->i = Truth(top->i <= op->ci); QV_BEXPR_NEXT;
    do_kFloatAddConst: top->f += op->cf; QV_BEXPR_NEXT;
    do_kFloatSubConst: top->f -= op->cf; QV_BEXPR_NEXT;
    do_kFloatMulConst: top->f *= op->cf; QV_BEXPR_NEXT;
    do_kFloatDivConst: top->f /= op->cf; QV_BEXPR_NEXT;
    do_kFloatEqualConst: top->i = Truth(top->f == op->cf); QV_BEXPR_NEXT;
    do_kFloatNotEqualConst: top->i = Truth(top->f != op->cf); QV_BEXPR_NEXT;
    do_kFloatGreaterConst: top->i = Truth(top->f > op->cf); QV_BEXPR_NEXT;
    do_kFloatLessConst: top->i = Truth(top->f < op->cf); QV_BEXPR_NEXT;
    do_kFloatGreaterEqualConst: top->i = Truth(top->f >= op->cf); QV_BEXPR_NEXT;
    do_kFloatLessEqualConst: top->i = Truth(top->f <= op->cf); QV_BEXPR_NEXT;
    // Negated as unsigned, so -2147483648 wraps to itself instead of overflowing.
    do_kIntNegate: top->i = static_cast<int32_t>(0u - static_cast<uint32_t>(top->i)); QV_BEXPR_NEXT;
    do_kFloatNegate: top->f = -top->f; QV_BEXPR_NEXT;
    do_kIntNot: top->i = ~top->i; QV_BEXPR_NEXT;
    do_kIntElement: {
        // Drops to the first index, whose slot then receives the element: two indexes move `top`
        // down by one.
        top -= op->count - 1;
        const BYTE* at = ElementAt(op->record, op->count, top, 4);
        if (!at) return false;
        std::memcpy(&top->i, at, 4);
        QV_BEXPR_NEXT;
    }
    do_kFloatElement: {
        top -= op->count - 1;
        const BYTE* at = ElementAt(op->record, op->count, top, 8);
        if (!at) return false;
        std::memcpy(&top->f, at, 8);
        QV_BEXPR_NEXT;
    }
    do_kIntElementOfVariable: {
        const BYTE* at = ElementOfVariable(op, 4);
        if (!at) return false;
        std::memcpy(&(++top)->i, at, 4);
        QV_BEXPR_NEXT;
    }
    do_kFloatElementOfVariable: {
        const BYTE* at = ElementOfVariable(op, 8);
        if (!at) return false;
        std::memcpy(&(++top)->f, at, 8);
        QV_BEXPR_NEXT;
    }
    do_kReturnInt: result = BasNum::Int(top->i); return true;
    do_kReturnFloat: result = BasNum::Float(top->f); return true;
    do_kIntElementAddress:
    do_kFloatElementAddress: {
        top -= op->count - 1;
        // The address replaces the first index and stays on the stack while the value to store is
        // worked out above it.
        top->at = ElementAt(op->record, op->count, top, op->code == kIntElementAddress ? 4 : 8);
        if (!top->at) return false;
        QV_BEXPR_NEXT;
    }
    do_kIntElementAddressOfVariable:
        if (!((++top)->at = ElementOfVariable(op, 4))) return false;
        QV_BEXPR_NEXT;
    do_kFloatElementAddressOfVariable:
        if (!((++top)->at = ElementOfVariable(op, 8))) return false;
        QV_BEXPR_NEXT;
    do_kStoreInt: *op->ip = top->i; return true;
    // op->ip already names the variable, so the constant comes from op->aux, read as signed.
    do_kAddIntConst: *op->ip = Wrap(int64_t{*op->ip} + static_cast<int32_t>(op->aux)); return true;
    do_kStoreStaticFromFloat:
        if (top->f > 2147483647.0) return false;  // error 58, which the general path raises
        *op->ip = bas_float_to_int(top->f);
        return true;
    do_kAddInt: {
        auto* slot = op->ip;
        *slot = Wrap(int64_t{*slot} + top->i);
        return true;
    }
    do_kSubtractInt: {
        auto* slot = op->ip;
        *slot = Wrap(int64_t{*slot} - top->i);
        return true;
    }
    do_kStoreFloat: *op->fp = top->f; return true;
    do_kAddFloat: *op->fp += top->f; return true;
    do_kSubtractFloat: *op->fp -= top->f; return true;
    // The element's address was pushed before the value, so it lies one slot below.
    do_kStoreIntAt: std::memcpy(top[-1].at, &top->i, 4); return true;
    do_kAddIntAt:
    do_kSubtractIntAt: {
        int32_t old;
        std::memcpy(&old, top[-1].at, 4);
        // With 10 in the element and 3 on top, kAddIntAt stores 13 and kSubtractIntAt 7, both
        // wrapping like the plain integer ops.
        const int32_t sum = op->code == kAddIntAt ? Wrap(int64_t{old} + top->i) : Wrap(int64_t{old} - top->i);
        std::memcpy(top[-1].at, &sum, 4);
        return true;
    }
    do_kStoreFloatAt: std::memcpy(top[-1].at, &top->f, 8); return true;
    do_kAddFloatAt:
    do_kSubtractFloatAt: {
        double old;
        std::memcpy(&old, top[-1].at, 8);
        const double sum = op->code == kAddFloatAt ? old + top->f : old - top->f;
        std::memcpy(top[-1].at, &sum, 8);
        return true;
    }
#undef QV_BEXPR_NEXT
}

}  // namespace bexpr
