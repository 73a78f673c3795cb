// The disk layer under the FAT module: drive 0 (C:, RAM), 1 (D:, flash) and 2 (E:, SD card store).
#pragma once

#include "platform/types/types.h"

inline constexpr int kDiskDrives = 3;
inline constexpr int kDriveC = 0;
inline constexpr int kDriveD = 1;
inline constexpr int kDriveE = 2;
inline constexpr DWORD kDiskSectorSize = 512;

// Status bits: 0 ready.
inline constexpr BYTE kDiskNotInitialised = 0x01;
inline constexpr BYTE kDiskWriteProtected = 0x04;

// Results of reads, writes and control codes.
enum DiskStatusResult : int {
    kDiskOk = 0,
    kDiskError = 1,
    kDiskWriteProtectedResult = 2,
    kDiskNotReady = 3,
    kDiskParameterError = 4,
};

// Control codes: 0 sync, 1 sector count, 2 sector size, 3 block size; D: only: 31 sets the number
// of the last cached sector, 30 adds to it.
inline constexpr BYTE kDiskSync = 0;
inline constexpr BYTE kDiskGetSectorCount = 1;
inline constexpr BYTE kDiskGetSectorSize = 2;
inline constexpr BYTE kDiskGetBlockSize = 3;
inline constexpr BYTE kDiskAddCachedSectors = 30;
inline constexpr BYTE kDiskSetCachedSectors = 31;

// D:'s sector cache (its first 512 sectors) and its write gathering buffer (520 sectors).
inline constexpr DWORD kDiskCacheSectorsD = 512;
inline constexpr DWORD kDiskGatherBytesD = 266240;

// Takes the drives' places from the memory map and makes drives 0-2 ready.
void Disk_InitAll();
BYTE Disk_Initialize(int drive);
BYTE Disk_Status(int drive);
int Disk_Read(int drive, BYTE* buffer, DWORD firstSector, DWORD count);
int Disk_Write(int drive, const BYTE* buffer, DWORD firstSector, DWORD count);
int Disk_Ioctl(int drive, BYTE code, DWORD* value);
// A new folder's first cluster: on D: the part beyond the cache goes to flash in one write.
int Disk_WriteFolder(int drive, const BYTE* buffer, DWORD firstSector, DWORD count);
// 1 while the board reports the SD card (always, on the simulated board).
int Disk_SdCardPresent();

// D:'s cache and gathering.
void Disk_LoadCacheD();
// Queues a flash write; writes the pending range first when the new one does not continue it.
// -1, or the flash layer's error (-9 for an offset below D:).
int Disk_GatherWriteD(DWORD flashOffset, const BYTE* data, DWORD length);
// Writes the pending range to flash: -1, or the flash layer's error.
int Disk_FlushGatherD();
// Clears D:'s cache state (start-up): nothing cached, nothing pending.
void Disk_ResetD();
// The last cached sector N: sectors 0..N of D: live in the cache.
DWORD Disk_CachedSectorD();

// D:'s parts of the layer, for the drive dispatch.
int DiskD_Read(BYTE* buffer, DWORD firstSector, DWORD count);
int DiskD_Write(const BYTE* buffer, DWORD firstSector, DWORD count);
int DiskD_Ioctl(BYTE code, DWORD* value);
int DiskD_WriteFolder(const BYTE* buffer, DWORD firstSector, DWORD count);
