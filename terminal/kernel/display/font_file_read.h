// Reading a whole font file into a kernel heap block, for the display font slots.
#pragma once

#include "platform/types/types.h"

// Opens path read-only through the kernel's file calls and reads it into a new heap block of
// its length. True with the block (the caller frees it with Kernel_Tfree) and its size; false
// when the file does not open, is empty or too large, or there is no memory.
bool FontFile_ReadWhole(const char* path, void** buffer, DWORD* size);
