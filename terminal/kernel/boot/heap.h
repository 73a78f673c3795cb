// The terminal heap: first-fit allocation over the fixed heap area, with the blocks kept in a table.
#pragma once

#include <cstddef>

#include "platform/types/types.h"

inline constexpr int kHeapTableEntries = 2048;

// One block: its offset from the heap's start and its size (a multiple of 8). The table keeps
// offsets, not addresses, so it stays 32-bit on a 64-bit machine; size 0 marks a free entry.
struct HEAP_BLOCK {
    DWORD offset = 0;
    DWORD size = 0;
};

// Clears the block table, its count and the bytes in use (device start-up).
void Heap_ClearTable();

// A block of at least size bytes, or nullptr (size 0, larger than the heap, no room, table full).
void* Kernel_Tmalloc(DWORD size);
// Frees the block that starts at address; anything else changes nothing.
void Kernel_Tfree(void* address);

DWORD Heap_GetTotalBytes();
DWORD Heap_GetUsedBytes();
DWORD Heap_GetFreeBytes();
// The same in KB (integer division).
int Kernel_TotalHeapSize();
int Kernel_UsedHeapSize();
int Kernel_FreeHeapSize();
// Used entries of the block table.
int Heap_GetBlockCount();
