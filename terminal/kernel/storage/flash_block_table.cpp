// The flash block table: its bytes in block 5, mapping, bad-block replacement, save and start-up load.
#include <algorithm>
#include <cstring>
#include <vector>

#include "terminal/kernel/storage/flash_state.h"
#include "terminal/kernel/storage/nand_sim.h"

namespace {

// Keeps the map from logical flash blocks to the physical blocks that stand in for failed ones,
// held in memory in the shared TheFlash().table. Flash_MapBlock answers lookups from it, and
// Flash_ReplaceBadBlock takes a free pool block for a failed one and saves the table at once.
// FlashTable_Write and FlashTable_Read convert between the struct and a fixed byte layout, on
// which both the checksum and the save rest. Flash_LoadBlockTable has to run first, because
// lookups and replacements are refused until the table's magic is set.
constexpr size_t kEntriesAt = 12;
constexpr size_t kStatusAt = kEntriesAt + 4 * kFlashRemapEntries;  // 16396
constexpr size_t kChecksumAt = kStatusAt + kFlashRemapEntries;     // 20492
// The checksum is the last word, so 20492 + 4 = 20496 must equal the size of the spans; a layout
// change that forgets one of them stops the build here.
static_assert(kChecksumAt + 4 == kFlashTableBytes);
constexpr int kMaxReadFailuresInARow = 500;

// Low byte first, whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void PutWord(BYTE* at, DWORD w)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(w >> (8 * i));
}

DWORD GetWord(const BYTE* at)
{
    // Each byte is widened before its shift, since at[3] << 24 done as an int could run into the
    // sign bit.
    return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 |
           static_cast<DWORD>(at[3]) << 24;
}

void PutHalf(BYTE* at, WORD w)
{
    at[0] = static_cast<BYTE>(w);
    at[1] = static_cast<BYTE>(w >> 8);
}

WORD GetHalf(const BYTE* at)
{
    return static_cast<WORD>(at[0] | at[1] << 8);
}

bool IsPoolBlock(int block)
{
    return block >= FlashPoolFirst() && block < FlashPoolEnd();
}

// The first pool block that is free, or -1.
int FirstFreePoolBlock()
{
    FLASH_BLOCK_TABLE& table = TheFlash().table;
    for (int b = FlashPoolFirst(); b < FlashPoolEnd(); ++b)
        if (table.status[static_cast<size_t>(b)] == kBlockFree) return b;
    return -1;
}

void Recompute(FLASH_BLOCK_TABLE& table)
{
    table.checksum = FlashTable_Checksum(table);
}

}  // namespace

void FlashTable_Write(const FLASH_BLOCK_TABLE& table, std::span<BYTE, kFlashTableBytes> out)
{
    BYTE* p = out.data();
    PutWord(p, table.magic);
    PutWord(p + 4, table.entryCount);
    PutWord(p + 8, table.poolSize);
    for (size_t i = 0; i < table.entries.size(); ++i) {
        PutHalf(p + kEntriesAt + 4 * i, table.entries[i].badBlock);
        PutHalf(p + kEntriesAt + 4 * i + 2, table.entries[i].replacement);
    }
    std::memcpy(p + kStatusAt, table.status.data(), table.status.size());
    PutWord(p + kChecksumAt, table.checksum);
}

FLASH_BLOCK_TABLE FlashTable_Read(std::span<const BYTE, kFlashTableBytes> in)
{
    const BYTE* p = in.data();
    FLASH_BLOCK_TABLE table;
    table.magic = GetWord(p);
    table.entryCount = GetWord(p + 4);
    table.poolSize = GetWord(p + 8);
    for (size_t i = 0; i < table.entries.size(); ++i) {
        table.entries[i].badBlock = GetHalf(p + kEntriesAt + 4 * i);
        table.entries[i].replacement = GetHalf(p + kEntriesAt + 4 * i + 2);
    }
    std::memcpy(table.status.data(), p + kStatusAt, table.status.size());
    table.checksum = GetWord(p + kChecksumAt);
    return table;
}

// Sums the serialised bytes in front of the checksum word, so the old table.checksum has no
// influence on the result. The largest possible sum, 20492 * 255 = 5225460, fits a DWORD.
DWORD FlashTable_Checksum(const FLASH_BLOCK_TABLE& table)
{
    std::array<BYTE, kFlashTableBytes> bytes{};
    FlashTable_Write(table, bytes);
    DWORD sum = 0;
    for (size_t i = 0; i < kChecksumAt; ++i) sum += bytes[i];
    return sum;
}

// Gives a physical block number, or a negative code, so callers test for < 0. One step through the
// entries is enough, because Flash_ReplaceBadBlock redirects existing entries when a replacement
// fails instead of chaining them. Pool blocks are refused: they are reached only as replacements.
int Flash_MapBlock(int logicalBlock)
{
    if (logicalBlock < 0 || logicalBlock >= kFlashBlocks || IsPoolBlock(logicalBlock)) return kFlashBadBlockNumber;
    const FLASH_BLOCK_TABLE& table = TheFlash().table;
    if (table.magic != kFlashTableMagic) return kFlashTableInvalid;
    if (logicalBlock < kFlashSystemBlocks) return logicalBlock;
    const DWORD count = std::min<DWORD>(table.entryCount, kFlashRemapEntries);
    for (DWORD i = 0; i < count; ++i) {
        if (table.entries[i].badBlock != logicalBlock) continue;
        if (table.entries[i].replacement == kFlashNoBlock) return kFlashNoReplacement;
        return table.entries[i].replacement;
    }
    return logicalBlock;
}

// Uses up one entry and one pool block per call, and returns the new physical block; moving the
// data there is the caller's job. Example: data block A fails and gets pool block P, entry {A, P}.
// When P fails too and Q is free, the first entry becomes {A, Q} and {P, none} is added, so A
// still resolves in one step.
int Flash_ReplaceBadBlock(int block)
{
    FLASH_BLOCK_TABLE& table = TheFlash().table;
    if (table.magic != kFlashTableMagic) return kFlashTableInvalid;
    if (table.entryCount >= static_cast<DWORD>(TheFlash().poolSize) || table.entryCount >= kFlashRemapEntries)
        return kFlashNoReplacement;
    if (block < kFlashSystemBlocks || block >= kFlashBlocks) return kFlashBadBlockNumber;
    const int replacement = FirstFreePoolBlock();
    if (replacement < 0) return kFlashNoReplacement;

    FLASH_REMAP_ENTRY& added = table.entries[table.entryCount];
    table.status[static_cast<size_t>(block)] = kBlockBad;
    table.status[static_cast<size_t>(replacement)] = kBlockReplacement;
    if (!IsPoolBlock(block)) {
        added = {static_cast<WORD>(block), static_cast<WORD>(replacement)};
    } else {
        // A replacement that went bad: the entry that pointed at it gets a fresh pool block.
        for (DWORD i = 0; i < table.entryCount; ++i)
            if (table.entries[i].replacement == block) table.entries[i].replacement = static_cast<WORD>(replacement);
        added = {static_cast<WORD>(block), kFlashNoBlock};
    }
    ++table.entryCount;
    // The checksum covers the entry count and the status bytes, so it comes after all changes and
    // before the save.
    Recompute(table);
    if (Flash_SaveBlockTable() != kFlashOk) return kFlashTableInvalid;
    return replacement;
}

int Flash_SaveBlockTable()
{
    // The whole block is written, with zeros behind the table's bytes.
    std::vector<BYTE> block(kFlashBlockSize, 0);
    FlashTable_Write(TheFlash().table, std::span<BYTE, kFlashTableBytes>(block.data(), kFlashTableBytes));
    if (!Flash_EraseBlock(kFlashTableBlock)) return kFlashTableInvalid;
    for (DWORD page = 0; page < kFlashPagesPerBlock; ++page)
        if (!Flash_WritePage(kFlashTableBlock, static_cast<int>(page), block.data() + page * kFlashPageSize))
            return kFlashTableInvalid;
    // Read back from the medium itself: the page cache would only echo what was just written.
    std::vector<BYTE> readBack(kFlashTableBytes + kFlashPageSize);
    // The last page read may run past the table's end; the extra page in readBack takes the
    // surplus, and the comparison stops at the table's last byte.
    for (DWORD page = 0; page * kFlashPageSize < kFlashTableBytes; ++page)
        if (!NandSimReadPage(kFlashTableBlock, static_cast<int>(page), readBack.data() + page * kFlashPageSize))
            return kFlashTableInvalid;
    return std::memcmp(readBack.data(), block.data(), kFlashTableBytes) == 0 ? kFlashOk : kFlashTableInvalid;
}

int Flash_LoadBlockTable()
{
    FlashLayer& flash = TheFlash();
    if (!flash.initialised) return kFlashNotInitialised;
    flash.tableRebuilt = false;

    std::vector<BYTE> block(kFlashBlockSize, 0);
    for (DWORD page = 0; page < kFlashPagesPerBlock; ++page) {
        // The count starts again for each page: 499 failures and then a good read are accepted,
        // 500 in a row end the load.
        int failures = 0;
        while (!Flash_ReadPage(kFlashTableBlock, static_cast<int>(page), block.data() + page * kFlashPageSize)) {
            if (++failures >= kMaxReadFailuresInARow) return kFlashTableInvalid;
        }
    }

    // Whatever was stored, the table is taken with its magic set and written back.
    flash.table = FlashTable_Read(std::span<const BYTE, kFlashTableBytes>(block.data(), kFlashTableBytes));
    flash.table.magic = kFlashTableMagic;
    // The load loops below index entries up to this count, so a stored value beyond the array is
    // cut to its size.
    flash.table.entryCount = std::min<DWORD>(flash.table.entryCount, kFlashRemapEntries);
    Recompute(flash.table);
    if (Flash_SaveBlockTable() != kFlashOk) return kFlashTableInvalid;
    if (flash.table.magic != kFlashTableMagic || flash.table.checksum != FlashTable_Checksum(flash.table))
        return kFlashTableNotVerified;

    FLASH_BLOCK_TABLE& table = flash.table;
    const DWORD pool = static_cast<DWORD>(flash.poolSize);
    if (table.poolSize == pool) return kFlashOk;
    if (table.poolSize < pool) {
        // The pool has grown over blocks that were data blocks: their entries lose their replacements.
        for (DWORD i = 0; i < table.entryCount; ++i) {
            // Example with F as first pool block and a pool grown from 80 to 100: F+90 was a data
            // block replaced by F+5. It now lies in the pool, so F+5 becomes free and the entry
            // reads {F+90, none}. The status of F+90 itself is left alone.
            if (!IsPoolBlock(table.entries[i].badBlock)) continue;
            const WORD old = table.entries[i].replacement;
            if (old != kFlashNoBlock && old < kFlashBlocks) table.status[old] = kBlockFree;
            table.entries[i].replacement = kFlashNoBlock;
        }
    } else {
        if (table.entryCount > pool) return kFlashNoReplacement;
        for (DWORD i = 0; i < table.entryCount; ++i) {
            const WORD old = table.entries[i].replacement;
            // Only replacements outside the smaller pool move: after 100 to 80, F+95 is exchanged
            // for the first free block in F..F+79, while F+5 stays. The table alone changes here;
            // no block contents are copied.
            if (old == kFlashNoBlock || IsPoolBlock(old)) continue;
            const int fresh = FirstFreePoolBlock();
            if (fresh < 0) return kFlashNoReplacement;
            table.status[static_cast<size_t>(fresh)] = kBlockReplacement;
            table.entries[i].replacement = static_cast<WORD>(fresh);
        }
    }
    table.poolSize = pool;
    Recompute(table);
    if (Flash_SaveBlockTable() != kFlashOk) return kFlashTableInvalid;
    // Set only once the converted table is saved; Flash_Init reads it to raise the format flag.
    flash.tableRebuilt = true;
    return kFlashOk;
}
