// IF, ELSE and END IF: the first execution finds both targets and rewrites the token so that
// later executions jump by the stored distances.
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/basic/basic_tokens.h"

namespace {

constexpr int kMaxDistance = 0xFFFF;

// END IF comes either as one token or as END followed by an IF token, so both spellings close a
// block.
bool IsEndIf(const BYTE* exec)
{
    return exec[0] == tok::kEndIf || (exec[0] == tok::kEnd && (exec[1] == tok::kIf || exec[1] == tok::kIfBlock));
}
bool IsBlockElse(const BYTE* exec) { return exec[0] == tok::kElseBlock || exec[0] == tok::kElseBlockResolved; }

// Stores a jump distance; false when the target lies beyond what 16 bits can hold.
bool FitsDistance(const BYTE* placeholder, const BYTE* target)
{
    const auto distance = target - placeholder;
    return distance >= 0 && distance <= kMaxDistance;
}

// Steps by whole tokens, because an operand byte may have the same value as the end-of-line mark.
BYTE* EndOfLine(BYTE* p)
{
    while (*p != tok::kEndOfLine) p = bas_skip_token(p);
    return p;
}

BYTE* NextLineRecord(BYTE* exec) { return EndOfLine(exec) + 1; }

// Follows a line reference at a single-line IF's target.
BYTE* FollowReference(BYTE* target)
{
    // After THEN or ELSE a bare line number means a jump, so the target becomes the line it names.
    if (*target == tok::kLineRef || *target == tok::kLineRefResolved) return bas_line_ref_target(target);
    return target;
}

void CountLoopPoll()
{
    // Events are polled only once the shared counter, which WEND also raises, has reached 2.
    if (++gBas.loopPoll >= 2) bas_poll_events();
}

}  // namespace

// A line opens a block when it holds an IF and its last token is THEN. A line with a block ELSE,
// such as ELSE IF x THEN, does not count: it continues the enclosing IF and shares its END IF, so
// counting it would unbalance the depth.
bool bas_line_is_block_if(BYTE* exec)
{
    bool sawIf = false;
    BYTE last = 0;
    for (BYTE* p = exec; *p != tok::kEndOfLine; p = bas_skip_token(p)) {
        if (IsBlockElse(p)) return false;
        if (*p == tok::kIf || *p == tok::kIfBlock) sawIf = true;
        last = *p;
    }
    return sawIf && last == tok::kThen;
}

// The IF token takes five bytes: the token, two bytes for the true distance, two for the false
// distance; the condition follows. Each distance counts from its own field. With the token at 100
// and targets at 120 and 150, the fields at 101 and 103 receive 19 and 47.
void bas_statement_if()
{
    BYTE* const ifToken = gBas.token;
    gBas.token += 5;
    const bool condition = bas_eval_condition();
    BYTE* p = gBas.token;
    BYTE* trueTarget = nullptr;
    BYTE* falseTarget = nullptr;
    bool cache = true;
    BYTE resolved;
    if (*p == tok::kThen && p[1] == tok::kEndOfLine) {
        resolved = tok::kIfBlock;
        trueTarget = bas_next_line_exec(p + 1);
        int depth = 1;
        BYTE* rec = p + 2;
        for (;;) {
            if (bas_is_end_marker(rec)) {
                // A true condition can still run its block without an END IF; falseTarget stays
                // null and is not used on this path.
                if (!condition) bas_error(45);
                cache = false;  // no false target exists; a later false test reports it
                break;
            }
            BYTE* exec = bas_line_exec(rec);
            if (IsEndIf(exec)) {
                if (--depth < 1) {
                    falseTarget = exec;  // running END IF steps to what follows it
                    break;
                }
            } else if (IsBlockElse(exec) && depth == 1) {
                // The block ELSE token has two distance bytes behind it. What follows on the line,
                // such as the IF of an ELSE IF, runs next; a bare ELSE leads to the next line.
                falseTarget = exec + 3;
                if (*falseTarget == tok::kEndOfLine) falseTarget = bas_next_line_exec(falseTarget);
                break;
            } else if (bas_line_is_block_if(exec)) {
                ++depth;
            }
            rec += bas_line_length(rec);
        }
    } else {
        resolved = tok::kIfLine;
        // ELSE directly after the condition means there is no true part, so a true condition goes
        // on with the next line.
        if (*p == tok::kElse || *p == tok::kElseResolved) {
            falseTarget = p + 3;
            trueTarget = bas_next_line_exec(EndOfLine(p));
        } else {
            trueTarget = *p == tok::kThen ? p + 1 : p;
            BYTE* q = p;
            while (*q != tok::kEndOfLine && *q != tok::kElse && *q != tok::kElseResolved) q = bas_skip_token(q);
            falseTarget = *q == tok::kEndOfLine ? bas_next_line_exec(q) : q + 3;
        }
    }
    // Both distances must fit, or the token stays as it was and the next execution searches again.
    // cache is tested first because falseTarget may be null.
    if (cache && FitsDistance(ifToken + 1, trueTarget) && FitsDistance(ifToken + 3, falseTarget)) {
        ifToken[0] = resolved;
        bas_put16(ifToken + 1, static_cast<unsigned>(trueTarget - (ifToken + 1)));
        bas_put16(ifToken + 3, static_cast<unsigned>(falseTarget - (ifToken + 3)));
    }
    BYTE* target = condition ? trueTarget : falseTarget;
    gBas.token = resolved == tok::kIfLine ? FollowReference(target) : target;
}

// Needs no search: the condition is evaluated first, then the matching distance is added to the
// address of its own field.
void bas_statement_if_resolved()
{
    BYTE* const ifToken = gBas.token;
    gBas.token += 5;
    const bool condition = bas_eval_condition();
    BYTE* target = condition ? ifToken + 1 + bas_get16(ifToken + 1) : ifToken + 3 + bas_get16(ifToken + 3);
    if (ifToken[0] == tok::kIfLine) {
        gBas.token = FollowReference(target);
    } else {
        gBas.token = target;
        CountLoopPoll();
    }
}

// Reached when the true part of a single-line IF has run up to its ELSE, so the rest of the line
// is skipped.
void bas_statement_else()
{
    BYTE* const elseToken = gBas.token;
    BYTE* target = bas_next_line_exec(EndOfLine(elseToken));
    if (FitsDistance(elseToken + 1, target)) {
        elseToken[0] = tok::kElseResolved;
        bas_put16(elseToken + 1, static_cast<unsigned>(target - (elseToken + 1)));
    }
    gBas.token = target;
}

void bas_statement_else_resolved() { gBas.token = gBas.token + 1 + bas_get16(gBas.token + 1); }

// Reached at the end of a true block, so it looks for the matching END IF and passes over further
// ELSE parts. A nested block IF raises the depth to 2, its END IF lowers it to 1, and the next END
// IF reaches 0.
void bas_statement_else_block()
{
    BYTE* const elseToken = gBas.token;
    BYTE* rec = NextLineRecord(elseToken);
    int depth = 1;
    BYTE* target = nullptr;
    for (;;) {
        if (bas_is_end_marker(rec)) bas_error(45);
        BYTE* exec = bas_line_exec(rec);
        if (IsEndIf(exec)) {
            if (--depth == 0) {
                target = exec;
                break;
            }
        } else if (bas_line_is_block_if(exec)) {
            ++depth;
        }
        rec += bas_line_length(rec);
    }
    if (FitsDistance(elseToken + 1, target)) {
        elseToken[0] = tok::kElseBlockResolved;
        bas_put16(elseToken + 1, static_cast<unsigned>(target - (elseToken + 1)));
    }
    gBas.token = target;
}

void bas_statement_else_block_resolved() { gBas.token = gBas.token + 1 + bas_get16(gBas.token + 1); }
