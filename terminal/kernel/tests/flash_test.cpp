// The flash layer: range checks, partial and whole-block writes, the page cache, bad-block
// remapping and relocation after injected faults, the block table's bytes, the E: store, D: sectors.
#include <cstring>
#include <numeric>
#include <vector>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/kernel_start.h"
#include "terminal/kernel/device/memory_map.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/flash_disk.h"
#include "terminal/kernel/storage/nand_sim.h"
#include "kernel_globals_fixture.h"

namespace {

// Drives the flash layer through its public calls against a simulated NAND chip whose blocks can
// be told to fail. The fixed regions matter throughout: blocks 0 to 5 belong to the system, 6 to
// 838 are the replacement pool, and data starts at 839. Tests write a seeded pattern, inject a
// fault where needed, then read back through the logical address, so a remapped block must look
// unchanged to the caller. Faults are set just before the call meant to meet them, because their
// timing decides which path runs.
constexpr int kFirstDataBlock = kFlashSystemBlocks + kFlashPoolBlocks;  // 839
constexpr DWORD kDataOffset = kFirstDataBlock * kFlashBlockSize;

// The i / 251 term keeps the pattern from repeating every 256 bytes: with i * 7 alone byte 256
// would equal byte 0, but here it is seed + 1. Data moved to a wrong place therefore shows up in a
// comparison.
std::vector<BYTE> Pattern(size_t n, BYTE seed)
{
    std::vector<BYTE> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<BYTE>(seed + i * 7 + i / 251);
    return bytes;
}

std::vector<BYTE> ReadBack(DWORD offset, DWORD length)
{
    // Prefilled with a value other than zero, because erased pages read as zeros and an untouched
    // buffer must not pass for one. The check below is an EXPECT since ASSERT macros cannot be
    // used in a function that returns a value.
    std::vector<BYTE> bytes(length, 0xEE);
    EXPECT_EQ(Flash_Read(offset, bytes.data(), length), kFlashOk);
    return bytes;
}

class FlashTest : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Flash_Init();
    }
};

// Uses no fixture, because FlashTest would already have called Flash_Init. The reset at the end
// keeps this test's started flash from leaking into the next one.
TEST(FlashStartTest, ReadsBeforeInitAndTheFirstStartRebuildsTheTable)
{
    Terminal_StopAndReset();
    BYTE b = 0;
    // Offset and length are valid here, so only the missing Flash_Init can explain the refusal.
    EXPECT_EQ(Flash_Read(kDataOffset, &b, 1), kFlashNotInitialised);
    EXPECT_EQ(Flash_Write(kDataOffset, &b, 1), kFlashNotInitialised);
    Flash_Init();
    EXPECT_EQ(Flash_TableRebuilt(), 1);
    EXPECT_EQ(Boot_GetFormatAllFlag(), 1);
    EXPECT_EQ(Flash_BlockTable().poolSize, static_cast<DWORD>(kFlashPoolBlocks));
    // Loading the table it has just written finds it matching.
    EXPECT_EQ(Flash_LoadBlockTable(), kFlashOk);
    EXPECT_EQ(Flash_TableRebuilt(), 0);
    Terminal_StopAndReset();
}

TEST_F(FlashTest, RangeChecks)
{
    BYTE b[4] = {};
    struct Case {
        DWORD offset;
        DWORD length;
        int expected;
    };
    // A start outside the usable blocks gives kFlashBadOffset. A good start with a zero length, or
    // with an end outside, gives kFlashBadLength: two bytes before the end of block 5, a length of
    // 4 puts the last two bytes in pool block 6. Ending exactly at kFlashSize is allowed.
    const Case cases[] = {
        {6 * kFlashBlockSize, 1, kFlashBadOffset},
        {838 * kFlashBlockSize + 5, 1, kFlashBadOffset},
        {kFlashSize, 1, kFlashBadOffset},
        {kDataOffset, 0, kFlashBadLength},
        {5 * kFlashBlockSize + kFlashBlockSize - 2, 4, kFlashBadLength},  // ends in the pool
        {kFlashSize - 2, 4, kFlashBadLength},
        {kFlashSize - 4, 4, kFlashOk},
        {kDataOffset, 4, kFlashOk},
    };
    for (const Case& c : cases) EXPECT_EQ(Flash_Read(c.offset, b, c.length), c.expected) << c.offset;
}

TEST_F(FlashTest, PartialWriteKeepsTheRestOfTheBlock)
{
    const std::vector<BYTE> before = Pattern(kFlashBlockSize, 3);
    ASSERT_EQ(Flash_Write(kDataOffset, before.data(), kFlashBlockSize), kFlashOk);
    const std::vector<BYTE> ten = Pattern(10, 99);
    // Flash is erased by whole blocks, so changing bytes 5000 to 5009 means carrying over
    // everything around them. The comparison covers the full block to catch a neighbour lost on
    // either side.
    ASSERT_EQ(Flash_Write(kDataOffset + 5000, ten.data(), 10), kFlashOk);
    std::vector<BYTE> expected = before;
    std::copy(ten.begin(), ten.end(), expected.begin() + 5000);
    EXPECT_EQ(ReadBack(kDataOffset, kFlashBlockSize), expected);
}

TEST_F(FlashTest, WritesSpanningBlocksAndWholeBlocksSkipTheirRead)
{
    const std::vector<BYTE> data = Pattern(kFlashBlockSize + 300, 11);
    // Starting 100 bytes before a block's end, the write touches three blocks: the last 100 bytes
    // of the first, all of the second and the first 200 bytes of the third.
    const DWORD at = kDataOffset + kFlashBlockSize - 100;
    ASSERT_EQ(Flash_Write(at, data.data(), static_cast<DWORD>(data.size())), kFlashOk);
    EXPECT_EQ(ReadBack(at, static_cast<DWORD>(data.size())), data);

    // Taken right before the write and compared before ReadBack, which may read the chip itself.
    // An equal count proves that a block replaced in full is not fetched first.
    const unsigned long readsBefore = NandSim_Counts().reads;
    const std::vector<BYTE> whole = Pattern(kFlashBlockSize, 5);
    ASSERT_EQ(Flash_Write(kDataOffset + 4 * kFlashBlockSize, whole.data(), kFlashBlockSize), kFlashOk);
    EXPECT_EQ(NandSim_Counts().reads, readsBefore);
    EXPECT_EQ(ReadBack(kDataOffset + 4 * kFlashBlockSize, kFlashBlockSize), whole);
}

TEST_F(FlashTest, EraseAndThePageCache)
{
    const std::vector<BYTE> page = Pattern(kFlashPageSize, 1);
    ASSERT_EQ(Flash_WritePage(kFirstDataBlock, 3, page.data()), 1);
    std::vector<BYTE> read(kFlashPageSize);
    ASSERT_EQ(Flash_ReadPage(kFirstDataBlock, 3, read.data()), 1);
    EXPECT_EQ(read, page);
    // The page was just read, so the cache may hold it. Erasing has to invalidate that copy too,
    // or the next read would return the old bytes instead of zeros.
    ASSERT_EQ(Flash_EraseBlock(kFirstDataBlock), 1);
    ASSERT_EQ(Flash_ReadPage(kFirstDataBlock, 3, read.data()), 1);
    EXPECT_EQ(read, std::vector<BYTE>(kFlashPageSize, 0));

    // 257 distinct pages through a cache of 256: the data stays right.
    for (int i = 0; i < 257; ++i) {
        const std::vector<BYTE> p = Pattern(kFlashPageSize, static_cast<BYTE>(i));
        ASSERT_EQ(Flash_WritePage(kFirstDataBlock + 10 + i / 64, i % 64, p.data()), 1);
    }
    // With room for 256 pages, at least one of the 257 must come from the chip. Page i sits in
    // block i / 64 at page i % 64, so number 256 is page 0 of the fifth block.
    for (int i = 256; i >= 0; --i) {
        ASSERT_EQ(Flash_ReadPage(kFirstDataBlock + 10 + i / 64, i % 64, read.data()), 1);
        ASSERT_EQ(read, Pattern(kFlashPageSize, static_cast<BYTE>(i))) << i;
    }
}

TEST_F(FlashTest, BadBlocksAreRemappedAndAReplacementGoingBadIsReplacedAgain)
{
    const std::vector<BYTE> first = Pattern(3000, 21);
    // The fault is set before the write, whose erase then fails and forces a replacement from the
    // pool.
    NandSim_SetFaults(kFirstDataBlock, kNandFailErase);
    ASSERT_EQ(Flash_Write(kDataOffset + 100, first.data(), 3000), kFlashOk);
    // Held by reference: the checks after the second write expect its new entry to appear here
    // without fetching the table again.
    const FLASH_BLOCK_TABLE& table = Flash_BlockTable();
    EXPECT_EQ(table.entryCount, 1u);
    EXPECT_EQ(table.status[kFirstDataBlock], kBlockBad);
    EXPECT_EQ(Flash_MapBlock(kFirstDataBlock), kFlashSystemBlocks);  // the pool's first block
    EXPECT_EQ(ReadBack(kDataOffset + 100, 3000), first);

    // The replacement fails its page writes: it is replaced in turn, and the data moves on.
    NandSim_SetFaults(kFlashSystemBlocks, kNandFailWrite);
    const std::vector<BYTE> second = Pattern(500, 77);
    // The remainder keeps this write inside the same logical block, so it goes to the replacement
    // that now fails.
    ASSERT_EQ(Flash_Write(kDataOffset + 200000 % kFlashBlockSize, second.data(), 500), kFlashOk);
    EXPECT_EQ(table.entryCount, 2u);
    EXPECT_EQ(Flash_MapBlock(kFirstDataBlock), kFlashSystemBlocks + 1);
    // The failed replacement gets an entry of its own without a successor, while the data block
    // maps straight to block 7. Lookups need not follow a chain through block 6.
    EXPECT_EQ(table.entries[1].badBlock, kFlashSystemBlocks);
    EXPECT_EQ(table.entries[1].replacement, kFlashNoBlock);
    EXPECT_EQ(ReadBack(kDataOffset + 100, 3000), first);
    EXPECT_EQ(ReadBack(kDataOffset + 200000 % kFlashBlockSize, 500), second);

    // The table went to block 5: loading it again finds the same remapping.
    ASSERT_EQ(Flash_LoadBlockTable(), kFlashOk);
    EXPECT_EQ(Flash_BlockTable().entryCount, 2u);
    EXPECT_EQ(Flash_MapBlock(kFirstDataBlock), kFlashSystemBlocks + 1);
}

TEST_F(FlashTest, APageThatCannotBeReadRelocatesItsBlock)
{
    const std::vector<BYTE> data = Pattern(kFlashBlockSize, 9);
    const int block = kFirstDataBlock + 3;
    ASSERT_EQ(Flash_Write(block * kFlashBlockSize, data.data(), kFlashBlockSize), kFlashOk);
    // Must come after the write: the data has to be stored and cached while the block still works.
    NandSim_SetFaults(block, kNandFailRead);
    // The rescue takes the pages the cache still holds and moves them to a block that reads back.
    const int moved = Flash_RelocateBlock(block);
    EXPECT_EQ(moved, kFlashSystemBlocks);
    EXPECT_EQ(Flash_MapBlock(block), moved);
    EXPECT_EQ(ReadBack(block * kFlashBlockSize, kFlashBlockSize), data);
}

TEST_F(FlashTest, SystemBlocksCannotBeReplaced)
{
    // Only blocks outside the system area can be replaced. Mapping returns a system block
    // unchanged, but refuses pool block 10, since callers may not address the pool directly.
    EXPECT_EQ(Flash_ReplaceBadBlock(3), kFlashBadBlockNumber);
    EXPECT_EQ(Flash_ReplaceBadBlock(kFlashBlocks), kFlashBadBlockNumber);
    EXPECT_EQ(Flash_MapBlock(2), 2);
    EXPECT_EQ(Flash_MapBlock(10), kFlashBadBlockNumber);
    EXPECT_EQ(Flash_MapBlock(-1), kFlashBadBlockNumber);
}

TEST(FlashTableFormatTest, RoundTripAndHandMadeBytes)
{
    FLASH_BLOCK_TABLE table;
    table.entryCount = 2;
    table.poolSize = 833;
    table.entries[0] = {900, 6};
    table.entries[1] = {6, kFlashNoBlock};
    table.status[6] = kBlockBad;
    table.status[7] = kBlockReplacement;
    // Computed last, as it covers all the fields set above.
    table.checksum = FlashTable_Checksum(table);
    std::vector<BYTE> bytes(kFlashTableBytes);
    FlashTable_Write(table, std::span<BYTE, kFlashTableBytes>(bytes.data(), kFlashTableBytes));

    std::vector<BYTE> fixture(kFlashTableBytes, 0);
    // Numbers are stored low byte first: 833 is 0x0341, written 41 03, and block 900 is 0x0384,
    // written 84 03. Entries of two 16-bit words start at byte 12.
    const BYTE head[] = {0x71, 0x56, 0x34, 0x12, 2, 0, 0, 0, 0x41, 0x03, 0, 0, 0x84, 0x03, 6, 0, 6, 0, 0xFF, 0xFF};
    std::memcpy(fixture.data(), head, sizeof head);
    // Unused entries hold bad block 0 and replacement 0xFFFF. The 4096 entries end at 12 + 4 *
    // 4096 = 16396, where one status byte per block begins.
    for (size_t i = 2; i < 4096; ++i) {
        fixture[12 + 4 * i + 2] = 0xFF;
        fixture[12 + 4 * i + 3] = 0xFF;
    }
    fixture[16396 + 6] = 2;
    fixture[16396 + 7] = 1;
    // The sum covers the 20492 bytes before the checksum field, not the field itself. The DWORD
    // start value makes accumulate add in that type.
    const DWORD sum = std::accumulate(fixture.begin(), fixture.begin() + 20492, DWORD{0});
    std::memcpy(fixture.data() + 20492, &sum, 4);
    EXPECT_EQ(bytes, fixture);

    // Reads the hand-made bytes and not the writer's output, so a mistake shared by writer and
    // reader cannot cancel out.
    const FLASH_BLOCK_TABLE back =
        FlashTable_Read(std::span<const BYTE, kFlashTableBytes>(fixture.data(), kFlashTableBytes));
    EXPECT_EQ(back.entryCount, 2u);
    EXPECT_EQ(back.entries[0].badBlock, 900);
    EXPECT_EQ(back.entries[0].replacement, 6);
    EXPECT_EQ(back.entries[1].replacement, kFlashNoBlock);
    EXPECT_EQ(back.status[6], kBlockBad);
    EXPECT_EQ(back.checksum, sum);
}

TEST_F(FlashTest, SectorStoresOfDrivesDAndE)
{
    const std::vector<BYTE> two = Pattern(1024, 40);
    std::vector<BYTE> read(1024);
    EXPECT_EQ(SdStoreSectorCount(), 8192u);
    // The last valid pair: 8190 + 2 equals the sector count. One sector later the transfer is
    // refused as a whole.
    EXPECT_EQ(SdStoreWriteSectors(8190, two.data(), 2), 1);
    EXPECT_EQ(SdStoreReadSectors(8190, read.data(), 2), 1);
    EXPECT_EQ(read, two);
    EXPECT_EQ(SdStoreReadSectors(8191, read.data(), 2), 0);  // passes the end
    EXPECT_EQ(SdStoreReadSectors(0, nullptr, 0), 1);
    SdStoreClear();
    EXPECT_EQ(SdStoreReadSectors(8190, read.data(), 2), 1);
    EXPECT_EQ(read, std::vector<BYTE>(1024, 0));

    EXPECT_EQ(FlashDisk_SectorCount(), Disk_GetSizeD() / 512);
    EXPECT_EQ(FlashDisk_WriteSectors(7, two.data(), 2), kFlashOk);
    EXPECT_EQ(FlashDisk_ReadSectors(7, read.data(), 2), kFlashOk);
    EXPECT_EQ(read, two);
    std::vector<BYTE> raw(1024);
    // Reads the same two sectors through the flash layer, which proves that sector 7 lies 7 * 512
    // = 3584 bytes into the drive's flash area.
    EXPECT_EQ(Flash_Read(Disk_GetFlashOffsetD() + 7 * 512, raw.data(), 1024), kFlashOk);
    EXPECT_EQ(raw, two);
    EXPECT_EQ(FlashDisk_ReadSectors(FlashDisk_SectorCount() - 1, read.data(), 2), kFlashBadLength);
}

}  // namespace
