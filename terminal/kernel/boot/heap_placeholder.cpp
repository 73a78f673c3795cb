// Placeholder until the kernel heap lands.
#include "terminal/kernel/boot/heap.h"

void Heap_ClearTable() {}
