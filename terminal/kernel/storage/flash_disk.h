// Drive D:'s sectors over the flash layer: the block device the D: volume's disk layer works on.
#pragma once

#include "platform/types/types.h"

inline constexpr DWORD kFlashDiskSectorSize = 512;

// Sectors of 512 bytes from D:'s flash offset (the memory map's). Results are the flash layer's:
// -1 done, another negative value on failure (a range beyond D:'s end gives -10).
int FlashDisk_ReadSectors(DWORD firstSector, BYTE* buffer, DWORD count);
int FlashDisk_WriteSectors(DWORD firstSector, const BYTE* buffer, DWORD count);
DWORD FlashDisk_SectorCount();
// The flash byte offset of a D: sector, for a disk layer that gathers writes itself.
DWORD FlashDisk_SectorOffset(DWORD sector);
