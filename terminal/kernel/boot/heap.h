// The kernel heap's block table.
#pragma once

// Clears the block table, its count and the bytes in use (device start-up).
void Heap_ClearTable();
