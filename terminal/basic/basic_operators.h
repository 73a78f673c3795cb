// The binary operators of expressions, carried out on the two items on top of the value stack.
#pragma once

#include <cstdint>

// Carries out operator word w (operator number in bits 0..7) on the right operand on top of the
// stack and the left one under it, leaving the result in their place.
void bas_apply_operator(uint32_t word);
