// The compiled form of a numeric expression: typed operations on a small value stack, made once
// per run from the executable form and run in place of reading its tokens again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types/types.h"
#include "terminal/basic/basic_numeric_ops.h"

struct BasVariable;

namespace bexpr {

// The value stack of one compiled expression never holds more than this.
inline constexpr int kMaxValues = 32;

// The operations, in the order of their codes; Run dispatches on the same list.
#define QV_BEXPR_CODES(X) \
    X(kHeader) /* count free for the cache's use; entries = operator-stack entries needed; aux = offset after it */ \
    X(kLoadInt) /* *ip */ \
    X(kLoadFloat) /* *fp */ \
    X(kConstInt) /* ci */ \
    X(kConstFloat) /* cf */ \
    X(kIntToFloat) /* the value `count` places below the top becomes a float */ \
    X(kFloatToInt) /* the same, truncated to an integer */ \
    X(kIntAdd) \
    X(kIntSub) \
    X(kIntMul) \
    X(kIntMod) \
    X(kIntPow) \
    X(kIntShiftLeft) \
    X(kIntShiftRightLogical) \
    X(kIntShiftRight) \
    X(kIntAnd) \
    X(kIntOr) \
    X(kIntXor) \
    X(kIntEqual) \
    X(kIntNotEqual) \
    X(kIntGreater) \
    X(kIntLess) \
    X(kIntGreaterEqual) \
    X(kIntLessEqual) \
    X(kFloatAdd) \
    X(kFloatSub) \
    X(kFloatMul) \
    X(kFloatDiv) \
    X(kFloatPow) \
    X(kFloatEqual) \
    X(kFloatNotEqual) \
    X(kFloatGreater) \
    X(kFloatLess) \
    X(kFloatGreaterEqual) \
    X(kFloatLessEqual) \
    /* The same operators with a constant right operand (ci, cf) in place of the top value. */ \
    X(kIntAddConst) \
    X(kIntSubConst) \
    X(kIntMulConst) \
    X(kIntModConst) /* never with 0, which the general operator reports */ \
    X(kIntAndConst) \
    X(kIntEqualConst) \
    X(kIntNotEqualConst) \
    X(kIntGreaterConst) \
    X(kIntLessConst) \
    X(kIntGreaterEqualConst) \
    X(kIntLessEqualConst) \
    X(kFloatAddConst) \
    X(kFloatSubConst) \
    X(kFloatMulConst) \
    X(kFloatDivConst) /* never with 0.0 */ \
    X(kFloatEqualConst) \
    X(kFloatNotEqualConst) \
    X(kFloatGreaterConst) \
    X(kFloatLessConst) \
    X(kFloatGreaterEqualConst) \
    X(kFloatLessEqualConst) \
    X(kIntNegate) \
    X(kFloatNegate) \
    X(kIntNot) \
    X(kIntElement) /* record; count indexes on the stack */ \
    X(kFloatElement) /* record; count indexes on the stack */ \
    /* An element of a one-dimensional array indexed by an integer variable (ip), whose record */ \
    /* lies at workspace offset aux: the usual A(I), with no index on the stack. */ \
    X(kIntElementOfVariable) \
    X(kFloatElementOfVariable) \
    X(kReturnInt) \
    X(kReturnFloat) \
    /* Assignments: the value on top goes into a variable (ip, fp) or into the element whose */ \
    /* address lies under it; the run then ends. */ \
    X(kIntElementAddress) /* record; count indexes on the stack, replaced by the element's address */ \
    X(kFloatElementAddress) \
    X(kIntElementAddressOfVariable) /* as kIntElementOfVariable, the element's address pushed */ \
    X(kFloatElementAddressOfVariable) \
    X(kStoreInt) \
    X(kStoreStaticFromFloat) /* a static integer variable takes a float up to 2147483647 */ \
    X(kAddIntConst) /* ip += aux with nothing on the stack: X = X + constant, X += constant */ \
    X(kAddInt) \
    X(kSubtractInt) \
    X(kStoreFloat) \
    X(kAddFloat) \
    X(kSubtractFloat) \
    X(kStoreIntAt) \
    X(kAddIntAt) \
    X(kSubtractIntAt) \
    X(kStoreFloatAt) \
    X(kAddFloatAt) \
    X(kSubtractFloatAt)

enum Code : uint8_t {
#define QV_BEXPR_ENUM(name) name,
    QV_BEXPR_CODES(QV_BEXPR_ENUM)
#undef QV_BEXPR_ENUM
};

struct Op {
    Code code = kHeader;
    uint8_t count = 0;
    uint16_t entries = 0;
    // The header: the offset just past the expression or statement. kAddIntConst: the constant.
    // The element operations of a variable: the array record's workspace offset.
    uint32_t aux = 0;
    union {
        int32_t* ip;
        double* fp;
        int32_t ci;
        double cf;
        const BasVariable* record;
    };
    Op() : ip(nullptr) {}
};

enum class CompileResult { kDone, kNotNumeric, kUnresolved };

// Compiles the expression at `token` onto the end of `code`, header first. kNotNumeric: it holds
// something but numbers (it never will); kUnresolved: a name not yet resolved (it may later).
CompileResult Compile(BYTE* token, std::vector<Op>& code);
// The same for an assignment statement beginning at `token` whose target is a numeric variable
// (not @%) or an element of a numeric array, ending where the statement ends.
CompileResult CompileAssignment(BYTE* token, std::vector<Op>& code);

// Runs compiled code (after its header); false when an operation would raise an error or an
// array is not as it was compiled for, so that the general evaluator must take over.
bool Run(const Op* op, BasNum& result);

}  // namespace bexpr
