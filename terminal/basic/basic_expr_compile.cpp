// Compiling a numeric expression: the general evaluator's precedence loop run once over the
// tokens, emitting each operation where the loop would carry it out. Every operand's kind is
// known here (variables carry theirs in the marker, operators fix their results), so the
// operations are typed; the one result that depends on the values, an integer power out of the
// integer range, makes the compiled code give up at run time.
#include <array>
#include <cstring>

#include "terminal/basic/basic_expr_code.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_numeric_ops.h"
#include "terminal/basic/basic_operator_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_variables.h"

namespace bexpr {
namespace {

enum class Kind : uint8_t { kInt, kFloat };

// The operands one expression level holds at once: its pending operators and two.
constexpr int kOperandSlots = kOperatorEntries + 4;

// A recursive-descent pass with one cursor, p_, and one output, code_. Expression calls Factor for
// operands and Apply for operators, and Factor calls Expression again for parentheses and, through
// Element and Indexes, for array indexes. Operations come out in postfix order, so the last one in
// code_ is what produced the top value; Convert, EmitBinary and IndexedByVariable rely on that
// when they rewrite it in place. The first failure sets result_ and every caller returns at once,
// leaving counters and code_ half done. An object therefore serves for one Run or RunAssignment,
// and the outer functions cut the partial code away.
class Compiler {
public:
    Compiler(BYTE* token, std::vector<Op>& code) : p_(token), code_(code) {}

    // The header takes its place first and is filled in last, since the entry count and the end
    // offset are known when the expression has been read. It is found again by index because the
    // operations added in between can move the vector's storage and leave an earlier reference
    // dangling.
    CompileResult Run()
    {
        const size_t header = code_.size();
        code_.emplace_back();
        Kind kind;
        if (!Expression(kind)) return result_;
        Emit(kind == Kind::kInt ? kReturnInt : kReturnFloat);
        Op& h = code_[header];
        h.code = kHeader;
        h.entries = static_cast<uint16_t>(maxEntries_);
        h.aux = bas_offset_of(p_);
        return CompileResult::kDone;
    }

    // Same header handling as Run, but no return operation is added: the store that Assignment
    // emits is the last operation.
    CompileResult RunAssignment()
    {
        const size_t header = code_.size();
        code_.emplace_back();
        if (!Assignment()) return result_;
        Op& h = code_[header];
        h.code = kHeader;
        h.entries = static_cast<uint16_t>(maxEntries_);
        h.aux = bas_offset_of(p_);
        return CompileResult::kDone;
    }

private:
    // Returns false so that a caller can record the reason and leave in one statement. Callers
    // pass the false on without calling Fail again, so the innermost reason is the one reported.
    bool Fail(CompileResult why)
    {
        result_ = why;
        return false;
    }

    // The reference returned holds until the next operation is added, so operands must be filled
    // in straight away.
    Op& Emit(Code c, int count = 0)
    {
        Op& op = code_.emplace_back();
        op.code = c;
        op.count = static_cast<uint8_t>(count);
        return op;
    }

    // A conversion of the value `count` places below the top; a constant just pushed is
    // converted here instead.
    void Convert(Code c, int count)
    {
        // With count 0 the top value is the one concerned, and if the last operation is a
        // constant, it is that value. With count 1 the value was produced by some earlier
        // operation, so a real conversion has to be emitted.
        Op& last = code_.back();
        if (count == 0 && c == kIntToFloat && last.code == kConstInt) {
            // ci and cf share the union's storage, so the old value is copied out before the new
            // member is written.
            const double v = last.ci;
            last.code = kConstFloat;
            last.cf = v;
            return;
        }
        if (count == 0 && c == kFloatToInt && last.code == kConstFloat) {
            const int32_t v = bas_float_to_int(last.cf);
            last.code = kConstInt;
            last.ci = v;
            return;
        }
        Emit(c, count);
    }

    // A typed binary operator; when its right operand is a constant just pushed, the operator
    // takes the constant itself.
    void EmitBinary(Code c)
    {
        // The constant already sits in ci or cf of the last operation, so changing the code is
        // enough: F + 2 with F a float has become kLoadFloat, kConstFloat 2.0 by now and ends as
        // kLoadFloat, kFloatAddConst 2.0. If Apply had to convert the left operand, the last
        // operation is that conversion and the general operator is emitted.
        Op& last = code_.back();
        if (last.code == kConstInt) {
            const Code fused = IntWithConstant(c, last.ci);
            if (fused != kHeader) {
                last.code = fused;
                return;
            }
        } else if (last.code == kConstFloat) {
            const Code fused = FloatWithConstant(c, last.cf);
            if (fused != kHeader) {
                last.code = fused;
                return;
            }
        }
        Emit(c);
    }

    // kHeader stands for "no such form" here, since it is not an operator. Power, shifts, OR and
    // EOR-style operators have no constant form and keep their operand on the stack.
    static Code IntWithConstant(Code c, int32_t v)
    {
        switch (c) {
        case kIntAdd: return kIntAddConst;
        case kIntSub: return kIntSubConst;
        case kIntMul: return kIntMulConst;
        case kIntMod: return v == 0 ? kHeader : kIntModConst;
        case kIntAnd: return kIntAndConst;
        case kIntEqual: return kIntEqualConst;
        case kIntNotEqual: return kIntNotEqualConst;
        case kIntGreater: return kIntGreaterConst;
        case kIntLess: return kIntLessConst;
        case kIntGreaterEqual: return kIntGreaterEqualConst;
        case kIntLessEqual: return kIntLessEqualConst;
        default: return kHeader;
        }
    }

    static Code FloatWithConstant(Code c, double v)
    {
        switch (c) {
        case kFloatAdd: return kFloatAddConst;
        case kFloatSub: return kFloatSubConst;
        case kFloatMul: return kFloatMulConst;
        case kFloatDiv: return v == 0.0 ? kHeader : kFloatDivConst;
        case kFloatEqual: return kFloatEqualConst;
        case kFloatNotEqual: return kFloatNotEqualConst;
        case kFloatGreater: return kFloatGreaterConst;
        case kFloatLess: return kFloatLessConst;
        case kFloatGreaterEqual: return kFloatGreaterEqualConst;
        case kFloatLessEqual: return kFloatLessEqualConst;
        default: return kHeader;
        }
    }

    // How an operation changes the number of values on the stack.
    static int StackEffect(const Op& op)
    {
        // Used on the operations of an expression. An element takes count indexes and leaves one
        // value, so two indexes give 1 - 2 = -1. The default case relies on the enum order:
        // everything from kIntAddConst to kFloatLessEqualConst replaces the top value, and what
        // remains is the binary operators, which take two values and leave one.
        switch (op.code) {
        case kLoadInt:
        case kLoadFloat:
        case kConstInt:
        case kConstFloat: return 1;
        case kIntElement:
        case kFloatElement: return 1 - op.count;
        case kIntElementOfVariable:
        case kFloatElementOfVariable: return 1;
        case kIntToFloat:
        case kFloatToInt:
        case kIntNegate:
        case kFloatNegate:
        case kIntNot: return 0;
        default: return op.code >= kIntAddConst && op.code <= kFloatLessEqualConst ? 0 : -1;
        }
    }

    // X = X + e (or -) as X += e: the expression from `first` must load X, then compute e
    // without taking X from the stack, then add (or subtract).
    bool FoldIntoTarget(size_t first, const void* slot, Code add, Code subtract)
    {
        if (code_.size() < first + 2) return false;
        const Op& load = code_[first];
        // The code is tested before the pointer, as it tells which union member is in use.
        if ((load.code != kLoadInt || load.ip != slot) && (load.code != kLoadFloat || load.fp != slot)) return false;
        const Op& last = code_.back();
        // The whole expression is X plus a constant, so both operations shrink to one that needs
        // no stack. A subtracted constant has become kIntSubConst, matches neither this test nor
        // the next, and is stored the ordinary way.
        if (load.code == kLoadInt && code_.size() == first + 2 && last.code == kIntAddConst) {
            Op fused;
            fused.code = kAddIntConst;
            fused.ip = load.ip;
            fused.aux = static_cast<uint32_t>(last.ci);
            code_.resize(first);
            code_.push_back(fused);
            return true;
        }
        if (last.code != add && last.code != subtract) return false;
        // Counts the values lying above X between its load and the final operator. A depth below 1
        // means an operator has already used X: X = X * Y + Z gives 1 after loading Y and 0 after
        // the multiplication, so it is refused. The final operator itself is left out of the loop.
        int depth = 0;
        for (size_t i = first + 1; i + 1 < code_.size(); ++i) {
            depth += StackEffect(code_[i]);
            if (depth < 1) return false;
        }
        if (depth != 1) return false;
        const bool adding = last.code == add;
        code_.erase(code_.begin() + static_cast<std::ptrdiff_t>(first));
        code_.pop_back();
        return Store(adding);
    }

    // Must be called before each operation that adds a value; Apply, Element and Assignment lower
    // values_ again. The limit is thus checked while compiling, and an expression that is too deep
    // is reported as kNotNumeric although it may hold nothing but numbers.
    bool Push()
    {
        if (++values_ > kMaxValues) return Fail(CompileResult::kNotNumeric);
        return true;
    }

    // The general loop's operator stack, as deep as it would grow here.
    void PushOperator()
    {
        ++entries_;
        if (entries_ > maxEntries_) maxEntries_ = entries_;
    }
    void PopOperator() { --entries_; }

    // Turns the 32-bit offset after a marker byte into an address, or nullptr unless all `size`
    // bytes lie between variableBase and heapTop. The sum is made in 64 bits because a large
    // offset would wrap in 32: 0xFFFFFFFE + 4 would come out as 2 and pass the upper test.
    static BYTE* Operand(const BYTE* marker, size_t size)
    {
        const uint32_t offset = static_cast<uint32_t>(bas_get32(marker + 1));
        const uint64_t low = bas_offset_of(gBas.variableBase);
        const uint64_t high = bas_offset_of(gBas.heapTop);
        if (offset < low || offset + static_cast<uint64_t>(size) > high) return nullptr;
        return bas_address_of(offset);
    }

    // `length` is the size of the marker in the tokens: 2 bytes for a static variable, 5 for one
    // given by its offset.
    bool Load(Kind& kind, Kind is, Code c, void* at, int length)
    {
        if (!Push()) return false;
        Op& op = Emit(c);
        if (is == Kind::kInt) op.ip = static_cast<int32_t*>(at);
        else op.fp = static_cast<double*>(at);
        kind = is;
        p_ += length;
        return true;
    }

    bool ConstInt(Kind& kind, int32_t v, int length)
    {
        if (!Push()) return false;
        Emit(kConstInt).ci = v;
        kind = Kind::kInt;
        p_ += length;
        return true;
    }

    bool ConstFloat(Kind& kind, double v, int length)
    {
        if (!Push()) return false;
        Emit(kConstFloat).cf = v;
        kind = Kind::kFloat;
        p_ += length;
        return true;
    }

    // One index that is an integer variable just loaded: the element operation reads it itself.
    bool IndexedByVariable(int count, const BasVariable* record, Code c)
    {
        // An index such as I + 1 or a converted float ends in another operation, so a last
        // kLoadInt with one index means the variable stands alone. Its ip stays in the union,
        // which leaves no room for the record pointer; the record goes into aux as an offset
        // instead.
        Op& last = code_.back();
        if (count != 1 || last.code != kLoadInt) return false;
        last.code = c;
        last.aux = bas_offset_of(record);
        return true;
    }

    // The index list starts directly after the five-byte marker. The record's kind picks the typed
    // operation here, and the pointer or offset to the record is kept in the compiled code.
    bool Element(Kind& kind)
    {
        const auto* record = reinterpret_cast<const BasVariable*>(Operand(p_, sizeof(BasVariable)));
        if (!record || (record->kind != vkind::kIntArray && record->kind != vkind::kFloatArray))
            return Fail(CompileResult::kNotNumeric);
        p_ += 5;
        int count;
        if (!Indexes(count)) return false;
        const bool integer = record->kind == vkind::kIntArray;
        if (!IndexedByVariable(count, record, integer ? kIntElementOfVariable : kFloatElementOfVariable))
            Emit(integer ? kIntElement : kFloatElement, count).record = record;
        // The indexes were counted by Push one by one and give way to one element: three indexes
        // lower values_ by 2, and a single index leaves it as it is.
        values_ -= count - 1;
        kind = integer ? Kind::kInt : Kind::kFloat;
        return true;
    }

    // Reads one operand, leaves its value on the stack and moves p_ past it. Tokens that are not
    // listed and are no constant end the compilation with kNotNumeric.
    bool Factor(Kind& kind)
    {
        const BYTE* t = p_;
        switch (*t) {
        case tok::kVarUnresolved: return Fail(CompileResult::kUnresolved);
        case tok::kStaticVar:
            if (t[1] >= kStaticVariables) return Fail(CompileResult::kNotNumeric);
            return Load(kind, Kind::kInt, kLoadInt, &gBasStatic[t[1]], 2);
        case tok::kIntVar: {
            BYTE* at = Operand(t, 4);
            if (!at) return Fail(CompileResult::kNotNumeric);
            return Load(kind, Kind::kInt, kLoadInt, at, 5);
        }
        case tok::kFloatVar: {
            BYTE* at = Operand(t, 8);
            if (!at) return Fail(CompileResult::kNotNumeric);
            return Load(kind, Kind::kFloat, kLoadFloat, at, 5);
        }
        case tok::kArrayElement:
        case tok::kArrayElement2: return Element(kind);
        case '(':
            ++p_;
            if (!Expression(kind)) return false;
            if (*p_ != ')') return Fail(CompileResult::kNotNumeric);
            ++p_;
            return true;
        case '+':
            // Unary operators take the one factor after them.
            ++p_;
            return Factor(kind);
        case '-':
            ++p_;
            if (!Factor(kind)) return false;
            // The sign is applied before the caller looks at the next operator, so -2 ^ 2 negates
            // 2 first and then raises the result to the power, giving 4. The negation is also why
            // a negative constant is not taken up by EmitBinary: the last operation is no longer a
            // constant.
            Emit(kind == Kind::kInt ? kIntNegate : kFloatNegate);
            return true;
        case tok::kNot:
            ++p_;
            if (!Factor(kind)) return false;
            if (kind == Kind::kFloat) Convert(kFloatToInt, 0);
            Emit(kIntNot);
            kind = Kind::kInt;
            return true;
        default: {
            BasNum constant;
            const int length = basnum::ReadConstant(t, constant);
            if (length == 0) return Fail(CompileResult::kNotNumeric);
            return constant.isFloat ? ConstFloat(kind, constant.f, length) : ConstInt(kind, constant.i, length);
        }
        }
    }

    // Operator word w on the two top operands, with the kinds the general operators give.
    bool Apply(uint32_t word, Kind* kinds, int& n)
    {
        const int op = static_cast<int>(word & 0xFF);
        const Kind right = kinds[n - 1];
        const Kind left = kinds[n - 2];
        const bool integers = left == Kind::kInt && right == Kind::kInt;
        // The right operand is converted first, while a constant on the right is still the last
        // operation and can be changed in place. Converting the left one first would put its
        // operation on the end and hide that constant.
        const auto floats = [&] {
            if (right == Kind::kInt) Convert(kIntToFloat, 0);
            if (left == Kind::kInt) Convert(kIntToFloat, 1);
        };
        const auto ints = [&] {
            if (right == Kind::kFloat) Convert(kFloatToInt, 0);
            if (left == Kind::kFloat) Convert(kFloatToInt, 1);
        };
        Kind result = Kind::kInt;
        switch (op) {
        case 1:
        case 2:
        case 3:
        case 8: {
            static constexpr Code kInt[] = {kIntAdd, kIntSub, kIntMul, kIntPow};
            static constexpr Code kFloat[] = {kFloatAdd, kFloatSub, kFloatMul, kFloatPow};
            const int i = op == 8 ? 3 : op - 1;
            if (integers) {
                EmitBinary(kInt[i]);
            } else {
                floats();
                EmitBinary(kFloat[i]);
                result = Kind::kFloat;
            }
            break;
        }
        // This division converts both sides whatever their kinds, so two integers also give a
        // float.
        case 5:
            floats();
            EmitBinary(kFloatDiv);
            result = Kind::kFloat;
            break;
        case 7:
        case 9:
        case 10:
        case 11:
        case 18:
        case 19:
        case 20: {
            ints();
            EmitBinary(op == 7 ? kIntMod : op == 9 ? kIntShiftLeft : op == 10 ? kIntShiftRightLogical : op == 11 ? kIntShiftRight
                       : op == 18 ? kIntAnd : op == 19 ? kIntOr : kIntXor);
            break;
        }
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
            if (integers) {
                // Needs the six comparisons to stand in the enum in operator order, for integers
                // and floats alike: operator 14 gives kIntEqual + 2, which is kIntGreater. The
                // result stays kInt even when floats are compared.
                EmitBinary(static_cast<Code>(kIntEqual + (op - 12)));
            } else {
                floats();
                EmitBinary(static_cast<Code>(kFloatEqual + (op - 12)));
            }
            break;
        default: return Fail(CompileResult::kNotNumeric);  // "." and the operators no number takes
        }
        kinds[n - 2] = result;
        --n;
        --values_;
        return true;
    }

    // The target, the operator and the expression of an assignment, and the store.
    bool Assignment()
    {
        const BYTE* t = p_;
        enum class Target { kScalar, kStatic, kElement } target = Target::kScalar;
        Kind kind = Kind::kInt;
        void* slot = nullptr;
        switch (*t) {
        case tok::kVarUnresolved: return Fail(CompileResult::kUnresolved);
        case tok::kStaticVar:
            // @% takes strings as print formats; the general path keeps it.
            if (t[1] == 0 || t[1] >= kStaticVariables) return Fail(CompileResult::kNotNumeric);
            target = Target::kStatic;
            slot = &gBasStatic[t[1]];
            p_ += 2;
            break;
        case tok::kIntVar:
        case tok::kFloatVar:
            kind = *t == tok::kIntVar ? Kind::kInt : Kind::kFloat;
            slot = Operand(t, kind == Kind::kInt ? 4 : 8);
            if (!slot) return Fail(CompileResult::kNotNumeric);
            p_ += 5;
            break;
        case tok::kArrayElement:
        case tok::kArrayElement2: {
            const auto* record = reinterpret_cast<const BasVariable*>(Operand(t, sizeof(BasVariable)));
            if (!record || (record->kind != vkind::kIntArray && record->kind != vkind::kFloatArray))
                return Fail(CompileResult::kNotNumeric);
            kind = record->kind == vkind::kIntArray ? Kind::kInt : Kind::kFloat;
            target = Target::kElement;
            p_ += 5;
            int count;
            if (!Indexes(count)) return false;
            if (!IndexedByVariable(count, record, kind == Kind::kInt ? kIntElementAddressOfVariable : kFloatElementAddressOfVariable))
                Emit(kind == Kind::kInt ? kIntElementAddress : kFloatElementAddress, count).record = record;
            // The address takes the place of the indexes and counts as one value, which stays
            // under the expression's values until the store.
            values_ -= count - 1;
            break;
        }
        default: return Fail(CompileResult::kNotNumeric);
        }
        const BYTE op = *p_;
        if (op != '=' && op != tok::kPlusAssign && op != tok::kMinusAssign) return Fail(CompileResult::kNotNumeric);
        ++p_;
        // Marks where the expression's own operations begin, after any code for an element's
        // address, so that the shortcuts below look at nothing earlier.
        const size_t first = code_.size();
        Kind value;
        if (!Expression(value)) return false;
        if (!(*p_ == 0x00 || *p_ == ':' || *p_ == tok::kElse || *p_ == tok::kElseResolved))
            return Fail(CompileResult::kNotNumeric);  // the general path reports the syntax error
        target_ = target == Target::kElement ? nullptr : slot;
        targetKind_ = kind;
        const int which = op == '=' ? 0 : op == tok::kPlusAssign ? 1 : 2;
        if (kind == Kind::kInt) {
            // Applies to plain "=" alone. With += or -= a float value is converted like that for
            // other integer targets.
            if (target == Target::kStatic && value == Kind::kFloat && which == 0) {
                Emit(kStoreStaticFromFloat).ip = static_cast<int32_t*>(slot);
                return true;
            }
            // A constant changes in place, so for an integer X, X += 2.5 now ends in kConstInt 2
            // and can still become kAddIntConst below.
            if (value == Kind::kFloat) Convert(kFloatToInt, 0);
        } else if (value == Kind::kInt) {
            Convert(kIntToFloat, 0);
        }
        if (target != Target::kElement && value == kind && which == 0) {
            if (kind == Kind::kInt ? FoldIntoTarget(first, slot, kIntAdd, kIntSub) : FoldIntoTarget(first, slot, kFloatAdd, kFloatSub))
                return true;
        }
        if (which == 0) return StoreValue();
        // Addition of one bare constant. A subtraction such as X -= 5 goes on to Store and becomes
        // kConstInt 5, kSubtractInt.
        if (kind == Kind::kInt && which == 1 && target != Target::kElement && code_.size() == first + 1 && code_.back().code == kConstInt) {
            // The constant is read before ip is written, as both lie in the same union; it moves
            // to aux, which is outside it.
            const int32_t v = code_.back().ci;
            Op& fused = code_.back();
            fused.code = kAddIntConst;
            fused.ip = static_cast<int32_t*>(slot);
            fused.aux = static_cast<uint32_t>(v);
            return true;
        }
        return Store(which == 1);
    }

    // "=": the value into the target.
    bool StoreValue()
    {
        // An element's address is already on the stack below the value, so the At operations carry
        // no pointer.
        if (!target_) {
            Emit(targetKind_ == Kind::kInt ? kStoreIntAt : kStoreFloatAt);
        } else if (targetKind_ == Kind::kInt) {
            Emit(kStoreInt).ip = static_cast<int32_t*>(target_);
        } else {
            Emit(kStoreFloat).fp = static_cast<double*>(target_);
        }
        return true;
    }

    // "+=" or "-=": the value added to the target or taken from it.
    bool Store(bool adding)
    {
        if (!target_) {
            if (targetKind_ == Kind::kInt) Emit(adding ? kAddIntAt : kSubtractIntAt);
            else Emit(adding ? kAddFloatAt : kSubtractFloatAt);
        } else if (targetKind_ == Kind::kInt) {
            Emit(adding ? kAddInt : kSubtractInt).ip = static_cast<int32_t*>(target_);
        } else {
            Emit(adding ? kAddFloat : kSubtractFloat).fp = static_cast<double*>(target_);
        }
        return true;
    }

    // The index list of an element, up to and past its ")": integers on the stack.
    bool Indexes(int& count)
    {
        count = 0;
        for (;;) {
            Kind index;
            if (!Expression(index)) return false;
            if (index == Kind::kFloat) Convert(kFloatToInt, 0);
            if (++count > kMaxDimensions) return Fail(CompileResult::kNotNumeric);
            if (*p_ != ',') break;
            ++p_;
        }
        // The general evaluator reports a missing ")" and reads the word an "!" points at.
        if (*p_ != ')' || p_[1] == '!') return Fail(CompileResult::kNotNumeric);
        ++p_;
        return true;
    }

    // The general evaluator's precedence loop, step for step.
    bool Expression(Kind& kind)
    {
        Kind kinds[kOperandSlots];
        int n = 0;
        if (!Factor(kinds[n++])) return false;
        // A table word holds the operator number in its low byte and the priority in the next one;
        // 0 means the byte is no operator. With no operator, or just one, the level returns
        // without using the operator stack, so entries_ does not grow.
        uint32_t current = kBasOperators[*p_];
        if (current == 0) {
            kind = kinds[0];
            return true;
        }
        ++p_;
        if (!Factor(kinds[n++])) return false;
        uint32_t next = kBasOperators[*p_];
        if (next == 0) {
            if (!Apply(current, kinds, n)) return false;
            kind = kinds[0];
            return true;
        }
        const int entryDepth = entries_;
        // The operators this level has pushed, bottom 0 first. Each one pushed binds tighter than
        // the one under it, so there are never more than the priority levels.
        std::array<uint32_t, 16> pending{};
        size_t held = 0;
        const auto push = [&](uint32_t w) {
            pending[held++] = w;
            PushOperator();
        };
        const auto pop = [&] {
            PopOperator();
            return pending[--held];
        };
        // The 0 at the bottom marks the end of this level: the loops that apply pending operators
        // stop when they pop it.
        push(0);
        for (;;) {
            // `current` stands between the last two operands and `next` follows them. For 1 + 2 *
            // 3 the higher priority of * sends + to the stack, 3 is read, and the final loop
            // applies * and then +: constants 1 and 2, kIntMulConst 3, kIntAdd.
            if ((next & 0xFF00) > (current & 0xFF00)) {
                push(current);
            } else if ((next & 0xFF00) == kBasComparisonLevel) {
                while ((current & 0xFF00) > kBasComparisonLevel) {
                    if (!Apply(current, kinds, n)) return false;
                    current = pop();
                }
                // Comparisons do not chain. In A = B = C the level ends with p_ on the second "=",
                // and the loop after this one applies the first.
                if ((current & 0xFF00) == kBasComparisonLevel) break;
                push(current);
            } else {
                // Equal priority applies the earlier operator first, so 8 - 3 - 2 is (8 - 3) - 2 =
                // 3. The last word popped, the 0 or an operator that binds less, is not used yet
                // and goes back on the stack.
                do {
                    if (!Apply(current, kinds, n)) return false;
                    current = pop();
                } while (current != 0 && (current & 0xFF00) >= (next & 0xFF00));
                push(current);
            }
            current = next;
            ++p_;
            // Tested before the write, since kinds has a fixed size.
            if (n == kOperandSlots) return Fail(CompileResult::kNotNumeric);
            if (!Factor(kinds[n++])) return false;
            next = kBasOperators[*p_];
            if (next == 0) break;
        }
        while (current != 0) {
            if (!Apply(current, kinds, n)) return false;
            current = pop();
        }
        // Parts compiled one after another, such as two indexes, start from the same depth and do
        // not add up; maxEntries_ keeps the highest point for the header.
        entries_ = entryDepth;
        kind = kinds[0];
        return true;
    }

    BYTE* p_;
    std::vector<Op>& code_;
    CompileResult result_ = CompileResult::kDone;
    // Follows the depth of the run-time value stack. Where a constant was taken into its operator
    // it has counted one more than the compiled code needs, so the limit errs on the strict side.
    int values_ = 0;
    int entries_ = 0;
    int maxEntries_ = 0;
    void* target_ = nullptr;  // an assignment's variable; nullptr for an element under the value
    Kind targetKind_ = Kind::kInt;
};

}  // namespace

CompileResult Compile(BYTE* token, std::vector<Op>& code)
{
    // The vector may already hold other compiled code. On failure it is cut back to its former
    // length, which removes the header and the partial operations and leaves what came before.
    const size_t start = code.size();
    const CompileResult result = Compiler(token, code).Run();
    if (result != CompileResult::kDone) code.resize(start);
    return result;
}

CompileResult CompileAssignment(BYTE* token, std::vector<Op>& code)
{
    const size_t start = code.size();
    const CompileResult result = Compiler(token, code).RunAssignment();
    if (result != CompileResult::kDone) code.resize(start);
    return result;
}

}  // namespace bexpr
