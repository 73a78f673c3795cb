// The statement loop, its dispatch table and the helpers control statements share.
#pragma once

#include "platform/types/types.h"
#include "terminal/basic/basic_event_traps.h"
#include "terminal/basic/basic_lines.h"
#include "terminal/basic/basic_state.h"

using BasStatementHandler = void (*)();
// Later statement sets (terminal, file, PRINT) register their handlers by token byte.
// Fills the statement tables: every token a syntax error, then each statement. Start-up only,
// before bas_install_factors (some function groups add statements of their own).
void bas_install_statements();
void bas_set_statement(BYTE token, BasStatementHandler handler);
void bas_set_ext_statement(BYTE code, BasStatementHandler handler);
// The handler a token runs now (so a harness can wrap it, as the fuzz target counts statements).
BasStatementHandler bas_statement_handler(BYTE token);

[[noreturn]] void bas_exec_loop(BYTE* start);
void bas_line_end();
[[noreturn]] void bas_end_program();
inline bool bas_is_statement_end(BYTE c) { return c == 0x00 || c == ':' || c == 0x9F || c == 0xA0; }
[[noreturn]] void bas_statement_not_ended();
inline void bas_check_statement_end()
{
    if (!bas_is_statement_end(*gBas.token)) bas_statement_not_ended();
}
void bas_vdu_out(int byte);
void bas_init_statements();
void bas_newline();
[[noreturn]] void bas_unsupported();

// After a statement that steps over its ":": past a ":" and, at the end of the line, to the next.
BYTE* bas_skip_to_next_statement(BYTE* p);
// The executable part of the line after the one holding p's end-of-line byte.
BYTE* bas_next_line_exec(BYTE* endOfLine);
// Ends the running task here when it has been told to stop (closing the window, a test's reset).
// A loop that never waits must still end when its task is told to: every 64th line end or jump
// asks, which costs little next to the statements and answers within microseconds.
void bas_stop_if_asked();
inline void bas_check_stop()
{
    if ((++gBas.stopPoll & 63u) == 0) bas_stop_if_asked();
}
// Polls the event traps through the poll that the traps install at run start; with no trap
// armed a poll is this test and the look for a stop request.
void bas_poll_traps();
inline void bas_poll_events()
{
    bas_check_stop();
    gBas.loopPoll = 0;
    if (bas_traps_armed()) bas_poll_traps();
}
void bas_set_event_poll(void (*poll)());
// The event traps' parts of ON (entered on the ON token) and of RETURN and END SUB (given the
// return position after the frame is popped).
void bas_set_on_event(void (*handler)());
void bas_set_trap_handback(void (*handback)(BYTE* returnPosition));

// Statement handlers shared between the control-statement files.
void bas_statement_if();
void bas_statement_if_resolved();
void bas_statement_else();
void bas_statement_else_resolved();
void bas_statement_else_block();
void bas_statement_else_block_resolved();
void bas_statement_end_if();
void bas_statement_end();
void bas_statement_goto();
void bas_statement_gosub();
void bas_statement_gosub_name();
void bas_statement_return();
void bas_statement_end_sub();
void bas_statement_on();
void bas_statement_for();
void bas_statement_next();
void bas_statement_while();
void bas_statement_wend();
void bas_statement_exit();
void bas_statement_dim();
void bas_statement_print();
// Jumps to a line reference (0x1E or 0x1F) at p, resolving it first when needed.
BYTE* bas_line_ref_target(BYTE* p);
bool bas_line_is_block_if(BYTE* exec);

// PRINT's companions: CLS, CLOSE #, BPUT # and INPUT_LEN; called once with the statement table.
void bas_install_print_statements();
// The terminal's display, sound, keypad, power and clock statements, and its link and reader ones.
void bas_install_terminal_statements();
void bas_install_link_statements();
// SET_COM('s line-setting word from its five arguments.
int bas_com_line_setting(int port, int baud, int parity, int data, int flow);
