// Workspace, heap and string memory: strings recycle through per-size-class free lists, merged
// only when the heap cannot grow.
#include "terminal/basic/basic_memory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "terminal/basic/basic_byte_blocks.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_state.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/basic/basic_resets.h"

// One kernel block holds the workspace: the heap grows up from variableBase towards the stack,
// which starts at workspaceEnd, with a gap of 256 bytes kept between them. String sizes are
// rounded to classes, and an allocation tries the free list of its class, then fresh heap, then
// the general list. If all three fail, neighbouring free blocks are merged and the search runs
// once more. Free blocks carry their links in their own bytes, so the list heads mean something
// only for the present workspace contents.
char bas_empty_text[1] = {0};

namespace {

// Classes 1 to 32 go up to 128 bytes in steps of 4, 33 to 39 up to 1024 in steps of 128, and 40 to
// 45 double from 2048 to 65536. Class 0 is the empty string.
constexpr int kClasses = 46;
constexpr DWORD kStackGap = 256;
constexpr DWORD kMinWorkspace = 5120;
constexpr DWORD kNoBlock = 0;  // offset 0 is the signature, never a free block

// Free blocks link by their 32-bit offset from the workspace base: a class-1 block has room
// for no more than one word.
struct StringLists {
    std::array<DWORD, kClasses> heads{};
    DWORD general = kNoBlock;  // blocks of no class size: next, size
    // Counts the blocks of all lists together. bas_string_collect reserves its vector from it, so
    // every insertion and removal must adjust it.
    int count = 0;
};
StringLists lists;

void ResetMemory()
{
    lists = StringLists{};
}

DWORD ReadWord(DWORD offset)
{
    DWORD v;
    std::memcpy(&v, bas_address_of(offset), 4);
    return v;
}
void WriteWord(DWORD offset, DWORD v) { std::memcpy(bas_address_of(offset), &v, 4); }

// The link pointer stands on the head or on a block's first word, so inserting at the front,
// middle or end is the same step. With 100 -> 300 in the list, 200 gets the link 300 and 100 gets
// 200. The caller adjusts lists.count.
void InsertSorted(DWORD& head, DWORD block)
{
    DWORD* link = &head;
    while (*link != kNoBlock && *link < block) link = reinterpret_cast<DWORD*>(bas_address_of(*link));
    WriteWord(block, *link);
    *link = block;
}

void FreeBlock(DWORD offset, DWORD size)
{
    // Only an exact class size may enter a class list: 256 goes to class 33, but 132 would pass
    // for 256 there and goes to the general list. Sizes above 2048 are also general, which keeps
    // merged runs beyond the largest class away from bas_string_class.
    const int cls = size <= 2048 ? bas_string_class(size) : -1;
    if (cls > 0 && bas_string_class_size(cls) == size) {
        InsertSorted(lists.heads[static_cast<size_t>(cls)], offset);
    } else {
        // The general list keeps its blocks in ascending order as well.
        DWORD* link = &lists.general;
        while (*link != kNoBlock && *link < offset) link = reinterpret_cast<DWORD*>(bas_address_of(*link));
        WriteWord(offset, *link);
        // There is room for this second word, because sizes are multiples of 4 and each of those
        // up to 128 has a class of its own.
        WriteWord(offset + 4, size);
        *link = offset;
    }
    ++lists.count;
}

char* TakeFromGeneral(DWORD size)
{
    DWORD* link = &lists.general;
    while (*link != kNoBlock) {
        const DWORD block = *link;
        const DWORD blockSize = ReadWord(block + 4);
        if (blockSize >= size) {
            const DWORD rest = blockSize - size;
            const DWORD next = ReadWord(block);
            // Taking 256 from 2000 leaves a tail of 1744 in the general list, still in ascending
            // order. Taking 1024 from 1100 leaves 76, which FreeBlock files under class 19.
            if (rest > 128) {
                // The tail stays in the general list in the block's place.
                const DWORD tail = block + size;
                WriteWord(tail, next);
                WriteWord(tail + 4, rest);
                *link = tail;
            } else {
                *link = next;
                --lists.count;
                if (rest > 0) FreeBlock(block + size, rest);
            }
            return reinterpret_cast<char*>(bas_address_of(block));
        }
        link = reinterpret_cast<DWORD*>(bas_address_of(block));
    }
    return nullptr;
}

}  // namespace

bool bas_line_buffer_alloc()
{
    gBas.lineBuffer = static_cast<char*>(Kernel_Tmalloc(kBasLineBufferSize));
    if (!gBas.lineBuffer) return false;
    std::memset(gBas.lineBuffer, 0, kBasLineBufferSize);
    return true;
}

void bas_line_buffer_free()
{
    if (gBas.lineBuffer) Kernel_Tfree(gBas.lineBuffer);
    gBas.lineBuffer = nullptr;
}

bool bas_workspace_alloc(DWORD size)
{
    // 0 selects the default, small sizes rise to 5120 and others round up to a multiple of 4, so
    // 6001 becomes 6004. The heap pointers are not set here; bas_heap_reset does that from
    // variableBase.
    if (size == 0) size = kBasDefaultWorkspace;
    else if (size < kMinWorkspace) size = kMinWorkspace;
    else size = (size + 3) & ~3u;
    BYTE* block = static_cast<BYTE*>(Kernel_Tmalloc(size));
    if (!block) {
        gBas.workspaceSize = 0;
        return false;
    }
    std::memset(block, 0, size);
    gBas.workspaceBase = block;
    gBas.workspaceSize = size;
    gBas.workspaceEnd = block + size;
    gBas.stackTop = gBas.workspaceEnd;
    return true;
}

void bas_workspace_free()
{
    if (gBas.workspaceBase) Kernel_Tfree(gBas.workspaceBase);
    gBas.workspaceBase = nullptr;
    gBas.workspaceEnd = nullptr;
    gBas.workspaceSize = 0;
}

BYTE* bas_heap_try_alloc(DWORD n)
{
    n = (n + 3) & ~3u;
    BYTE* const newTop = gBas.heapTop + n;
    if (newTop + kStackGap >= gBas.stackPointer) return nullptr;
    BYTE* const block = gBas.heapTop;
    gBas.heapTop = newTop;
    // The stack's limit moves with the heap top, so the gap holds from both sides.
    gBas.stackLimit = newTop + kStackGap;
    return block;
}

BYTE* bas_heap_alloc(DWORD n)
{
    BYTE* block = bas_heap_try_alloc(n);
    if (!block) bas_error(89);
    return block;
}

BYTE* bas_heap_try_alloc_aligned(DWORD n)
{
    // Alignment is measured from the workspace base. A heap top at offset 20 gives misalign 4, so
    // 4 bytes of padding lead to 24.
    const auto misalign = bas_offset_of(gBas.heapTop) & 7u;
    if (misalign != 0) {
        // The padding word becomes a free string block of the smallest class.
        BYTE* pad = bas_heap_try_alloc(8 - misalign);
        if (!pad) return nullptr;
        FreeBlock(bas_offset_of(pad), 8 - misalign);
    }
    return bas_heap_try_alloc((n + 7) & ~7u);
}

BYTE* bas_heap_alloc_aligned(DWORD n)
{
    BYTE* block = bas_heap_try_alloc_aligned(n);
    if (!block) bas_error(89);
    return block;
}

void bas_heap_release(DWORD n)
{
    // n is subtracted as given, without the rounding of the allocation, so it must already be a
    // multiple of 4.
    gBas.heapTop -= n;
    gBas.stackLimit = gBas.heapTop + kStackGap;
}

bool bas_heap_is_last(const BYTE* address, DWORD n) { return address + ((n + 3) & ~3u) == gBas.heapTop; }

void bas_heap_reset()
{
    // The string lists are left alone. They need bas_string_reset as well, or old free blocks
    // would overlap new heap blocks.
    gBas.heapTop = gBas.variableBase;
    gBas.stackLimit = gBas.variableBase + kStackGap;
    bas_byte_blocks_reset();
}

int bas_string_class(DWORD length)
{
    // 5 gives class 2 (8 bytes), 129 class 33 (256 bytes) and 1025 class 40 (2048 bytes). Lengths
    // above 65536 end in the internal error.
    if (length <= 128) return static_cast<int>((length + 3) / 4);
    if (length <= 1024) return static_cast<int>((length + 127) / 128 + 31);
    DWORD size = 2048;
    for (int cls = 40; cls < kClasses; ++cls, size *= 2)
        if (size >= length) return cls;
    bas_internal_error("strings");
}

DWORD bas_string_class_size(int cls)
{
    if (cls <= 32) return static_cast<DWORD>(cls) * 4;
    if (cls <= 39) return 128u * static_cast<DWORD>(cls - 31);
    return 2048u << (cls - 40);
}

char* bas_string_alloc(DWORD length)
{
    if (length == 0) return bas_empty_text;
    const int cls = bas_string_class(length);
    const DWORD size = bas_string_class_size(cls);
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD& head = lists.heads[static_cast<size_t>(cls)];
        if (head != kNoBlock) {
            const DWORD block = head;
            head = ReadWord(block);
            --lists.count;
            return reinterpret_cast<char*>(bas_address_of(block));
        }
        if (BYTE* fresh = bas_heap_try_alloc(size)) return reinterpret_cast<char*>(fresh);
        if (char* general = TakeFromGeneral(size)) return general;
        // A second attempt makes sense only when the collection merged or released something.
        if (attempt == 0 && !bas_string_collect()) break;
    }
    bas_error(89);
}

void bas_string_free(DWORD length, char* text)
{
    if (length == 0 || text == bas_empty_text) return;
    // The length alone selects the list, so it must fall in the class the block was allocated
    // with.
    InsertSorted(lists.heads[static_cast<size_t>(bas_string_class(length))], bas_offset_of(text));
    ++lists.count;
}

void bas_string_free_array(BasString* strings, DWORD bytes)
{
    for (DWORD i = 0; i < bytes / sizeof(BasString); ++i) {
        bas_string_free(static_cast<DWORD>(strings[i].length), strings[i].text);
        strings[i] = BasString{0, bas_empty_text};
    }
}

char* bas_string_resize(char* text, DWORD oldLength, DWORD newLength)
{
    const int oldClass = bas_string_class(oldLength);
    const int newClass = bas_string_class(newLength);
    // 5 and 8 both need 8 bytes, so the text stays where it is.
    if (oldClass == newClass) return text;
    if (newLength == 0) {
        bas_string_free(oldLength, text);
        return bas_empty_text;
    }
    if (newClass < oldClass) {
        // Shrinking from 100 to 60 cuts off 40 bytes, an exact class size, and frees them in
        // place. From 256 to 100 the 156 left over fit no class, so the text is copied.
        const DWORD diff = bas_string_class_size(oldClass) - bas_string_class_size(newClass);
        const int diffClass = diff <= 2048 ? bas_string_class(diff) : -1;
        if (diffClass > 0 && bas_string_class_size(diffClass) == diff) {
            bas_string_free(diff, text + bas_string_class_size(newClass));
            return text;
        }
    }
    // The old block is freed only after the copy, since freeing overwrites its first word with a
    // link.
    char* fresh = bas_string_alloc(newLength);
    std::memcpy(fresh, text, std::min(oldLength, newLength));
    bas_string_free(oldLength, text);
    return fresh;
}

// Live strings do not move, so their text pointers stay valid; only free blocks are joined.
bool bas_string_collect()
{
    struct Block {
        DWORD offset;
        DWORD size;
    };
    std::vector<Block> blocks;
    try {
        // Reserving first means a failure returns with the lists untouched.
        blocks.reserve(static_cast<size_t>(lists.count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (DWORD b = lists.general; b != kNoBlock; b = ReadWord(b)) blocks.push_back({b, ReadWord(b + 4)});
    for (int cls = 1; cls < kClasses; ++cls)
        for (DWORD b = lists.heads[static_cast<size_t>(cls)]; b != kNoBlock; b = ReadWord(b))
            blocks.push_back({b, bas_string_class_size(cls)});
    lists = StringLists{};
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.offset < b.offset; });
    bool merged = false;
    std::vector<Block> runs;
    for (const Block& b : blocks) {
        // Blocks {100,8}, {108,4} and {120,4} become the runs {100,12} and {120,4}.
        if (!runs.empty() && runs.back().offset + runs.back().size == b.offset) {
            runs.back().size += b.size;
            merged = true;
        } else {
            runs.push_back(b);
        }
    }
    // After sorting, only the last run can touch the heap top. Giving it back counts as progress,
    // because fresh heap may now serve the request.
    if (!runs.empty() && bas_address_of(runs.back().offset + runs.back().size) == gBas.heapTop) {
        bas_heap_release(runs.back().size);
        runs.pop_back();
        merged = true;
    }
    // Going from the highest offset down, each block lands at the front of its list without a
    // walk.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) FreeBlock(it->offset, it->size);
    return merged;
}

void bas_string_reset() { lists = StringLists{}; }
int bas_string_free_count() { return lists.count; }

int bas_workspace_string_length(DWORD offset)
{
    const BYTE* p = bas_address_of(offset);
    // The text ends at a carriage return. If none is found within the limit or the workspace, the
    // length is 0, as for an empty text.
    for (int i = 0; i <= kBasMaxString && p + i < gBas.workspaceEnd; ++i)
        if (p[i] == 0x0D) return i;
    return 0;
}

void BasicMemory_ResetGlobals()
{
    ResetMemory();
}
