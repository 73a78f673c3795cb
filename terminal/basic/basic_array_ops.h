// Whole-array operators: element-wise arithmetic, string-array concatenation, the matrix product
// and the temporary arrays they produce.
#pragma once

#include <cstdint>

#include "terminal/basic/basic_variables.h"

// Pushes a temporary array (element kind 2, 3 or 4) shaped like `model`, its data in a block item
// under it; integers and floats start at 0, strings empty. Error 89 when it does not fit.
BasArray* bas_make_temp_array(int elementKind, const BasArray& model);
bool bas_same_dims(const BasArray& a, const BasArray& b);
// Carries out operator number `op` when either of the two top items is an array.
void bas_array_binary(int op);
// True when the item at `p` is a whole array, reference or temporary.
inline bool bas_is_array_tag(int32_t tag) { return tag >= 6 && tag <= 11; }
