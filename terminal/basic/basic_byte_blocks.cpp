// The DIM byte blocks, kept in ascending address order as the heap hands them out.
#include "terminal/basic/basic_byte_blocks.h"

#include <algorithm>
#include <vector>

#include "terminal/basic/basic_memory.h"
#include "terminal/basic/basic_state.h"

namespace {

struct ByteBlock {
    int64_t offset;
    int64_t size;
};

// The heap only grows above a block (it gives back free strings at its top alone), so each new
// block lies above the ones before it.
std::vector<ByteBlock> blocks;

}  // namespace

BYTE* bas_byte_block_alloc(DWORD n)
{
    BYTE* block = bas_heap_try_alloc(n);
    if (block) blocks.push_back({static_cast<int64_t>(bas_offset_of(block)), static_cast<int64_t>(n)});
    return block;
}

bool bas_byte_block_holds(int64_t offset, int64_t size)
{
    const auto after = std::upper_bound(blocks.begin(), blocks.end(), offset,
                                        [](int64_t at, const ByteBlock& b) { return at < b.offset; });
    if (after == blocks.begin()) return false;
    const ByteBlock& b = *(after - 1);
    return size >= 0 && offset + size <= b.offset + b.size;
}

void bas_byte_blocks_reset() { blocks.clear(); }
