// Page reads and writes through the flash layer's page cache, and block erases that free its entries.
#include <algorithm>
#include <cstring>

#include "terminal/kernel/storage/flash_state.h"
#include "terminal/kernel/storage/nand_sim.h"

namespace {

// Puts a cache of physical pages in front of the medium. Reads try the cache first and enter what
// they fetch; writes reach the medium before the cache, so a failed write is not cached. A page
// has to be erased before it is rewritten: new data gets a new entry without a search for an older
// one, and a read takes the first match.
void EnterIntoCache(int block, int page, const BYTE* data)
{
    FlashLayer& flash = TheFlash();
    auto& cache = *flash.cache;
    auto entry = std::find_if(cache.begin(), cache.end(), [](const FLASH_PAGE_CACHE_ENTRY& e) {
        return e.block == kFlashCacheFree;
    });
    if (entry == cache.end()) {
        // With no free entry left, the slots are overwritten in turn, 0 to 255 and round again.
        entry = cache.begin() + flash.roundRobin;
        flash.roundRobin = (flash.roundRobin + 1) % kFlashCacheEntries;
    }
    entry->block = static_cast<DWORD>(block);
    entry->page = static_cast<DWORD>(page);
    std::memcpy(entry->data.data(), data, kFlashPageSize);
}

}  // namespace

int Flash_EraseBlock(int block)
{
    if (!TheFlash().cache || !NandSimEraseBlock(block)) return 0;
    // Runs only after the medium's erase succeeded; a failed erase leaves the cached pages
    // readable.
    for (FLASH_PAGE_CACHE_ENTRY& entry : *TheFlash().cache)
        if (entry.block == static_cast<DWORD>(block)) entry.block = kFlashCacheFree;
    return 1;
}

int Flash_ReadPage(int block, int page, BYTE* buffer)
{
    if (!TheFlash().cache) return 0;
    for (const FLASH_PAGE_CACHE_ENTRY& entry : *TheFlash().cache) {
        if (entry.block == static_cast<DWORD>(block) && entry.page == static_cast<DWORD>(page)) {
            std::memcpy(buffer, entry.data.data(), kFlashPageSize);
            return 1;
        }
    }
    if (!NandSimReadPage(block, page, buffer)) return 0;
    EnterIntoCache(block, page, buffer);
    return 1;
}

int Flash_WritePage(int block, int page, const BYTE* data)
{
    if (!TheFlash().cache || !NandSimWritePage(block, page, data)) return 0;
    EnterIntoCache(block, page, data);
    return 1;
}
