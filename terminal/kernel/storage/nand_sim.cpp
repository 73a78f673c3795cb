// The simulated NAND medium. Blocks get their memory when first written, so the 128 MB medium
// costs only what is used; an erased or never-written block reads as zero bytes.
#include "terminal/kernel/storage/nand_sim.h"

#include <array>
#include <cstring>
#include <memory>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/storage/flash.h"

namespace {

struct NandSim {
    bool ready = false;
    std::array<std::unique_ptr<BYTE[]>, kFlashBlocks> blocks;
    std::array<unsigned, kFlashBlocks> faults{};
    NAND_SIM_COUNTS counts;
};

NandSim nand;

void ResetNand()
{
    nand.ready = false;
    for (auto& block : nand.blocks) block.reset();
    nand.faults.fill(0);
    nand.counts = NAND_SIM_COUNTS{};
}


bool Valid(int block, int page = 0)
{
    return nand.ready && block >= 0 && block < kFlashBlocks && page >= 0 && page < static_cast<int>(kFlashPagesPerBlock);
}

BYTE* Storage(int block)
{
    auto& storage = nand.blocks[static_cast<size_t>(block)];
    if (!storage) storage = std::make_unique<BYTE[]>(kFlashBlockSize);  // zero-filled
    return storage.get();
}

bool Fails(int block, NandFault fault)
{
    return (nand.faults[static_cast<size_t>(block)] & fault) != 0;
}

}  // namespace

void NandSimInit(int /*poolSize*/)
{
    // The medium is made once; a later start-up in the same process (a power cycle) finds what
    // was written before, D: and the settings record.
    if (nand.ready) return;
    for (auto& block : nand.blocks) block.reset();
    nand.ready = true;
}

void NandSimFree()
{
    for (auto& block : nand.blocks) block.reset();
    nand.ready = false;
}

int NandSimIsReady()
{
    return nand.ready ? 1 : 0;
}

int NandSimEraseBlock(int block)
{
    if (!Valid(block)) return 0;
    ++nand.counts.erases;
    if (Fails(block, kNandFailErase)) return 0;
    nand.blocks[static_cast<size_t>(block)].reset();
    return 1;
}

int NandSimReadPage(int block, int page, BYTE* buffer)
{
    if (!Valid(block, page) || !buffer) return 0;
    ++nand.counts.reads;
    if (Fails(block, kNandFailRead)) return 0;
    const auto& storage = nand.blocks[static_cast<size_t>(block)];
    if (storage)
        std::memcpy(buffer, storage.get() + static_cast<size_t>(page) * kFlashPageSize, kFlashPageSize);
    else
        std::memset(buffer, 0, kFlashPageSize);
    return 1;
}

int NandSimWritePage(int block, int page, const BYTE* data)
{
    if (!Valid(block, page) || !data) return 0;
    ++nand.counts.writes;
    if (Fails(block, kNandFailWrite)) return 0;
    std::memcpy(Storage(block) + static_cast<size_t>(page) * kFlashPageSize, data, kFlashPageSize);
    return 1;
}

void NandSim_SetFaults(int block, unsigned faults)
{
    if (block >= 0 && block < kFlashBlocks) nand.faults[static_cast<size_t>(block)] = faults;
}

void NandSim_ClearFaults()
{
    nand.faults.fill(0);
}

NAND_SIM_COUNTS NandSim_Counts()
{
    return nand.counts;
}

void NandSim_ResetGlobals()
{
    ResetNand();
}
