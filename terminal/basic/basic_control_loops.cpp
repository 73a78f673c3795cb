// FOR/NEXT, WHILE/WEND and EXIT over the loop frames of the stack.
#include <cstring>

#include "terminal/basic/basic_assign.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/basic/basic_variables.h"

namespace {

constexpr int kMaxDistance = 0xFFFF;

// Workspace words and doubles are known by offset and need the base added; other targets already
// carry an address. FOR and NEXT must both use this, since NEXT compares the results to match a
// variable with its loop.
BYTE* VariableAddress(const BasLvalue& v)
{
    return v.kind == lkind::kWord || v.kind == lkind::kDouble ? gBas.workspaceBase + v.offset : v.address;
}

bool IntegerKind(int kind) { return kind == lkind::kInt || kind == lkind::kWord; }

// Workspace words go through bas_get32 because their offset is not required here to be a multiple
// of four.
int32_t ReadInt(int kind, BYTE* address)
{
    if (kind == lkind::kInt) return *reinterpret_cast<int32_t*>(address);
    return bas_get32(address);
}
void WriteInt(int kind, BYTE* address, int32_t value)
{
    if (kind == lkind::kInt) *reinterpret_cast<int32_t*>(address) = value;
    else bas_put32(address, static_cast<uint32_t>(value));
}

// Walks tokens across lines; at the end of the program raises error 46.
BYTE* NextToken(BYTE* p)
{
    // The next line's record starts right behind the end mark, and its header has to be stepped
    // over to reach a token.
    if (*p == tok::kEndOfLine) {
        BYTE* rec = p + 1;
        if (bas_is_end_marker(rec)) bas_error(46);
        return bas_line_exec(rec);
    }
    return bas_skip_token(p);
}

BYTE* AfterLoopEnd(BYTE* p) { return bas_skip_to_next_statement(p); }

}  // namespace

// Stores the start value before it evaluates the limit and step, so FOR I=1 TO I+5 has the limit
// 6. The limit is not tested here, so the body runs at least once: FOR I=5 TO 1 runs with 5 and
// ends at NEXT.
void bas_statement_for()
{
    ++gBas.token;
    BasLvalue control;
    bas_get_lvalue(control);
    if (control.kind != lkind::kInt && control.kind != lkind::kFloat && control.kind != lkind::kWord &&
        control.kind != lkind::kDouble)
        bas_error(67);
    // NEXT later writes through the stored address without a check of its own, so the range is
    // checked here.
    if (control.kind == lkind::kWord) bas_check_write(control.offset, 4);
    if (control.kind == lkind::kDouble) bas_check_write(control.offset, 8);
    if (*gBas.token != '=') bas_error(38);
    ++gBas.token;
    bas_eval_expr();
    const int32_t startTag = bas_top_tag();
    if (startTag != stk::kInt && startTag != stk::kFloat) bas_error(63);
    BYTE* address = VariableAddress(control);
    const bool integer = IntegerKind(control.kind);
    if (integer) {
        WriteInt(control.kind, address, bas_pop_number_as_int());
    } else {
        const double v = bas_pop_number_as_float();
        std::memcpy(address, &v, 8);
    }
    if (*gBas.token != tok::kTo) bas_error(49);
    ++gBas.token;
    bas_eval_expr();
    const int32_t limitTag = bas_top_tag();
    if (limitTag != stk::kInt && limitTag != stk::kFloat) bas_error(63);
    // Exactly one of these two lines pops the limit, in the type of the control variable; the
    // other leaves its value at 0.
    const double limitF = integer ? 0.0 : bas_pop_number_as_float();
    const int32_t limitI = integer ? bas_pop_number_as_int() : 0;
    double stepF = 1.0;
    int32_t stepI = 1;
    if (*gBas.token == tok::kStep) {
        ++gBas.token;
        bas_eval_expr();
        if (integer) stepI = bas_pop_number_as_int();
        else stepF = bas_pop_number_as_float();
        // A zero step would never bring the variable past its limit.
        if (integer ? stepI == 0 : stepF == 0.0) bas_error(6);
    }
    bas_check_statement_end();
    BYTE* loopStart = bas_skip_to_next_statement(gBas.token);
    if (integer) {
        // The first argument marks the loop for the short path of NEXT: a plain integer variable
        // with step 1. A workspace word does not qualify, as that path increments through an
        // int32_t pointer.
        bas_push_for_int(control.kind == lkind::kInt && stepI == 1, control.kind, address, loopStart, limitI, stepI);
    } else {
        bas_push_for_float(control.kind, address, loopStart, limitF, stepF);
    }
    gBas.token = loopStart;
}

namespace {

// The integer variable a NEXT names, when it is a plain one: its address and the bytes it takes.
const int32_t* NamedIntVariable(const BYTE* p, int& length)
{
    if (*p == tok::kStaticVar) {
        length = 2;
        return &gBasStatic[p[1]];
    }
    if (*p == tok::kIntVar) {
        length = 5;
        return reinterpret_cast<const int32_t*>(bas_variable_operand(p, 4));
    }
    length = 0;
    return nullptr;
}

// The usual loop: the innermost frame on top, a plain integer variable stepping by 1, below its
// limit, and NEXT alone or naming that variable. Anything else takes the full path.
bool NextSimple()
{
    auto* frame = bas_top_item<StackFor>();
    if (frame->tag != stk::kForInt || !frame->simple) return false;
    BYTE* p = gBas.token + 1;
    if (!bas_is_statement_end(*p)) {
        int length = 0;
        if (NamedIntVariable(p, length) != reinterpret_cast<const int32_t*>(frame->variable)) return false;
        p += length;
        // A comma is fine here: the innermost loop is about to repeat, so the names after it are
        // not reached.
        if (!bas_is_statement_end(*p) && *p != ',') return false;
    }
    auto* value = reinterpret_cast<int32_t*>(frame->variable);
    // Strictly below the limit means the increment cannot overflow and the result is still in
    // range. With limit 3, a value of 2 becomes 3 and repeats; a value of 3 goes to the full path,
    // which stores 4 and ends the loop.
    if (*value >= frame->limit.i) return false;
    ++*value;
    gBas.token = frame->loopStart;
    return true;
}

// Every other NEXT; apart so that the usual one sets up none of its frame.
[[gnu::noinline]] void NextGeneral()
{
    // Each round handles one loop. A loop that ends is popped, and a comma then moves on to the
    // next enclosing one, as in NEXT J,I; a loop that repeats leaves at once.
    ++gBas.token;
    for (;;) {
        StackFor* frame = bas_find_for();
        if (!frame) bas_error(53);
        if (!bas_is_statement_end(*gBas.token) && *gBas.token != ',') {
            BasLvalue named;
            bas_get_lvalue(named);
            // Addresses are compared, so the name must stand for the variable of the innermost
            // open loop.
            if (VariableAddress(named) != frame->variable) bas_error(54);
        }
        bool again;
        if (frame->tag == stk::kForInt) {
            // The sum wraps as integer "+" does; a sum that left the 32-bit range has passed
            // every limit, so the loop ends there instead of starting over from the other end.
            const int32_t step = frame->simple ? 1 : frame->step.i;
            const int64_t sum = int64_t{ReadInt(frame->kind, frame->variable)} + step;
            const auto v = static_cast<int32_t>(static_cast<uint32_t>(sum));
            WriteInt(frame->kind, frame->variable, v);
            // At 2147483647 with step 1 the sum is 2147483648 but v is -2147483648; the two
            // differ, so the loop ends.
            again = sum == v && (step >= 1 ? v <= frame->limit.i : v >= frame->limit.i);
        } else {
            double v;
            std::memcpy(&v, frame->variable, 8);
            v += frame->step.f;
            std::memcpy(frame->variable, &v, 8);
            // The sign of the step decides on which side of the limit the loop goes on; reaching
            // the limit exactly still repeats.
            again = frame->step.f > 0 ? v <= frame->limit.f : v >= frame->limit.f;
        }
        if (again) {
            gBas.token = frame->loopStart;
            return;
        }
        bas_pop_for();
        if (*gBas.token == ',') {
            ++gBas.token;
            continue;
        }
        bas_check_statement_end();
        return;
    }
}

}  // namespace

void bas_statement_next()
{
    // Each pass through a loop comes by here, so a long FOR loop can be stopped.
    bas_check_stop();
    if (NextSimple()) return;
    NextGeneral();
}

// The token has two distance bytes behind it, so the condition starts at offset 3. A true
// condition pushes a frame with the condition and the body for WEND. The first false one searches
// for the matching WEND and stores the distance, so later ones jump directly.
void bas_statement_while()
{
    BYTE* const whileToken = gBas.token;
    BYTE* const condition = whileToken + 3;
    gBas.token = condition;
    if (bas_eval_condition()) {
        bas_check_statement_end();
        BYTE* body = bas_skip_to_next_statement(gBas.token);
        bas_push_while(condition, body);
        gBas.token = body;
        return;
    }
    if (whileToken[0] == tok::kWhileResolved) {
        gBas.token = whileToken + 1 + bas_get16(whileToken + 1);
        return;
    }
    int depth = 1;
    BYTE* p = bas_skip_token(whileToken);
    for (;;) {
        const BYTE c = *p;
        // Nested loops count whether or not their own token has been resolved yet.
        if (c == tok::kWhile || c == tok::kWhileResolved) ++depth;
        if (c == tok::kWend && --depth == 0) break;
        if (c == tok::kEndOfLine && bas_is_end_marker(p + 1)) bas_error(46);
        p = NextToken(p);
    }
    BYTE* target = AfterLoopEnd(p + 1);
    // Counted from the distance field, as the resolved branch reads it: a token at 400 and a
    // target at 460 store 59. A distance that does not fit leaves the token alone, and the search
    // is repeated next time.
    const auto distance = target - (whileToken + 1);
    if (distance >= 0 && distance <= kMaxDistance) {
        whileToken[0] = tok::kWhileResolved;
        bas_put16(whileToken + 1, static_cast<unsigned>(distance));
    }
    gBas.token = target;
}

// Evaluates the condition again itself instead of going back to WHILE, so the frame stays in place
// while the loop repeats and is popped once the condition fails.
void bas_statement_wend()
{
    ++gBas.loopPoll;
    ++gBas.token;
    bas_check_statement_end();
    // Evaluating the condition moves gBas.token up to the WHILE, so the place after WEND is kept
    // for leaving the loop.
    BYTE* const after = gBas.token;
    StackWhile* frame = bas_find_while();
    if (!frame) bas_error(51);
    gBas.token = frame->condition;
    if (bas_eval_condition()) {
        gBas.token = frame->body;
    } else {
        bas_pop_while();
        gBas.token = AfterLoopEnd(after);
    }
    // Polling waits until gBas.token points at the statement to run next.
    if (gBas.loopPoll >= 2) bas_poll_events();
}

void bas_statement_exit()
{
    // The rest of the line holding EXIT is ignored, so a NEXT or WEND on it is not taken for the
    // end of the loop.
    BYTE* p = gBas.token;
    while (*p != tok::kEndOfLine) p = bas_skip_token(p);
    int depth = 1;
    for (;;) {
        p = NextToken(p);
        const BYTE c = *p;
        // FOR and WHILE share one depth count, so the first unmatched NEXT or WEND decides which
        // kind of loop is left. Without one, NextToken raises error 46 at the end of the program.
        if (c == tok::kWhile || c == tok::kWhileResolved || c == tok::kFor) {
            ++depth;
        } else if (c == tok::kWend || c == tok::kNext) {
            if (--depth == 0) {
                if (c == tok::kWend) {
                    if (bas_find_while()) bas_pop_while();
                } else if (bas_find_for()) {
                    bas_pop_for();
                }
                while (*p != tok::kEndOfLine) p = bas_skip_token(p);
                // Execution resumes on the line below the closing NEXT or WEND; statements behind
                // it on the same line are skipped.
                gBas.token = bas_next_line_exec(p);
                return;
            }
        }
    }
}
