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

union Value {
    int32_t i;
    double f;
    BYTE* at;  // an element's address, for an assignment into it
};

int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
int32_t Truth(bool b) { return b ? -1 : 0; }

// The address of the element an index list selects, or nullptr when the array has no dimensions
// yet, another number of them, or an index out of its range. Addresses come back as values: an
// output through memory would keep a slot of Run's frame live across every operation.
[[gnu::always_inline]] inline BYTE* ElementAt(const BasVariable* record, int32_t index, int size)
{
    const BasArray* array = record->value.array;
    if (!array || array->dimensions != 1 || index < 0 || index >= array->size[0]) return nullptr;
    return array->data + int64_t{index} * size;
}

// The same for an element indexed by a variable, whose record lies at `op->aux`.
[[gnu::always_inline]] inline BYTE* ElementOfVariable(const Op* op, int size)
{
    return ElementAt(reinterpret_cast<const BasVariable*>(bas_address_of(op->aux)), *op->ip, size);
}

BYTE* ElementAt(const BasVariable* record, int count, const Value* indexes, int size)
{
    // Most arrays have one dimension: no products to form.
    if (count == 1) return ElementAt(record, indexes[0].i, size);
    const BasArray* array = record->value.array;
    if (!array || array->dimensions != count) return nullptr;
    int64_t element = 0;
    for (int d = 0; d < count; ++d) {
        const int32_t i = indexes[d].i;
        if (i < 0 || i >= array->size[d]) return nullptr;
        element = element * array->size[d] + i;
    }
    return array->data + element * size;
}

}  // namespace

bool Run(const Op* op, BasNum& result)
{
    Value stack[kMaxValues];
    Value* top = stack - 1;
    for (;; ++op) {
        switch (op->code) {
        case kHeader: break;
        case kLoadInt: (++top)->i = *op->ip; break;
        case kLoadFloat: (++top)->f = *op->fp; break;
        case kConstInt: (++top)->i = op->ci; break;
        case kConstFloat: (++top)->f = op->cf; break;
        case kIntToFloat: {
            Value& v = top[-static_cast<int>(op->count)];
            v.f = static_cast<double>(v.i);
            break;
        }
        case kFloatToInt: {
            Value& v = top[-static_cast<int>(op->count)];
            v.i = bas_float_to_int(v.f);
            break;
        }
        case kIntAdd: --top, top->i = Wrap(int64_t{top->i} + top[1].i); break;
        case kIntSub: --top, top->i = Wrap(int64_t{top->i} - top[1].i); break;
        case kIntMul: {
            const int64_t product = int64_t{top[-1].i} * top->i;
            if (product > INT32_MAX || product < -INT32_MAX) return false;
            --top, top->i = static_cast<int32_t>(product);
            break;
        }
        case kIntMod: {
            const int32_t divisor = top->i;
            if (divisor == 0) return false;
            --top, top->i = divisor == -1 ? 0 : top->i % divisor;
            break;
        }
        case kIntPow: {
            const double power = std::pow(static_cast<double>(top[-1].i), static_cast<double>(top->i));
            if (!(power <= 2147483647.0 && power >= -2147483648.0)) return false;  // a float result
            --top, top->i = static_cast<int32_t>(power);
            break;
        }
        case kIntShiftLeft: --top, top->i = static_cast<int32_t>(static_cast<uint32_t>(top->i) << (top[1].i & 31)); break;
        case kIntShiftRightLogical: --top, top->i = static_cast<int32_t>(static_cast<uint32_t>(top->i) >> (top[1].i & 31)); break;
        case kIntShiftRight: --top, top->i = top->i >> (top[1].i & 31); break;
        case kIntAnd: --top, top->i &= top[1].i; break;
        case kIntOr: --top, top->i |= top[1].i; break;
        case kIntXor: --top, top->i ^= top[1].i; break;
        case kIntEqual: --top, top->i = Truth(top->i == top[1].i); break;
        case kIntNotEqual: --top, top->i = Truth(top->i != top[1].i); break;
        case kIntGreater: --top, top->i = Truth(top->i > top[1].i); break;
        case kIntLess: --top, top->i = Truth(top->i < top[1].i); break;
        case kIntGreaterEqual: --top, top->i = Truth(top->i >= top[1].i); break;
        case kIntLessEqual: --top, top->i = Truth(top->i <= top[1].i); break;
        case kFloatAdd: --top, top->f += top[1].f; break;
        case kFloatSub: --top, top->f -= top[1].f; break;
        case kFloatMul: --top, top->f *= top[1].f; break;
        case kFloatDiv:
            if (top->f == 0.0) return false;
            --top, top->f /= top[1].f;
            break;
        case kFloatPow: --top, top->f = std::pow(top->f, top[1].f); break;
        case kFloatEqual: --top, top->i = Truth(top->f == top[1].f); break;
        case kFloatNotEqual: --top, top->i = Truth(top->f != top[1].f); break;
        case kFloatGreater: --top, top->i = Truth(top->f > top[1].f); break;
        case kFloatLess: --top, top->i = Truth(top->f < top[1].f); break;
        case kFloatGreaterEqual: --top, top->i = Truth(top->f >= top[1].f); break;
        case kFloatLessEqual: --top, top->i = Truth(top->f <= top[1].f); break;
        case kIntAddConst: top->i = Wrap(int64_t{top->i} + op->ci); break;
        case kIntSubConst: top->i = Wrap(int64_t{top->i} - op->ci); break;
        case kIntMulConst: {
            const int64_t product = int64_t{top->i} * op->ci;
            if (product > INT32_MAX || product < -INT32_MAX) return false;
            top->i = static_cast<int32_t>(product);
            break;
        }
        case kIntModConst: top->i = op->ci == -1 ? 0 : top->i % op->ci; break;
        case kIntAndConst: top->i &= op->ci; break;
        case kIntEqualConst: top->i = Truth(top->i == op->ci); break;
        case kIntNotEqualConst: top->i = Truth(top->i != op->ci); break;
        case kIntGreaterConst: top->i = Truth(top->i > op->ci); break;
        case kIntLessConst: top->i = Truth(top->i < op->ci); break;
        case kIntGreaterEqualConst: top->i = Truth(top->i >= op->ci); break;
        case kIntLessEqualConst: top->i = Truth(top->i <= op->ci); break;
        case kFloatAddConst: top->f += op->cf; break;
        case kFloatSubConst: top->f -= op->cf; break;
        case kFloatMulConst: top->f *= op->cf; break;
        case kFloatDivConst: top->f /= op->cf; break;
        case kFloatEqualConst: top->i = Truth(top->f == op->cf); break;
        case kFloatNotEqualConst: top->i = Truth(top->f != op->cf); break;
        case kFloatGreaterConst: top->i = Truth(top->f > op->cf); break;
        case kFloatLessConst: top->i = Truth(top->f < op->cf); break;
        case kFloatGreaterEqualConst: top->i = Truth(top->f >= op->cf); break;
        case kFloatLessEqualConst: top->i = Truth(top->f <= op->cf); break;
        case kIntNegate: top->i = static_cast<int32_t>(0u - static_cast<uint32_t>(top->i)); break;
        case kFloatNegate: top->f = -top->f; break;
        case kIntNot: top->i = ~top->i; break;
        case kIntElement: {
            top -= op->count - 1;
            const BYTE* at = ElementAt(op->record, op->count, top, 4);
            if (!at) return false;
            std::memcpy(&top->i, at, 4);
            break;
        }
        case kFloatElement: {
            top -= op->count - 1;
            const BYTE* at = ElementAt(op->record, op->count, top, 8);
            if (!at) return false;
            std::memcpy(&top->f, at, 8);
            break;
        }
        case kIntElementOfVariable: {
            const BYTE* at = ElementOfVariable(op, 4);
            if (!at) return false;
            std::memcpy(&(++top)->i, at, 4);
            break;
        }
        case kFloatElementOfVariable: {
            const BYTE* at = ElementOfVariable(op, 8);
            if (!at) return false;
            std::memcpy(&(++top)->f, at, 8);
            break;
        }
        case kReturnInt: result = BasNum::Int(top->i); return true;
        case kReturnFloat: result = BasNum::Float(top->f); return true;
        case kIntElementAddress:
        case kFloatElementAddress: {
            top -= op->count - 1;
            top->at = ElementAt(op->record, op->count, top, op->code == kIntElementAddress ? 4 : 8);
            if (!top->at) return false;
            break;
        }
        case kIntElementAddressOfVariable:
            if (!((++top)->at = ElementOfVariable(op, 4))) return false;
            break;
        case kFloatElementAddressOfVariable:
            if (!((++top)->at = ElementOfVariable(op, 8))) return false;
            break;
        case kStoreInt: *op->ip = top->i; return true;
        case kAddIntConst: *op->ip = Wrap(int64_t{*op->ip} + static_cast<int32_t>(op->aux)); return true;
        case kStoreStaticFromFloat:
            if (top->f > 2147483647.0) return false;  // error 58, which the general path raises
            *op->ip = bas_float_to_int(top->f);
            return true;
        case kAddInt: {
            auto* slot = op->ip;
            *slot = Wrap(int64_t{*slot} + top->i);
            return true;
        }
        case kSubtractInt: {
            auto* slot = op->ip;
            *slot = Wrap(int64_t{*slot} - top->i);
            return true;
        }
        case kStoreFloat: *op->fp = top->f; return true;
        case kAddFloat: *op->fp += top->f; return true;
        case kSubtractFloat: *op->fp -= top->f; return true;
        case kStoreIntAt: std::memcpy(top[-1].at, &top->i, 4); return true;
        case kAddIntAt:
        case kSubtractIntAt: {
            int32_t old;
            std::memcpy(&old, top[-1].at, 4);
            const int32_t sum = op->code == kAddIntAt ? Wrap(int64_t{old} + top->i) : Wrap(int64_t{old} - top->i);
            std::memcpy(top[-1].at, &sum, 4);
            return true;
        }
        case kStoreFloatAt: std::memcpy(top[-1].at, &top->f, 8); return true;
        case kAddFloatAt:
        case kSubtractFloatAt: {
            double old;
            std::memcpy(&old, top[-1].at, 8);
            const double sum = op->code == kAddFloatAt ? old + top->f : old - top->f;
            std::memcpy(top[-1].at, &sum, 8);
            return true;
        }
        default: __builtin_unreachable();  // the compiler makes no other code
        }
    }
}

}  // namespace bexpr
