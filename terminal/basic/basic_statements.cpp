// The statement loop: dispatch by token byte, line ends, END, labels, WAIT and the failed-line slot.
#include "terminal/basic/basic_statements.h"

#include <array>
#include <cstring>
#include <string>

#include "terminal/basic/basic_assign.h"
#include "terminal/basic/basic_byte_blocks.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_event_traps.h"
#include "terminal/basic/basic_ext_statements.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/basic/basic_variables.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/basic/basic_resets.h"
#include "terminal/kernel/display/text_output.h"

namespace {

// Runs a program in its executable form by indexing a 256-entry table with the byte under
// gBas.token and calling the handler found there. Handlers share that one pointer: each reads its
// operands through it and leaves it on the next byte to dispatch, so ":" and the end of a line are
// handlers too. The tables must be filled by bas_install_statements before bas_exec_loop starts,
// and bas_init_statements clears the per-run state. A run ends by exception, not by return.
// Character output with its multi-byte control sequences and DIM are handled here as well.
std::array<BasStatementHandler, 256> statementTable{};
std::array<BasStatementHandler, 256> extStatementTable{};
void (*eventPoll)() = nullptr;

constexpr BYTE kLastExtStatementCode = 47;
constexpr BYTE kLastExtFunctionCode = 66;
constexpr int kExtDispatchLine = 2559;

struct VduState {
    int code = -1;  // the control code being collected, -1 outside a sequence
    // Parameter bytes still to come before the collected code is acted on.
    int needed = 0;
};
VduState vdu;

// Drops a half-collected control sequence; the handler tables and the installed event poll are
// kept.
void ResetStatements()
{
    vdu = VduState{};
}

void StatementSyntax() { bas_error(5); }
void StatementInternal() { bas_internal_error("statement"); }
void StatementValueReturn() { bas_error(86); }
void StatementBrackets() { bas_error(1); }
// ":" between statements: every statement may be followed by another on the same line.
void StatementSeparator() { ++gBas.token; }

// Ignores the rest of the line after a label. It walks token by token because a zero byte inside
// an operand would otherwise pass for the end of the line. The pointer stays on the real zero
// byte, so the loop dispatches the line end next.
void StatementLabel()
{
    BYTE* p = gBas.token;
    while (*p != 0) p = bas_skip_token(p);
    gBas.token = p;
}

// 0xFD: a line that failed tokenising carries its error number and nothing else; otherwise the
// byte is RESTART.
void StatementFailedOrRestart()
{
    // bas_error does not return, so only RESTART gets beyond this line.
    if (bas_is_failed_line(gBas.token)) bas_error(gBas.token[1]);
    ++gBas.token;
    bas_check_statement_end();
    // Set after the end check, so a malformed RESTART leaves the flag alone, and before
    // bas_end_program, which throws.
    gBas.restart = true;
    bas_end_program();
}

// 0xFF and a second byte: 1..47 are statements; 0 and 48..66 are function codes standing where a
// statement should (a syntax error); higher codes lie beyond the statement table and are reported
// as an interpreter fault.
void StatementExtended()
{
    // The pointer is left on the second byte, not past it; the handler has to step over that byte
    // itself, just as a one-byte statement steps over its token.
    ++gBas.token;
    const BYTE code = *gBas.token;
    if (code > kLastExtFunctionCode) bas_error(130, kExtDispatchLine, "assign");
    // Code 50 gives nullptr here and so error 5, while code 70 has already stopped at the check
    // above. A code up to 47 with no registered handler also ends in error 5.
    const BasStatementHandler handler = code <= kLastExtStatementCode ? extStatementTable[code] : nullptr;
    if (!handler) bas_error(5);
    handler();
}

// The end of the statement is checked before the delay, so a malformed WAIT fails at once. Zero
// and negative counts do not wait; a count of 100 passes 500 to the kernel. The cast to unsigned
// makes a huge count wrap instead of overflowing a signed int.
void StatementWait()
{
    ++gBas.token;
    const int32_t n = bas_eval_int_arg();
    bas_check_statement_end();
    if (n > 0) Kernel_SysDelay(static_cast<unsigned>(n) * 5u);
}

void StatementSysSuspend()
{
    ++gBas.token;
    Kernel_SysSuspend();
}

}  // namespace

// Order matters: the defaults are written first and later assignments replace them, so a handler
// registered before this call would be lost. The extended table is not cleared here; its empty
// entries stay null and are caught at dispatch.
void bas_install_statements()
{
    for (auto& h : statementTable) h = &StatementSyntax;
    // These bytes, and the digits and letters below, report an interpreter fault instead of a
    // syntax error when they stand where a statement should begin.
    for (int c : std::initializer_list<int>{0x1A, 0x1B, 0x1E, 0x1F, 0x20, '@', 0x7F, 0x82, 0x86, 0x8A, 0x8D, 0x8F, 0x90, 0x91, 0x95, 0x9A, 0x9D,
                  0xA8, 0xAD, 0xB7, 0xB8, 0xB9, 0xBB, 0xD1, 0xD2, 0xD8, 0xE0, 0xE2, 0xE4, 0xE5, 0xE6, 0xE7, 0xED,
                  0xF6, 0xFA})
        statementTable[static_cast<size_t>(c)] = &StatementInternal;
    for (int c = '0'; c <= '9'; ++c) statementTable[static_cast<size_t>(c)] = &StatementInternal;
    for (int c = 'A'; c <= 'Z'; ++c) statementTable[static_cast<size_t>(c)] = &StatementInternal;
    for (int c = 0x5F; c <= 0x7A; ++c) statementTable[static_cast<size_t>(c)] = &StatementInternal;
    statementTable[tok::kEndOfLine] = &bas_line_end;
    // Relies on the variable tokens from kVarUnresolved to kStaticIndirect having consecutive
    // values; a token inserted between them becomes an assignment too.
    for (int c = tok::kVarUnresolved; c <= tok::kStaticIndirect; ++c) statementTable[static_cast<size_t>(c)] = &bas_statement_assign;
    statementTable['!'] = &bas_statement_assign;
    statementTable['$'] = &bas_statement_assign;
    statementTable['|'] = &bas_statement_assign;
    statementTable[tok::kGosubName] = &bas_statement_gosub_name;
    statementTable[tok::kGosubNameResolved] = &bas_statement_gosub_name;
    statementTable['='] = &StatementValueReturn;
    statementTable[':'] = &StatementSeparator;
    statementTable['['] = &StatementBrackets;
    statementTable[']'] = &StatementBrackets;
    statementTable[tok::kLabel] = &StatementLabel;
    statementTable[tok::kExtended] = &StatementExtended;
    statementTable[tok::kFailedLine] = &StatementFailedOrRestart;
    statementTable[tok::kIf] = &bas_statement_if;
    statementTable[tok::kIfBlock] = &bas_statement_if_resolved;
    statementTable[tok::kIfLine] = &bas_statement_if_resolved;
    statementTable[tok::kElse] = &bas_statement_else;
    statementTable[tok::kElseResolved] = &bas_statement_else_resolved;
    statementTable[tok::kElseBlock] = &bas_statement_else_block;
    statementTable[tok::kElseBlockResolved] = &bas_statement_else_block_resolved;
    statementTable[tok::kEndIf] = &bas_statement_end_if;
    statementTable[tok::kEnd] = &bas_statement_end;
    statementTable[tok::kGoto] = &bas_statement_goto;
    statementTable[tok::kGosub] = &bas_statement_gosub;
    statementTable[tok::kReturn] = &bas_statement_return;
    statementTable[tok::kOn] = &bas_statement_on;
    statementTable[tok::kFor] = &bas_statement_for;
    statementTable[tok::kNext] = &bas_statement_next;
    statementTable[tok::kWhile] = &bas_statement_while;
    statementTable[tok::kWhileResolved] = &bas_statement_while;
    statementTable[tok::kWend] = &bas_statement_wend;
    statementTable[tok::kExit] = &bas_statement_exit;
    statementTable[tok::kWait] = &StatementWait;
    statementTable[tok::kSysSuspend] = &StatementSysSuspend;
    statementTable[tok::kDim] = &bas_statement_dim;
    statementTable[tok::kPrint] = &bas_statement_print;
    bas_install_print_statements();
    bas_install_terminal_statements();
    bas_install_link_statements();
    bas_install_ext_statements();
}

// A BYTE index cannot leave the 256 entries, but the loop calls the entry without a null test, so
// the handler must not be null.
void bas_set_statement(BYTE token, BasStatementHandler handler) { statementTable[token] = handler; }
// Codes above kLastExtStatementCode can be stored but are never dispatched.
void bas_set_ext_statement(BYTE code, BasStatementHandler handler) { extStatementTable[code] = handler; }
BasStatementHandler bas_statement_handler(BYTE token) { return statementTable[token]; }

// Has no exit test: it is left only when a handler does not return, as when bas_end_program throws
// BasicRunEnd. A handler that fails to move the pointer would be called again forever.
void bas_exec_loop(BYTE* start)
{
    gBas.token = start;
    for (;;) statementTable[*gBas.token]();
}

void bas_line_end()
{
    // The next line's record starts right after the zero byte. Its second byte is the high byte of
    // the line number; the largest number, 65279, is 0xFEFF, so 0xFF there can only be the end
    // marker.
    BYTE* next = gBas.token + 1;
    if (bas_is_end_marker(next)) bas_end_program();
    gBas.token = bas_line_exec(next);
    // Polled after the pointer has moved, so whatever the poll runs finds it on the next line's
    // first statement.
    bas_poll_events();
}

// Everything to be cleared or shut down must come before the throw. Stack items are not removed
// here; bas_init_statements sets up the stack again for the next run.
void bas_end_program()
{
    gBas.gosubFrame = nullptr;
    gBas.token = nullptr;
    bas_traps_end();
    throw BasicRunEnd{};
}

void bas_statement_not_ended() { bas_error(5); }

// Tells END IF, END SUB and plain END apart by the byte after the token. For END SUB the pointer
// is still on END when the other handler takes over.
void bas_statement_end()
{
    BYTE* p = gBas.token + 1;
    if (*p == tok::kIf) {
        // "END  IF" with more than one blank: END, then IF with its placeholders.
        gBas.token = bas_skip_token(p);
        bas_check_statement_end();
        gBas.token = bas_skip_to_next_statement(gBas.token);
        return;
    }
    if (*p == tok::kSub) {
        bas_statement_end_sub();
        return;
    }
    gBas.token = p;
    bas_check_statement_end();
    bas_end_program();
}

void bas_statement_end_if()
{
    ++gBas.token;
    bas_check_statement_end();
    gBas.token = bas_skip_to_next_statement(gBas.token);
}

// Passes one ":" at most, then moves to the next line if the line ends there. That step bypasses
// bas_line_end, so no event poll or stop check happens for it.
BYTE* bas_skip_to_next_statement(BYTE* p)
{
    if (*p == ':') ++p;
    if (*p == tok::kEndOfLine) return bas_next_line_exec(p);
    return p;
}

BYTE* bas_next_line_exec(BYTE* endOfLine)
{
    BYTE* next = endOfLine + 1;
    if (bas_is_end_marker(next)) return endOfLine;  // the end-of-line slot then ends the program
    return bas_line_exec(next);
}

void bas_stop_if_asked() { Task_EndIfDeleted(); }

void bas_poll_traps()
{
    if (eventPoll) eventPoll();
}

void bas_set_event_poll(void (*poll)()) { eventPoll = poll; }

// A small state machine fed one byte per call. A printable byte outside a sequence is shown at
// once; a control byte opens a sequence that is acted on when its last parameter has arrived. For
// example, 17 sets needed to 1 and returns, and a following 65 is taken as its parameter, not
// printed as "A", after which code 17 raises error 1.
void bas_vdu_out(int byte)
{
    byte &= 0xFF;
    if (vdu.code < 0) {
        if (byte >= 0x20) {
            Lcd_PutChar(byte == 0x7F ? ' ' : byte, 0, 1);
            return;
        }
        vdu.code = byte;
        switch (byte) {
        case 1: case 17: case 22: vdu.needed = 1; break;
        case 18: case 31: vdu.needed = 2; break;
        case 28: case 29: vdu.needed = 4; break;
        case 19: case 25: vdu.needed = 5; break;
        case 24: vdu.needed = 8; break;
        case 23: vdu.needed = 9; break;
        default: vdu.needed = 0; break;
        }
    } else {
        // Parameters are only counted; their values are not kept.
        --vdu.needed;
    }
    if (vdu.needed > 0) return;
    const int code = vdu.code;
    // Closed before acting, because bas_error does not return and would otherwise leave the
    // sequence open for later output.
    vdu.code = -1;
    switch (code) {
    case 7: case 8: case 10: case 13: case 27:
        Lcd_PutChar(code, 0, 1);
        return;
    case 5: case 16: case 18: case 24: case 25: case 29:
        bas_error(3);
    case 9: case 11: case 12: case 17: case 19: case 20: case 22: case 23: case 26: case 28: case 30: case 31:
        bas_error(1);
    // The remaining codes do nothing, though code 1 has still swallowed the byte after it.
    default:
        return;
    }
}

void bas_init_statements()
{
    gBas.token = nullptr;
    // A sequence left open by the last run must not eat this run's first characters.
    vdu = VduState{};
    bas_init_stack();
    bas_opstack_init();
    bas_reset_static_variables();
}

void bas_newline() { Lcd_Printf("\n"); }

void bas_unsupported() { bas_error(1); }

// A resolved reference holds a 32-bit workspace offset after its token byte; any other is handed
// to bas_resolve_line_ref.
BYTE* bas_line_ref_target(BYTE* p)
{
    if (*p == tok::kLineRefResolved) return bas_address_of(static_cast<uint32_t>(bas_get32(p + 1)));
    return bas_resolve_line_ref(p);
}

// Takes a comma-separated list in which each item is an array or a byte block. Items are carried
// out one by one, so those before a failing item keep their effect.
void bas_statement_dim()
{
    ++gBas.token;
    for (;;) {
        BYTE* marker = gBas.token;
        const BYTE m = *marker;
        if (m == tok::kVarUnresolved) {
            const char* name = bas_source_operand(marker, static_cast<uint32_t>(bas_get32(marker + 1)));
            const int length = bas_name_length(name);
            // The stored name includes its opening bracket, which is what separates an array from
            // a byte block.
            const bool array = name[length - 1] == '(' || name[length - 1] == '[';
            BasVariable* record = bas_find_variable(name, length);
            if (array) {
                const std::string shown = bas_name_for_message(name, length);
                if (!record) record = bas_create_variable(name, length);
                if (record->value.array) bas_error(27, shown.c_str());
                // One token byte and its four-byte operand.
                gBas.token += 5;
                bas_dim_array(record);
            } else {
                if (!record) {
                    if (marker[5] == '!') bas_error(13, bas_name_for_message(name, length).c_str());
                    record = bas_create_variable(name, length);
                }
                if (record->kind != vkind::kInt && record->kind != vkind::kFloat) bas_error(67);
                // Rewrites the reference where it stands. gBas.token still points at it, so the
                // byte-block code below reads it as an already resolved variable.
                bas_rewrite_reference(marker, record, name);
                goto byteBlock;
            }
        } else if (m == tok::kWholeArray || m == tok::kArrayElement) {
            auto* record = bas_record_operand(marker);
            if (record->value.array) bas_error(27, bas_name_for_message(record->name, static_cast<int>(std::char_traits<char>::length(record->name))).c_str());
            gBas.token += 5;
            bas_dim_array(record);
        } else if (m == tok::kStaticVar || m == tok::kIntVar || m == tok::kFloatVar || m == tok::kStaticIndirect ||
                   m == tok::kIntVarIndirect || m == tok::kFloatVarIndirect) {
        byteBlock:
            // A byte block: the variable receives the block's offset.
            BasLvalue target;
            const bool indirect = *gBas.token == tok::kStaticIndirect || *gBas.token == tok::kIntVarIndirect ||
                                  *gBas.token == tok::kFloatVarIndirect;
            if (indirect) {
                bas_get_lvalue(target);
            } else {
                const BYTE k = *gBas.token;
                if (k == tok::kStringVar) bas_error(67);
                bas_get_lvalue(target);
            }
            // The size is the highest index, not the count: 9 allocates 10 bytes, at offsets 0 to
            // 9, and 0 allocates one. A size of -1 allocates nothing and yields the current top of
            // the heap; anything lower is an error.
            const int32_t size = bas_eval_int_arg();
            if (size < -1) bas_error(25, "");
            int32_t offset;
            if (size == -1) {
                offset = static_cast<int32_t>(bas_offset_of(gBas.heapTop));
            } else {
                BYTE* block = bas_byte_block_alloc(static_cast<DWORD>(size) + 1);
                if (!block) bas_error(24);
                offset = static_cast<int32_t>(bas_offset_of(block));
            }
            if (target.kind == lkind::kFloat) {
                // A float variable stores the offset as a double, copied bytewise so that the
                // address needs no alignment.
                const double v = offset;
                std::memcpy(target.address, &v, 8);
            } else if (target.kind == lkind::kInt) {
                *reinterpret_cast<int32_t*>(target.address) = offset;
            } else if (target.kind == lkind::kWord) {
                bas_write_word(target.offset, offset);
            } else {
                bas_error(67);
            }
        } else {
            bas_error(37);
        }
        if (*gBas.token == ',') {
            ++gBas.token;
            continue;
        }
        break;
    }
    bas_check_statement_end();
}

void BasicStatements_ResetGlobals()
{
    ResetStatements();
}
