// The evaluator's fast path: expressions made of numbers alone, compiled once per run.
#pragma once

#include "platform/types/types.h"
#include "terminal/basic/basic_numeric_ops.h"

// Evaluates the expression at `token` when it consists of numeric variables, constants,
// elements of numeric arrays, parentheses, unary operators and binary operators on numbers, and
// raises no error: then `token` is left past it, as the general evaluator leaves it, and
// `result` holds its value. Otherwise returns false having changed nothing, since all it does is
// read, so that the general evaluator can take the expression from its start and raise
// whatever error is due at the same point.
bool bas_eval_number_fast(BYTE*& token, BasNum& result);

// A condition through the general evaluator, for the conditions the compiled form does not take
// (bas_eval_condition, which lives beside the compiled forms, tries them first).
bool bas_eval_condition_general();

// The assignment statement through the general path, for the assignments the compiled form
// does not take (bas_statement_assign, which lives beside the compiled forms, tries them first:
// numbers into numeric variables and array elements, the assignments of nearly every loop).
void bas_statement_assign_general();

// Forgets every compiled expression: at each run's set-up, when a program is loaded afresh.
void bas_expr_cache_reset();
