// The flash layer over the simulated NAND: byte-offset reads and writes, bad-block remapping through
// the block table, the page cache and block relocation.
#pragma once

#include <array>
#include <span>

#include "platform/types/types.h"

inline constexpr DWORD kFlashPageSize = 2048;
inline constexpr DWORD kFlashPagesPerBlock = 64;
inline constexpr DWORD kFlashBlockSize = kFlashPageSize * kFlashPagesPerBlock;  // 131072
inline constexpr int kFlashBlocks = 1024;
inline constexpr int kFlashSystemBlocks = 6;
inline constexpr int kFlashTableBlock = 5;
inline constexpr int kFlashPoolBlocks = 833;
inline constexpr int kFlashPoolBlocksLargeFlash = 513;
inline constexpr DWORD kFlashSize = kFlashBlockSize * kFlashBlocks;

// Results of the byte-offset operations, the table operations and the block mapping.
enum FlashResult : int {
    kFlashOk = -1,
    kFlashNotInitialised = -2,
    kFlashTableNotVerified = -4,
    kFlashTableInvalid = -5,
    kFlashNoReplacement = -6,
    kFlashBadBlockNumber = -8,
    kFlashBadOffset = -9,
    kFlashBadLength = -10,
    kFlashNoMemory = -11,
};

inline constexpr DWORD kFlashTableMagic = 0x12345671;
inline constexpr int kFlashRemapEntries = 4096;
inline constexpr WORD kFlashNoBlock = 0xFFFF;
enum FlashBlockStatus : BYTE { kBlockFree = 0, kBlockReplacement = 1, kBlockBad = 2 };

struct FLASH_REMAP_ENTRY {
    WORD badBlock = 0;
    WORD replacement = kFlashNoBlock;
};

struct FLASH_BLOCK_TABLE {
    DWORD magic = kFlashTableMagic;
    DWORD entryCount = 0;
    DWORD poolSize = 0;
    std::array<FLASH_REMAP_ENTRY, kFlashRemapEntries> entries{};
    std::array<BYTE, kFlashRemapEntries> status{};  // by physical block
    DWORD checksum = 0;
};
inline constexpr size_t kFlashTableBytes = 20496;

// The table's bytes in block 5, and back; the checksum is the 32-bit sum of bytes 0..20491.
void FlashTable_Write(const FLASH_BLOCK_TABLE& table, std::span<BYTE, kFlashTableBytes> out);
FLASH_BLOCK_TABLE FlashTable_Read(std::span<const BYTE, kFlashTableBytes> in);
DWORD FlashTable_Checksum(const FLASH_BLOCK_TABLE& table);

// Starts the flash layer; sets the format-all flag (Boot_SetFormatAllFlag) when it rebuilt its table.
void Flash_Init();
void Flash_RestoreNand();
void Flash_ReleaseNand();
int Flash_IsInitialised();
int Flash_GetPoolSize();

int Flash_Read(DWORD offset, BYTE* buffer, DWORD length);
int Flash_Write(DWORD offset, const BYTE* buffer, DWORD length);

// Page and block operations: 1 done, 0 failed.
int Flash_EraseBlock(int block);
int Flash_ReadPage(int block, int page, BYTE* buffer);
int Flash_WritePage(int block, int page, const BYTE* data);

int Flash_MapBlock(int logicalBlock);
int Flash_ReplaceBadBlock(int block);
int Flash_RelocateBlock(int block);
int Flash_SaveBlockTable();
int Flash_LoadBlockTable();
// 1 when the last table load had to adapt the table to another pool size.
int Flash_TableRebuilt();
// The block table as held in memory, for the remote link's dump and tests.
const FLASH_BLOCK_TABLE& Flash_BlockTable();

// The E: sector store: 8192 sectors of 512 bytes. Reads and writes give 1, or 0 for a range that
// passes the end of the store (nothing is copied then).
int SdStoreClear();
int SdStoreReadSectors(DWORD firstSector, BYTE* buffer, DWORD count);
int SdStoreWriteSectors(DWORD firstSector, const BYTE* buffer, DWORD count);
DWORD SdStoreSectorSize();
DWORD SdStoreSectorCount();
