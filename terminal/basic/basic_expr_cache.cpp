// Compiled numeric expressions by their place in the executable form. A place's expression is
// compiled the first time it is evaluated with all its names resolved, and its compiled form
// serves the rest of the run: the executable form changes only by resolving names and jumps,
// which an expression with resolved names no longer contains, the variables and array records
// it points at stay where they are for the whole run, and array contents and dimensions are read
// when it runs. A new run starts with an empty cache.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "terminal/basic/basic_assign.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_eval_number.h"
#include "terminal/basic/basic_expr_code.h"
#include "terminal/basic/basic_operator_stack.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_variables.h"

namespace {

constexpr int32_t kNotNumeric = -1;
constexpr int32_t kMissing = -2;

// Programs up to this size find their entries by offset alone; past it, and for tokens outside
// the program, a hashed table holds them.
constexpr size_t kDirectLimit = size_t{1} << 20;

// The entries of the program's bytes by their offset from the program's start, an expression's
// and a statement's apart: the lookup runs for every condition and assignment, so it is one load.
class ExpressionCache {
public:
    int32_t Find(const BYTE* token, bool statement) const
    {
        const auto at = static_cast<size_t>(reinterpret_cast<uintptr_t>(token) - reinterpret_cast<uintptr_t>(base_));
        if (at < direct_.size()) return statement ? direct_[at].statement : direct_[at].expression;
        return FindHashed(Key(token, statement));
    }

    void Insert(const BYTE* token, bool statement, int32_t entry)
    {
        const auto at = static_cast<size_t>(reinterpret_cast<uintptr_t>(token) - reinterpret_cast<uintptr_t>(base_));
        if (at < direct_.size()) {
            (statement ? direct_[at].statement : direct_[at].expression) = entry;
            return;
        }
        InsertHashed(Key(token, statement), entry);
    }

    // Sized to the program in place now: the cache is cleared whenever a program is loaded.
    void Clear()
    {
        slots_.clear();
        code.clear();
        used_ = 0;
        mask_ = 0;
        direct_.clear();
        base_ = gBas.programStart;
        if (gBas.programStart && gBas.programEnd > gBas.programStart) {
            const auto size = static_cast<size_t>(gBas.programEnd - gBas.programStart);
            if (size <= kDirectLimit) direct_.assign(size, Entries{});
        }
    }

    std::vector<bexpr::Op> code;

private:
    struct Entries {
        int32_t expression = kMissing;
        int32_t statement = kMissing;
    };
    struct Slot {
        uint32_t key = 0;
        int32_t entry = 0;
    };

    // Workspace offsets + 1, so that a key of 0 marks a free slot; statements and expressions
    // never begin at the same byte, but their keys are kept apart anyway.
    static uint32_t Key(const BYTE* token, bool statement)
    {
        return (bas_offset_of(token) + 1) | (statement ? 1u << 31 : 0u);
    }

    int32_t FindHashed(uint32_t key) const
    {
        if (slots_.empty()) return kMissing;
        for (uint32_t i = Hash(key);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key == key) return s.entry;
            if (s.key == 0) return kMissing;
        }
    }

    void InsertHashed(uint32_t key, int32_t entry)
    {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        for (uint32_t i = Hash(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == 0) {
                s = Slot{key, entry};
                ++used_;
                return;
            }
        }
    }

    uint32_t Hash(uint32_t key) const { return (key * 2654435761u) >> 7 & mask_; }

    void Grow()
    {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 256 : old.size() * 2, Slot{});
        mask_ = static_cast<uint32_t>(slots_.size() - 1);
        used_ = 0;
        for (const Slot& s : old)
            if (s.key != 0) InsertHashed(s.key, s.entry);
    }

    std::vector<Entries> direct_;
    const BYTE* base_ = nullptr;
    std::vector<Slot> slots_;
    uint32_t mask_ = 0;
    size_t used_ = 0;
};

ExpressionCache cache;

// The header's count, unused otherwise, marks the code of an integer variable compared with a
// constant: load, comparison, return.
constexpr uint8_t kIntCompareShape = 1;

void MarkShape(bexpr::Op* code)
{
    if (code[1].code == bexpr::kLoadInt && code[2].code >= bexpr::kIntEqualConst &&
        code[2].code <= bexpr::kIntLessEqualConst && code[3].code == bexpr::kReturnInt)
        code->count = kIntCompareShape;
}

// Compiles the expression (or, for `statement`, the assignment) at `token` and notes the result.
[[gnu::noinline]] int32_t EntryFor(BYTE* token, bool statement)
{
    const auto start = static_cast<int32_t>(cache.code.size());
    const bexpr::CompileResult result =
        statement ? bexpr::CompileAssignment(token, cache.code) : bexpr::Compile(token, cache.code);
    switch (result) {
    case bexpr::CompileResult::kDone:
        if (!statement) MarkShape(cache.code.data() + start);
        cache.Insert(token, statement, start);
        return start;
    case bexpr::CompileResult::kNotNumeric: cache.Insert(token, statement, kNotNumeric); return kNotNumeric;
    case bexpr::CompileResult::kUnresolved: return kNotNumeric;  // the general path resolves it; next time
    }
    return kNotNumeric;
}

[[gnu::noinline]] bool Compiled(BYTE*& token, BasNum& result)
{
    int32_t entry = cache.Find(token, false);
    if (entry == kMissing) entry = EntryFor(token, false);
    if (entry < 0) return false;
    const bexpr::Op* code = cache.code.data() + entry;
    // Where the general loop's operator stack would overflow, it is the one to report it.
    if (gBasOps.top + code->entries >= gBasOps.limit) return false;
    if (!bexpr::Run(code + 1, result)) return false;
    token = bas_address_of(code->aux);
    return true;
}

// A resolved variable's value when it lies among the variables; nullptr for a stray token
// pointer, which the general evaluator reports.
[[gnu::always_inline]] inline const BYTE* Operand(const BYTE* marker, size_t size)
{
    const uint32_t offset = static_cast<uint32_t>(bas_get32(marker + 1));
    const uint64_t low = bas_offset_of(gBas.variableBase);
    const uint64_t high = bas_offset_of(gBas.heapTop);
    if (offset < low || offset + static_cast<uint64_t>(size) > high) return nullptr;
    return bas_address_of(offset);
}

[[gnu::always_inline]] inline bool SimpleConstant(BYTE*& p, BasNum& result)
{
    p += basnum::ReadConstant(p, result);
    return true;
}

// Variables and constants, read in place: most expressions are one of them, or two and an
// operator, and cost less read directly than looked up.
[[gnu::always_inline]] inline bool Simple(BYTE*& p, BasNum& result)
{
    const BYTE* t = p;
    switch (*t) {
    case tok::kStaticVar:
        result = BasNum::Int(gBasStatic[t[1]]);
        p += 2;
        return true;
    case tok::kIntVar: {
        const BYTE* value = Operand(t, 4);
        if (!value) return false;
        int32_t v;
        std::memcpy(&v, value, 4);
        result = BasNum::Int(v);
        p += 5;
        return true;
    }
    case tok::kFloatVar: {
        const BYTE* value = Operand(t, 8);
        if (!value) return false;
        double v;
        std::memcpy(&v, value, 8);
        result = BasNum::Float(v);
        p += 5;
        return true;
    }
    // One case each: the constant's reader then knows which it reads and makes no second switch.
    case tok::kInt0: return SimpleConstant(p, result);
    case tok::kInt1: return SimpleConstant(p, result);
    case tok::kIntSmall: return SimpleConstant(p, result);
    case tok::kInt32: return SimpleConstant(p, result);
    case tok::kFloat0: return SimpleConstant(p, result);
    case tok::kFloat1: return SimpleConstant(p, result);
    case tok::kFloat: return SimpleConstant(p, result);
    default: return false;
    }
}

// The bytes of a variable or constant factor by its first byte (0 for every other factor), and
// whether it is a float.
struct SimpleFactor {
    uint8_t length = 0;
    bool isFloat = false;
};
constexpr std::array<SimpleFactor, 256> kSimple = [] {
    std::array<SimpleFactor, 256> t{};
    t[tok::kStaticVar] = {2, false};
    t[tok::kIntVar] = {5, false};
    t[tok::kFloatVar] = {5, true};
    t[tok::kInt0] = {1, false};
    t[tok::kInt1] = {1, false};
    t[tok::kIntSmall] = {2, false};
    t[tok::kInt32] = {5, false};
    t[tok::kFloat0] = {1, true};
    t[tok::kFloat1] = {1, true};
    t[tok::kFloat] = {9, true};
    return t;
}();

// The first bytes a compiled expression may begin with: the factors it takes, and a name not yet
// resolved, which it will once resolved.
constexpr std::array<bool, 256> kCompilable = [] {
    std::array<bool, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = kSimple[i].length != 0;
    for (int c : {int{tok::kVarUnresolved}, int{tok::kArrayElement}, int{tok::kArrayElement2}, int{'('}, int{'+'}, int{'-'}, int{tok::kNot}})
        t[static_cast<size_t>(c)] = true;
    return t;
}();

}  // namespace

bool bas_eval_number_fast(BYTE*& token, BasNum& result)
{
    // A variable or constant alone, or two and an operator, is read in place; the shape is told
    // from the markers before anything is read.
    BYTE* p = token;
    const SimpleFactor first = kSimple[*p];
    if (first.length != 0) {
        const uint32_t op = kBasOperators[p[first.length]];
        if (op == 0) return Simple(token, result);
        BYTE* q = p + first.length + 1;
        const SimpleFactor second = kSimple[*q];
        if (second.length != 0 && kBasOperators[q[second.length]] == 0) {
            BasNum left;
            BasNum right;
            if (!Simple(p, left) || !Simple(q, right)) return false;
            const int number = static_cast<int>(op & 0xFF);
            const bool done = first.isFloat || second.isFloat ? bas_num_op(number, left, right, result)
                                                              : basnum::IntOp(number, left.i, right.i, result);
            if (!done) return false;
            token = q;
            return true;
        }
    } else if (!kCompilable[*p]) {
        return false;
    }
    return Compiled(token, result);
}

namespace {

// An assignment the compiled code runs: false where it gives up.
[[gnu::noinline]] bool AssignByRun(const bexpr::Op* code)
{
    if (gBasOps.top + code->entries >= gBasOps.limit) return false;
    BasNum unused;
    if (!bexpr::Run(code + 1, unused)) return false;
    gBas.token = bas_address_of(code->aux);
    return true;
}

// An assignment met for the first time, or one the compiled form does not take.
[[gnu::noinline]] void AssignmentNotCompiled(int32_t entry)
{
    if (entry == kMissing) entry = EntryFor(gBas.token, true);
    if (entry < 0 || !AssignByRun(cache.code.data() + entry)) bas_statement_assign_general();
}

}  // namespace

// Here rather than beside the general path: the statement reaches the compiled code with no
// call between.
void bas_statement_assign()
{
    const int32_t entry = cache.Find(gBas.token, true);
    if (entry < 0) return AssignmentNotCompiled(entry);
    const bexpr::Op* code = cache.code.data() + entry;
    if (code[1].code == bexpr::kAddIntConst) {
        // X = X + constant, the counters of most loops.
        int32_t* slot = code[1].ip;
        *slot = static_cast<int32_t>(static_cast<uint32_t>(*slot) + code[1].aux);
        gBas.token = bas_address_of(code->aux);
        return;
    }
    if (!AssignByRun(code)) bas_statement_assign_general();
}

namespace {

bool Compare(bexpr::Code c, int32_t a, int32_t b)
{
    switch (c) {
    case bexpr::kIntEqualConst: return a == b;
    case bexpr::kIntNotEqualConst: return a != b;
    case bexpr::kIntGreaterConst: return a > b;
    case bexpr::kIntLessConst: return a < b;
    case bexpr::kIntGreaterEqualConst: return a >= b;
    case bexpr::kIntLessEqualConst: return a <= b;
    default: __builtin_unreachable();  // marked as a comparison when compiled
    }
}

// Runs a compiled condition; the general evaluator takes it where the code gives up.
[[gnu::noinline]] bool ConditionByRun(const bexpr::Op* code)
{
    if (gBasOps.top + code->entries < gBasOps.limit) {
        BasNum number;
        if (bexpr::Run(code + 1, number)) {
            gBas.token = bas_address_of(code->aux);
            return (number.isFloat ? bas_float_to_int(number.f) : number.i) != 0;
        }
    }
    return bas_eval_condition_general();
}

// An integer variable compared with a constant, the condition of most IF and WHILE statements,
// is read without running the code.
[[gnu::always_inline]] inline bool ConditionCompiled(const bexpr::Op* code)
{
    if (code->count != kIntCompareShape) return ConditionByRun(code);
    const bool truth = Compare(code[2].code, *code[1].ip, code[2].ci);
    gBas.token = bas_address_of(code->aux);
    return truth;
}

// A condition met for the first time, or one the compiled form does not take.
[[gnu::noinline]] bool ConditionNotCompiled(int32_t entry)
{
    BYTE* const token = gBas.token;
    if (entry == kMissing && kCompilable[*token]) entry = EntryFor(token, false);
    if (entry < 0) return bas_eval_condition_general();
    return ConditionCompiled(cache.code.data() + entry);
}

}  // namespace

// Here rather than beside the general evaluator: IF and WHILE reach the compiled code with no
// call between.
bool bas_eval_condition()
{
    const int32_t entry = cache.Find(gBas.token, false);
    if (entry < 0) return ConditionNotCompiled(entry);
    return ConditionCompiled(cache.code.data() + entry);
}

void bas_expr_cache_reset() { cache.Clear(); }
