// The flash layer's state, shared by its table, cache and read/write files; not for other modules.
#pragma once

#include <array>
#include <memory>

#include "terminal/kernel/storage/flash.h"

inline constexpr int kFlashCacheEntries = 256;
inline constexpr DWORD kFlashCacheFree = 0xFFFFFFFF;

struct FLASH_PAGE_CACHE_ENTRY {
    DWORD block = kFlashCacheFree;
    DWORD page = 0;
    std::array<BYTE, kFlashPageSize> data{};
};

struct FlashLayer {
    bool initialised = false;
    int poolSize = kFlashPoolBlocks;
    FLASH_BLOCK_TABLE table;
    bool tableRebuilt = false;
    std::unique_ptr<std::array<FLASH_PAGE_CACHE_ENTRY, kFlashCacheEntries>> cache;
    int roundRobin = 0;
    // Block buffers from the kernel heap, made on first use and kept.
    BYTE* pageBuffer = nullptr;
    BYTE* mergeBuffer = nullptr;
    BYTE* copyBuffer = nullptr;
};

FlashLayer& TheFlash();

// The first and one-past-last physical block of the reserved pool.
inline int FlashPoolFirst() { return kFlashSystemBlocks; }
inline int FlashPoolEnd() { return kFlashSystemBlocks + TheFlash().poolSize; }

// Drive D:'s volume lock, held by the flash layer around every flash access.
class FlashVolumeLock {
public:
    FlashVolumeLock();
    ~FlashVolumeLock();
    FlashVolumeLock(const FlashVolumeLock&) = delete;
    FlashVolumeLock& operator=(const FlashVolumeLock&) = delete;
};
