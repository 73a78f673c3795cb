// GOTO, GOSUB (by line and by SUB name), RETURN, END SUB and the computed ON.
#include <string>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/basic/basic_variables.h"
#include "terminal/basic/basic_resets.h"

namespace {

using OnEventHandler = void (*)();
OnEventHandler onEvent = nullptr;
// Receives the resume position after each RETURN or END SUB, once the frame is popped.
void (*trapHandback)(BYTE*) = nullptr;

void ResetJumps()
{
    onEvent = nullptr;
    trapHandback = nullptr;
}

// The four bytes after the marker hold a distance back from the marker, and the name starts one
// byte after that place. A marker at 200 with distance 60 gives a name at 141.
const char* NameAt(const BYTE* nameRef) { return reinterpret_cast<const char*>(nameRef - bas_get32(nameRef + 1) + 1); }

BasVariable* DefinitionAt(BYTE* nameRef)
{
    const char* name = NameAt(nameRef);
    return bas_find_definition(name, bas_ident_length(name));
}

// The target of a line-number operand at p: a reference or a parenthesised expression.
BYTE* LineTarget(BYTE*& p)
{
    // A reference is five bytes long, the marker and a four-byte operand, and p must end up behind
    // it.
    if (*p == tok::kLineRef || *p == tok::kLineRefResolved) {
        BYTE* target = bas_line_ref_target(p);
        p += 5;
        return target;
    }
    // The evaluator reads through gBas.token, so p is lent to it and taken back afterwards.
    gBas.token = p;
    const int32_t number = bas_eval_int_arg();
    p = gBas.token;
    if (number < 0 || number > kBasMaxLineNumber) bas_error(11);
    BYTE* rec = bas_find_line(static_cast<unsigned>(number));
    // The search may stop at another line, so a computed number is accepted only on an exact
    // match.
    if (bas_is_end_marker(rec) || bas_line_number(rec) != static_cast<unsigned>(number)) bas_error(12, number);
    return bas_line_exec(rec);
}

// Past the rest of the statement and a following ":", to the next line at its end.
BYTE* AfterStatement(BYTE* p)
{
    // A colon or ELSE inside parentheses does not end the statement, so only those at depth 0
    // count.
    int depth = 0;
    while (*p != tok::kEndOfLine && !(depth == 0 && (*p == ':' || *p == tok::kElse || *p == tok::kElseResolved))) {
        if (*p == '(') ++depth;
        if (*p == ')') --depth;
        p = bas_skip_token(p);
    }
    // Returning to the ELSE itself lets the ELSE statement skip the false part of the line.
    if (*p == tok::kElse || *p == tok::kElseResolved) return p;
    return bas_skip_to_next_statement(p);
}

void CallDefinition(BasVariable* definition, BYTE* returnPoint)
{
    bas_push_gosub(returnPoint);
    gBas.token = definition->value.definition->bodyStart;
}

// Loops left open inside the subroutine lie above its GOSUB frame, so they are unwound before the
// frame is popped. The caller supplies the error number for a return with no GOSUB active: 82 for
// RETURN, 85 for END SUB.
void Return(int errorWhenOutside)
{
    if (!gBas.gosubFrame) bas_error(errorWhenOutside);
    if (bas_top_tag() != stk::kGosub) bas_unwind_to_tag(stk::kGosub);
    gBas.token = bas_pop_gosub();
    if (trapHandback) trapHandback(gBas.token);
}

}  // namespace

void bas_set_on_event(void (*handler)()) { onEvent = handler; }
void bas_set_trap_handback(void (*handback)(BYTE*)) { trapHandback = handback; }

void bas_statement_goto()
{
    // Checking here lets a program that loops by GOTO alone be stopped.
    bas_check_stop();
    BYTE* p = gBas.token + 1;
    if (*p == tok::kNameRef) {
        if (p[5] == '(') {
            gBas.token = p + 5;
            bas_error(5);
        }
        BasVariable* label = DefinitionAt(p);
        gBas.token = p + 5;
        bas_check_statement_end();
        gBas.token = label->value.definition->bodyStart;
        return;
    }
    BYTE* target = LineTarget(p);
    gBas.token = p;
    // The end check reads gBas.token, so it must run before the token moves to the target.
    bas_check_statement_end();
    gBas.token = target;
}

void bas_statement_gosub()
{
    BYTE* p = gBas.token + 1;
    // Only a line reference is accepted here; a computed line number is possible with GOTO and ON.
    if (*p != tok::kLineRef && *p != tok::kLineRefResolved) bas_error(5);
    BYTE* target = LineTarget(p);
    gBas.token = p;
    bas_check_statement_end();
    // The return point is the end of the operand. Pushing after the check means a malformed
    // statement leaves no frame behind.
    bas_push_gosub(p);
    gBas.token = target;
}

// The first execution looks the name up and stores the definition's workspace offset over the name
// distance; later ones go straight to that offset. The marker changes together with the operand,
// because it tells which of the two meanings the four bytes have.
void bas_statement_gosub_name()
{
    BYTE* const marker = gBas.token;
    BYTE* const nameRef = marker + 1;
    if (*marker == tok::kGosubName) {
        if (*nameRef != tok::kNameRef) bas_error(83);
        if (nameRef[5] == '(') {
            gBas.token = nameRef + 5;
            bas_error(5);
        }
        BasVariable* definition = DefinitionAt(nameRef);
        marker[0] = tok::kGosubNameResolved;
        bas_put32(nameRef + 1, bas_offset_of(definition));
        gBas.token = nameRef + 5;
        bas_check_statement_end();
    }
    auto* definition = reinterpret_cast<BasVariable*>(bas_address_of(static_cast<uint32_t>(bas_get32(nameRef + 1))));
    gBas.token = nameRef + 5;
    if (*gBas.token == '(') bas_error(17, bas_name_for_message(definition->name + 1, static_cast<int>(std::char_traits<char>::length(definition->name)) - 1).c_str());
    bas_check_statement_end();
    CallDefinition(definition, gBas.token);
}

void bas_statement_return()
{
    ++gBas.token;
    bas_check_statement_end();
    Return(82);
}

void bas_statement_end_sub()
{
    // END, SUB and the empty name reference the tokeniser gives a SUB without a name.
    BYTE* p = gBas.token + 2;
    // The tokeniser may place a GOSUB marker before the name, so both it and the five-byte name
    // reference are optional here.
    if (*p == tok::kGosub || *p == tok::kGosubName) ++p;
    if (*p == tok::kNameRef) p += 5;
    gBas.token = p;
    bas_check_statement_end();
    Return(85);
}

// Picks entry n of the list. Zero goes to the end of the line, a negative n takes the ELSE part or
// raises error 59. An n beyond the list continues after ELSE or on the next line, but raises error
// 59 when a colon ends the list. For ON 2 GOTO 100,200 one entry and its comma are skipped,
// leaving p at 200.
void bas_statement_on()
{
    BYTE* const onToken = gBas.token;
    const BYTE next = onToken[1];
    // The byte after ON alone decides between an event trap and a computed jump; gBas.token still
    // points at ON when the handler starts.
    const bool eventForm = next == 0xBB || next == 0xB8 || next == 0x8D || next == 0xA8 || next == 0x9D ||
                           next == 0x8F || next == 0x95;
    if (eventForm) {
        if (!onEvent) bas_error(1);
        onEvent();
        return;
    }
    ++gBas.token;
    const int32_t n = bas_eval_int_arg();
    BYTE* p = gBas.token;
    if (n == 0) {
        while (*p != tok::kEndOfLine) p = bas_skip_token(p);
        gBas.token = p;
        return;
    }
    if (n < 0) {
        while (*p != tok::kEndOfLine && *p != tok::kElse && *p != tok::kElseResolved) p = bas_skip_token(p);
        if (*p == tok::kEndOfLine) bas_error(59, n);
        gBas.token = p + 3;
        return;
    }
    const BYTE kind = *p;
    if (kind != tok::kGoto && kind != tok::kGosub && kind != tok::kGosubName) bas_error(5);
    ++p;
    // Entry n of the list; commas inside parentheses belong to the entries.
    for (int32_t entry = 1; entry < n; ++entry) {
        int depth = 0;
        BYTE* start = p;
        while (!(depth == 0 && (*p == ',' || *p == tok::kEndOfLine || *p == ':' || *p == tok::kElse ||
                                *p == tok::kElseResolved))) {
            if (*p == '(') ++depth;
            if (*p == ')') --depth;
            p = bas_skip_token(p);
        }
        if (*p == tok::kElse || *p == tok::kElseResolved) {
            if (p[3] == tok::kLineRef || p[3] == tok::kLineRefResolved) {
                gBas.token = p;
                bas_error(5);
            }
            gBas.token = p + 3;
            return;
        }
        if (*p == tok::kEndOfLine) {
            gBas.token = bas_next_line_exec(p);
            return;
        }
        if (*p == ':') bas_error(59, n);
        // Nothing between two commas is an error, even when a later entry is the chosen one.
        if (p == start) bas_error(39);
        ++p;  // the comma
    }
    // Covers a list with no entry at this position, for instance after a trailing comma.
    if (*p == tok::kElse || *p == tok::kElseResolved || *p == tok::kEndOfLine) {
        gBas.token = *p == tok::kEndOfLine ? bas_next_line_exec(p) : p + 3;
        return;
    }
    if (*p == tok::kNameRef) {
        BasVariable* definition = DefinitionAt(p);
        if (p[5] == '(') bas_error(17, NameAt(p));
        if (kind == tok::kGoto) {
            gBas.token = definition->value.definition->bodyStart;
            return;
        }
        // The return point lies behind the whole list, so RETURN does not run into the remaining
        // entries.
        CallDefinition(definition, AfterStatement(p));
        return;
    }
    BYTE* target = LineTarget(p);
    if (kind == tok::kGoto) {
        gBas.token = target;
        return;
    }
    bas_push_gosub(AfterStatement(p));
    gBas.token = target;
}

void BasicControlJumps_ResetGlobals()
{
    ResetJumps();
}
