// The terminal heap's block table and its first-fit allocator.
#include "terminal/kernel/boot/heap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/memory_map.h"

namespace {

constexpr DWORD kGranule = 8;
constexpr DWORD kBytesPerKb = 1024;

// count is the number of entries with a nonzero size and bytesInUse the sum of their rounded
// sizes. Kernel_Tfree relies on count to end its search, so both must change together with the
// entries.
struct HeapTable {
    std::array<HEAP_BLOCK, kHeapTableEntries> blocks{};
    WORD count = 0;
    DWORD bytesInUse = 0;
};

// Tasks allocate from their own threads; the table is changed under this lock only.
std::mutex heapMutex;
HeapTable heap;

// Clears the bookkeeping, not the heap memory: blocks handed out earlier count as free and their
// space can be given out again.
void ResetHeap()
{
    std::lock_guard lock(heapMutex);
    heap = HeapTable{};
}


}  // namespace

void Heap_ClearTable()
{
    ResetHeap();
}

void* Kernel_Tmalloc(DWORD size)
{
    const DWORD heapSize = Heap_GetSize();
    // Must come before the rounding: 0xFFFFFFFF plus 7 would wrap and round to 0, the size that
    // marks a free entry.
    if (size == 0 || size > heapSize) return nullptr;
    // Rounds up to a multiple of 8: 13 becomes 20 / 8 * 8 = 16.
    const DWORD rounded = (size + kGranule - 1) / kGranule * kGranule;
    if (rounded > heapSize) return nullptr;

    std::lock_guard lock(heapMutex);
    // The used blocks in address order (of equal addresses the lower entry first), and the first free entry.
    std::array<int, kHeapTableEntries> used{};
    int usedCount = 0;
    int freeEntry = -1;
    for (int i = 0; i < kHeapTableEntries; ++i) {
        if (heap.blocks[static_cast<size_t>(i)].size != 0)
            used[static_cast<size_t>(usedCount++)] = i;
        else if (freeEntry < 0)
            freeEntry = i;
    }
    if (freeEntry < 0) return nullptr;
    // Freed entries are reused, so table order says nothing about address order, and the gap
    // search below needs the latter.
    std::stable_sort(used.begin(), used.begin() + usedCount, [](int a, int b) {
        return heap.blocks[static_cast<size_t>(a)].offset < heap.blocks[static_cast<size_t>(b)].offset;
    });

    // Walks the gaps from the start. With blocks at 0 (16 bytes) and 32 (8 bytes), a request for
    // 16 fits exactly at 16, while one for 24 goes to 40, behind the last block. 64 bits keep the
    // sums from wrapping.
    uint64_t candidate = 0;
    for (int k = 0; k < usedCount; ++k) {
        const HEAP_BLOCK& block = heap.blocks[static_cast<size_t>(used[static_cast<size_t>(k)])];
        if (candidate + rounded <= block.offset) break;
        candidate = std::max<uint64_t>(candidate, uint64_t{block.offset} + block.size);
    }
    if (candidate + rounded > heapSize) return nullptr;

    heap.blocks[static_cast<size_t>(freeEntry)] = {static_cast<DWORD>(candidate), rounded};
    ++heap.count;
    heap.bytesInUse += rounded;
    return Heap_GetBase() + candidate;
}

void Kernel_Tfree(void* address)
{
    const auto base = reinterpret_cast<std::uintptr_t>(Heap_GetBase());
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    // The test against base comes first, since at - base would wrap for a lower address. Past this
    // line the offset is below the heap size and fits a DWORD.
    if (!address || at < base || at - base >= Heap_GetSize()) return;
    const auto offset = static_cast<DWORD>(at - base);

    std::lock_guard lock(heapMutex);
    int seen = 0;
    for (HEAP_BLOCK& block : heap.blocks) {
        // Ends the search once all used entries have been seen. An address inside a block matches
        // no offset and so frees nothing.
        if (seen >= heap.count) return;
        if (block.size == 0) continue;
        ++seen;
        if (block.offset == offset) {
            heap.bytesInUse -= block.size;
            --heap.count;
            block = HEAP_BLOCK{};
            return;
        }
    }
}

DWORD Heap_GetTotalBytes() { return Heap_GetSize(); }

DWORD Heap_GetUsedBytes()
{
    std::lock_guard lock(heapMutex);
    return heap.bytesInUse;
}

// Heap_GetUsedBytes takes heapMutex itself, so neither this nor the KB functions may be called
// with it held.
DWORD Heap_GetFreeBytes() { return Heap_GetTotalBytes() - Heap_GetUsedBytes(); }
int Kernel_TotalHeapSize() { return static_cast<int>(Heap_GetTotalBytes() / kBytesPerKb); }
int Kernel_UsedHeapSize() { return static_cast<int>(Heap_GetUsedBytes() / kBytesPerKb); }
// Each KB figure is cut off separately, so used and free can add up to less than the total: with
// 1000 bytes used of 1024 KB they are 0 and 1023.
int Kernel_FreeHeapSize() { return static_cast<int>(Heap_GetFreeBytes() / kBytesPerKb); }

int Heap_GetBlockCount()
{
    std::lock_guard lock(heapMutex);
    return heap.count;
}

void Heap_ResetGlobals()
{
    ResetHeap();
}
