// The expression evaluator: factors, the operator-precedence loop and the scalar binary operators.
#pragma once

#include <cstdint>

#include "platform/types/types.h"

// Evaluates the expression at the token pointer, leaving one value item on the stack.
void bas_eval_expr();
// Evaluates one factor (no binary operators).
void bas_eval_factor();
int32_t bas_eval_int_arg();
int32_t bas_eval_int_factor();
// The top value as a number: integer, or float truncated towards zero; error 63 for anything else.
int32_t bas_pop_number_as_int();
double bas_pop_number_as_float();
// The condition of IF and WHILE: an integer, or a float truncated; true when not zero.
bool bas_eval_condition();
void bas_opstack_init();

// Conversion of a float where an integer is needed: truncation to 64 bits, low 32 bits kept.
inline int32_t bas_float_to_int(double value)
{
    if (!(value > -9.2e18 && value < 9.2e18)) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value))));
}

// Factor handlers by token byte; later statements and functions register theirs here.
using BasFactorHandler = void (*)();
// Fills the factor and function tables (and the statements some function groups add). Start-up
// only, after bas_install_statements.
void bas_install_factors();
void bas_set_factor_handler(BYTE token, BasFactorHandler handler);
// Handlers of the extended functions (0xFF, second byte).
void bas_set_ext_function(BYTE code, BasFactorHandler handler);

// Workspace access for indirection, with the range checks of reads and writes.
void bas_check_read(int64_t offset, int64_t size);
void bas_check_write(int64_t offset, int64_t size);
