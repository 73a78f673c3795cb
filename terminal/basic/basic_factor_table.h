// The factor table, read directly by the evaluator's loop: the handler for each first byte.
#pragma once

#include <array>

#include "terminal/basic/basic_eval.h"

extern std::array<BasFactorHandler, 256> gBasFactorTable;
