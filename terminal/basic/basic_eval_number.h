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

// The same for a condition: its truth (an integer, or a float truncated, not zero).
bool bas_eval_truth_fast(BYTE*& token, bool& truth);

// Carries out the assignment statement at the token pointer when its target is a numeric
// variable or an element of a numeric array and its expression one the fast path takes; then the
// token pointer is left at the statement's end. Otherwise returns false having changed nothing.
bool bas_assign_number_fast();

// Forgets every compiled expression: at each run's set-up, when a program is loaded afresh.
void bas_expr_cache_reset();
