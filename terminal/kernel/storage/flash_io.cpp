// Byte-offset reads and writes of the flash layer, and the rescue of a block whose page failed.
#include <algorithm>
#include <cstring>
#include <vector>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/storage/flash_state.h"
#include "terminal/kernel/storage/nand_sim.h"

namespace {

// Carries byte ranges to and from flash, block by block, and moves data off blocks that fail. Both
// directions check the range, hold the volume lock and map each logical block to a physical one. A
// read copies out of one page at a time; a write builds the full block in memory, erases it and
// writes all its pages. A failing block is exchanged through Flash_ReplaceBadBlock, which also
// updates the table, so the local physical number must follow each result.
constexpr unsigned kYieldEveryPages = 8;
constexpr unsigned kYieldMs = 5;

bool IsPoolBlock(int block)
{
    return block >= FlashPoolFirst() && block < FlashPoolEnd();
}

// The checks shared by reads and writes.
int CheckRange(DWORD offset, DWORD length)
{
    const FlashLayer& flash = TheFlash();
    if (!flash.initialised) return kFlashNotInitialised;
    if (flash.table.magic != kFlashTableMagic) return kFlashTableInvalid;
    // Only the two ends of the range are tested against the pool; Flash_MapBlock refuses a pool
    // block that lies between them.
    if (offset >= kFlashSize || IsPoolBlock(static_cast<int>(offset / kFlashBlockSize))) return kFlashBadOffset;
    if (length < 1) return kFlashBadLength;
    // The last byte's offset, in 64 bits: offset 0x100 with length 0xFFFFFFFF would wrap to 0xFE
    // in 32 bits and look valid.
    const uint64_t last = uint64_t{offset} + length - 1;
    if (last >= kFlashSize || IsPoolBlock(static_cast<int>(last / kFlashBlockSize))) return kFlashBadLength;
    return kFlashOk;
}

// Takes the pointer by reference so that the allocation stays in the shared state for later calls.
// After a failed allocation it is still null, and the next call tries again.
BYTE* HeapBuffer(BYTE*& buffer, DWORD size)
{
    if (!buffer) buffer = static_cast<BYTE*>(Kernel_Tmalloc(size));
    return buffer;
}

// Reads all pages of a physical block into `into`; a failed page relocates the block and the
// reading starts again, except in blocks 1..4, where a failed page is skipped.
int ReadWholeBlock(int& physical, BYTE* into)
{
    for (DWORD page = 0; page < kFlashPagesPerBlock;) {
        if (Flash_ReadPage(physical, static_cast<int>(page), into + page * kFlashPageSize)) {
            ++page;
            continue;
        }
        if (physical >= 1 && physical <= 4) {
            ++page;
            continue;
        }
        const int moved = Flash_RelocateBlock(physical);
        if (moved < 0) return moved;
        // The caller's variable now names the new block as well, so its later erase and writes go
        // there.
        physical = moved;
        page = 0;
    }
    return kFlashOk;
}

}  // namespace

// Saves what can be read before the first erase destroys it, then rewrites and verifies. The same
// block is tried first, so the result may equal the argument; each failure moves on to a pool
// block until one verifies or the table has none to give. System blocks cannot be replaced, so for
// them a failed rewrite ends in a negative code.
int Flash_RelocateBlock(int block)
{
    std::vector<BYTE> saved(kFlashBlockSize, 0);
    for (DWORD page = 0; page < kFlashPagesPerBlock; ++page)
        Flash_ReadPage(block, static_cast<int>(page), saved.data() + page * kFlashPageSize);  // failed pages keep zeros
    std::vector<BYTE> check(kFlashPageSize);
    int target = block;
    for (;;) {
        bool good = Flash_EraseBlock(target) != 0;
        for (DWORD page = 0; good && page < kFlashPagesPerBlock; ++page) {
            const BYTE* data = saved.data() + page * kFlashPageSize;
            // The read-back comes from the medium: the cache would only echo the write.
            good = Flash_WritePage(target, static_cast<int>(page), data) &&
                   NandSimReadPage(target, static_cast<int>(page), check.data()) &&
                   std::memcmp(check.data(), data, kFlashPageSize) == 0;
        }
        if (good) return target;
        const int replacement = Flash_ReplaceBadBlock(target);
        if (replacement < 0) return replacement;
        target = replacement;
    }
}

int Flash_Read(DWORD offset, BYTE* buffer, DWORD length)
{
    // kFlashOk is -1, not 0, so success is found by comparison and not by sign or truth.
    if (const int check = CheckRange(offset, length); check != kFlashOk) return check;
    if (!buffer) return kFlashBadLength;
    FlashVolumeLock lock;
    BYTE* page = HeapBuffer(TheFlash().pageBuffer, kFlashPageSize);
    if (!page) return kFlashNoMemory;

    DWORD done = 0;
    int physical = -1;
    for (DWORD at = offset; done < length;) {
        const DWORD logicalBlock = at / kFlashBlockSize;
        const DWORD pageNo = at / kFlashPageSize % kFlashPagesPerBlock;
        // The mapping is looked up at the start and at each block's first page; within a block,
        // physical is kept, including a change made by a relocation.
        if (physical < 0 || pageNo == 0) {
            physical = Flash_MapBlock(static_cast<int>(logicalBlock));
            if (physical < 0) return physical;
        }
        while (!Flash_ReadPage(physical, static_cast<int>(pageNo), page)) {
            const int moved = Flash_RelocateBlock(physical);
            if (moved < 0) return moved;
            physical = moved;
        }
        const DWORD inPage = at % kFlashPageSize;
        const DWORD n = std::min(kFlashPageSize - inPage, length - done);
        std::memcpy(buffer + done, page + inPage, n);
        done += n;
        at += n;
    }
    return kFlashOk;
}

int Flash_Write(DWORD offset, const BYTE* buffer, DWORD length)
{
    if (const int check = CheckRange(offset, length); check != kFlashOk) return check;
    if (!buffer) return kFlashBadLength;
    FlashLayer& flash = TheFlash();
    BYTE* merge = HeapBuffer(flash.mergeBuffer, kFlashBlockSize);
    BYTE* copy = HeapBuffer(flash.copyBuffer, kFlashBlockSize);
    if (!merge || !copy) return kFlashNoMemory;
    // Long writes of other tasks yield every eight pages; the application task writes through.
    // So does the start-up, which runs before any task exists and so holds none up.
    const int caller = Task_CurrentPriority();
    const bool yields = caller != kPrioApplication && caller != kNoTaskPriority;
    FlashVolumeLock lock;

    DWORD done = 0;
    for (DWORD at = offset; done < length;) {
        const DWORD logicalBlock = at / kFlashBlockSize;
        const DWORD inBlock = at % kFlashBlockSize;
        const DWORD n = std::min(kFlashBlockSize - inBlock, length - done);
        int physical = Flash_MapBlock(static_cast<int>(logicalBlock));
        if (physical < 0) return physical;

        // After the first pass, at is on a block boundary, so done > 0 suffices. Example with
        // block size B, offset B - 100 and length B + 300: 100 bytes merge into the first block,
        // the second is covered and needs no read, and the last 200 merge into the third.
        const bool coversBlock = (inBlock == 0 || done > 0) && length - done >= kFlashBlockSize;
        if (!coversBlock) {
            if (const int read = ReadWholeBlock(physical, merge); read != kFlashOk) return read;
        }
        std::memcpy(merge + inBlock, buffer + done, n);
        std::memcpy(copy, merge, kFlashBlockSize);

        for (bool written = false; !written;) {
            // A replacement goes through the same erase before it is used, and may be replaced in
            // turn.
            while (!Flash_EraseBlock(physical)) {
                physical = Flash_ReplaceBadBlock(physical);
                if (physical < 0) return physical;
            }
            written = true;
            for (DWORD page = 0; page < kFlashPagesPerBlock; ++page) {
                if (!Flash_WritePage(physical, static_cast<int>(page), copy + page * kFlashPageSize)) {
                    physical = Flash_ReplaceBadBlock(physical);
                    if (physical < 0) return physical;
                    // The new block holds none of the earlier pages, so erase and writing start
                    // over from page 0, using the data still in copy.
                    written = false;
                    break;
                }
                // Sleeps after pages 7, 15 and so on. The volume lock stays held during the delay.
                if (yields && (page + 1) % kYieldEveryPages == 0) Kernel_SysDelay(kYieldMs);
            }
        }
        done += n;
        at += n;
    }
    return kFlashOk;
}
