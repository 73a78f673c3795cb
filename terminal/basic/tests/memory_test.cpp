// String memory: size classes, reuse of freed blocks, and merging when the heap is full.
#include <gtest/gtest.h>

#include "basic_fixture.h"
#include "terminal/basic/basic_memory.h"
#include "terminal/basic/basic_state.h"

namespace {

// A small workspace of its own: heap from the variable base up, stack at the end.
class StringMemoryTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        ASSERT_TRUE(bas_workspace_alloc(16384));
        gBas.variableBase = gBas.workspaceBase + 64;
        gBas.stackPointer = gBas.workspaceEnd;
        bas_heap_reset();
        bas_string_reset();
    }
    void TearDown() override
    {
        bas_workspace_free();
        BasicTest::TearDown();
    }
};

TEST_F(StringMemoryTest, LengthsTakeTheBlockOfTheirClass)
{
    const std::pair<DWORD, DWORD> cases[] = {{1, 4}, {128, 128}, {129, 256}, {1024, 1024}, {1025, 2048}, {65536, 65536}};
    for (const auto& [length, block] : cases) EXPECT_EQ(bas_string_class_size(bas_string_class(length)), block) << length;
}

TEST_F(StringMemoryTest, AFreedBlockIsTakenAgainByItsClass)
{
    char* a = bas_string_alloc(20);
    char* b = bas_string_alloc(20);
    bas_string_free(20, a);
    EXPECT_EQ(bas_string_alloc(17), a);
    EXPECT_NE(a, b);
    EXPECT_EQ(bas_string_alloc(0), bas_empty_text);
}

TEST_F(StringMemoryTest, SmallFreedNeighboursMergeForALongString)
{
    // Fill the heap with 512-byte strings, free them all, and ask for one of 2048.
    std::vector<char*> blocks;
    while (BYTE* probe = bas_heap_try_alloc(0)) {
        (void)probe;
        if (gBas.heapTop + 512 + 256 >= gBas.stackPointer) break;
        blocks.push_back(bas_string_alloc(512));
    }
    ASSERT_GE(blocks.size(), 8u);
    for (char* block : blocks) bas_string_free(512, block);
    char* big = bas_string_alloc(2000);
    EXPECT_NE(big, nullptr);
    EXPECT_GE(reinterpret_cast<BYTE*>(big), gBas.variableBase);
}

}  // namespace
