// The E: card's sector store: 4 MB of memory in 512-byte sectors, cleared at start-up.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/storage/flash.h"

namespace {

constexpr DWORD kSectorSize = 512;
constexpr DWORD kSectorCount = 8192;
constexpr size_t kStoreBytes = size_t{kSectorSize} * kSectorCount;

struct FreeStore {
    void operator()(BYTE* bytes) const { std::free(bytes); }
};
using StoreMemory = std::unique_ptr<BYTE[], FreeStore>;

StoreMemory store;

// Zeroed memory straight from the system: its pages are only touched when a sector is used.
StoreMemory ZeroedStore()
{
    StoreMemory memory(static_cast<BYTE*>(std::calloc(kStoreBytes, 1)));
    if (!memory) throw std::bad_alloc();
    return memory;
}

BYTE* Store()
{
    if (!store) store = ZeroedStore();
    return store.get();
}

void ResetStore()
{
    store.reset();
}


// One sector's place in the store.
BYTE* Sector(DWORD sector)
{
    return Store() + size_t{sector} * kSectorSize;
}

// A range that passes the end of the store is refused whole rather than cut short.
bool InStore(DWORD firstSector, DWORD count)
{
    return uint64_t{firstSector} + count <= kSectorCount;
}

}  // namespace

int SdStoreClear()
{
    // Fresh zeroed memory costs nothing until used; writing 4 MB of zeros touches every page.
    store = ZeroedStore();
    return 0;
}

int SdStoreReadSectors(DWORD firstSector, BYTE* buffer, DWORD count)
{
    if (count == 0) return 1;
    if (!buffer || !InStore(firstSector, count)) return 0;
    for (DWORD i = 0; i < count; ++i) std::memcpy(buffer + size_t{i} * kSectorSize, Sector(firstSector + i), kSectorSize);
    return 1;
}

int SdStoreWriteSectors(DWORD firstSector, const BYTE* buffer, DWORD count)
{
    if (count == 0) return 1;
    if (!buffer || !InStore(firstSector, count)) return 0;
    for (DWORD i = 0; i < count; ++i) std::memcpy(Sector(firstSector + i), buffer + size_t{i} * kSectorSize, kSectorSize);
    return 1;
}

DWORD SdStoreSectorSize() { return kSectorSize; }
DWORD SdStoreSectorCount() { return kSectorCount; }

void SdStore_ResetGlobals()
{
    ResetStore();
}
