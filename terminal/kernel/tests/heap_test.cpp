// The terminal heap: rounding, first fit, exhaustion by size and by table entries, release.
#include <vector>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/device/memory_map.h"
#include "kernel_globals_fixture.h"

namespace {

// Checks where the allocator puts blocks by comparing returned pointers with the heap's base, and
// its accounting by the byte and block counts. Sizes are rounded up to 8, and the lowest gap that
// fits is used. The exact addresses hold only because each test expects to start with an empty
// heap.
class HeapTest : public KernelGlobals {};

BYTE* Start() { return Heap_GetBase(); }

TEST_F(HeapTest, RoundsToEightAndPlacesBlocksInOrder)
{
    EXPECT_EQ(Kernel_Tmalloc(0), nullptr);
    EXPECT_EQ(Kernel_Tmalloc(1), Start());
    EXPECT_EQ(Kernel_Tmalloc(8), Start() + 8);
    EXPECT_EQ(Heap_GetUsedBytes(), 16u);
    EXPECT_EQ(Heap_GetBlockCount(), 2);
}

TEST_F(HeapTest, FreedGapsAreReusedFirstFit)
{
    void* a = Kernel_Tmalloc(100);
    void* b = Kernel_Tmalloc(100);
    void* c = Kernel_Tmalloc(100);
    Kernel_Tfree(a);
    EXPECT_EQ(Kernel_Tmalloc(100), Start());
    Kernel_Tfree(b);
    // Too large for the 104-byte gap: placed after c.
    EXPECT_EQ(Kernel_Tmalloc(200), static_cast<BYTE*>(c) + 104);
    // 100 bytes occupy 104, so freeing b left a gap at 104 to 207. The 200-byte request passed it
    // by, but 50 rounds to 56 and fits.
    EXPECT_EQ(Kernel_Tmalloc(50), Start() + 104);
}

TEST_F(HeapTest, WholeHeapAndOneByteMore)
{
    EXPECT_EQ(Kernel_Tmalloc(Heap_GetSize() + 1), nullptr);
    void* all = Kernel_Tmalloc(Heap_GetSize());
    EXPECT_EQ(all, Start());
    EXPECT_EQ(Kernel_FreeHeapSize(), 0);
    EXPECT_EQ(Kernel_Tmalloc(8), nullptr);
    Kernel_Tfree(all);
    EXPECT_EQ(Heap_GetUsedBytes(), 0u);
}

TEST_F(HeapTest, ExhaustionBySizeThenReleaseOfEverything)
{
    std::vector<void*> blocks;
    while (void* p = Kernel_Tmalloc(1024 * 1024)) blocks.push_back(p);
    EXPECT_EQ(blocks.size(), 10u);
    EXPECT_EQ(Kernel_UsedHeapSize(), 10240);
    for (void* p : blocks) Kernel_Tfree(p);
    EXPECT_EQ(Heap_GetUsedBytes(), 0u);
    EXPECT_EQ(Heap_GetBlockCount(), 0);
    EXPECT_EQ(Kernel_Tmalloc(1024 * 1024), Start());
}

TEST_F(HeapTest, TableFullGivesNone)
{
    // Minimum-size blocks use up the table long before the space. Freeing one then makes exactly
    // its entry and its 8 bytes available again.
    for (int i = 0; i < kHeapTableEntries; ++i) ASSERT_NE(Kernel_Tmalloc(8), nullptr) << i;
    EXPECT_EQ(Kernel_Tmalloc(8), nullptr);
    Kernel_Tfree(Start() + 8 * 100);
    EXPECT_EQ(Kernel_Tmalloc(8), Start() + 8 * 100);
}

TEST_F(HeapTest, KilobyteReportsAndFreeingTwiceOrElsewhere)
{
    EXPECT_EQ(Kernel_TotalHeapSize(), 10240);
    void* p = Kernel_Tmalloc(1000);
    // Reports drop fractions of a kilobyte: 1000 / 1024 gives 0 used, and the 10484760 bytes left
    // give 10239 free.
    EXPECT_EQ(Kernel_UsedHeapSize(), 0);
    EXPECT_EQ(Kernel_FreeHeapSize(), 10239);
    Kernel_Tfree(static_cast<BYTE*>(p) + 8);  // not a block's start
    int outside = 0;
    Kernel_Tfree(&outside);
    Kernel_Tfree(nullptr);
    EXPECT_EQ(Heap_GetUsedBytes(), 1000u);
    Kernel_Tfree(p);
    Kernel_Tfree(p);
    EXPECT_EQ(Heap_GetUsedBytes(), 0u);
    EXPECT_EQ(Heap_GetBlockCount(), 0);
}

}  // namespace
