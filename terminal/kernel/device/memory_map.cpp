// The memory map: fixed areas of process memory and the flash range of drive D:.
#include "terminal/kernel/device/memory_map.h"

#include "terminal/kernel/device/board_stubs.h"

namespace {

constexpr DWORD kSizeC = 0x1000000;
constexpr DWORD kFlashOffsetD = 0x68E0000;
constexpr DWORD kSizeD = 0x1400000;
constexpr DWORD kLargeFlashOffsetD = 0x40E0000;
constexpr DWORD kLargeSizeD = 0x3C00000;
constexpr DWORD kSizeEKb = 4096;
constexpr DWORD kHeapSize = 0xA00000;

// Zero pages until written, so the areas cost nothing until used.
alignas(16) BYTE driveC[kSizeC];
alignas(16) BYTE heapArea[kHeapSize];

bool LargeFlash()
{
    return BoardStubZero() != 0;
}

}  // namespace

BYTE* Disk_GetBaseC() { return driveC; }
DWORD Disk_GetSizeC() { return kSizeC; }
DWORD Disk_GetFlashOffsetD() { return LargeFlash() ? kLargeFlashOffsetD : kFlashOffsetD; }
DWORD Disk_GetSizeD() { return LargeFlash() ? kLargeSizeD : kSizeD; }
DWORD Disk_GetSizeEKb() { return kSizeEKb; }
BYTE* Heap_GetBase() { return heapArea; }
DWORD Heap_GetSize() { return kHeapSize; }
