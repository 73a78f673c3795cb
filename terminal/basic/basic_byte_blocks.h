// The byte blocks DIM reserves: the only workspace bytes a program may write through "!", "|"
// and "$". The rest of the heap holds the interpreter's own records (links, names, string and
// array pointers), which a program must never overwrite.
#pragma once

#include <cstdint>

#include "platform/types/types.h"

// n bytes from the heap, remembered as a block the program may write; nullptr when the heap
// cannot grow.
BYTE* bas_byte_block_alloc(DWORD n);
// Whether `size` bytes at the workspace offset lie inside one block.
bool bas_byte_block_holds(int64_t offset, int64_t size);
// Forgets every block (the heap starts empty).
void bas_byte_blocks_reset();
