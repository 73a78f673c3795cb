// The flash layer's start-up, its state and the D: lock around flash accesses.
#include "terminal/kernel/storage/flash_state.h"

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/kernel_start.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/storage/nand_sim.h"
#include "terminal/kernel/storage/volume_lock.h"

namespace {

// Owns the single FlashLayer that the table, cache and read/write code share through TheFlash(),
// and brings it up. Flash_Init fixes the pool size, empties the cache and readies the medium
// before it loads the block table, which needs all three.
constexpr int kVolumeD = 1;

FlashLayer flash;

void ResetFlash()
{
    // Assigning a fresh object also destroys the cache, so page reads, writes and erases fail
    // until Flash_Init makes a new one.
    flash = FlashLayer{};
}


}  // namespace

FlashLayer& TheFlash()
{
    return flash;
}

FlashVolumeLock::FlashVolumeLock()
{
    Fat_LockVolume(kVolumeD, Task_CurrentPriority());
}

FlashVolumeLock::~FlashVolumeLock()
{
    Fat_UnlockVolume(kVolumeD);
}

void Flash_Init()
{
    // The large-flash board option shrinks the pool; the simulated board reports none.
    flash.poolSize = BoardStubZero() != 0 ? kFlashPoolBlocksLargeFlash : kFlashPoolBlocks;
    if (!flash.cache) flash.cache = std::make_unique<std::array<FLASH_PAGE_CACHE_ENTRY, kFlashCacheEntries>>();
    for (FLASH_PAGE_CACHE_ENTRY& entry : *flash.cache) entry.block = kFlashCacheFree;
    flash.roundRobin = 0;
    NandSimInit(flash.poolSize);
    // Has to precede the load, which otherwise returns kFlashNotInitialised at once.
    flash.initialised = true;
    Flash_LoadBlockTable();
    // A pool of another size changes which blocks hold data, hence the request to format.
    if (flash.tableRebuilt) Boot_SetFormatAllFlag(1);
}

void Flash_RestoreNand()
{
    if (flash.initialised) NandSimInit(flash.poolSize);
}

void Flash_ReleaseNand()
{
    if (flash.initialised) NandSimFree();
}

int Flash_IsInitialised()
{
    return flash.initialised ? 1 : 0;
}

int Flash_GetPoolSize()
{
    return flash.poolSize;
}

int Flash_TableRebuilt()
{
    return flash.tableRebuilt ? 1 : 0;
}

const FLASH_BLOCK_TABLE& Flash_BlockTable()
{
    return flash.table;
}

void FlashState_ResetGlobals()
{
    ResetFlash();
}
