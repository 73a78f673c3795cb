// The Rodu Duvor globals: the loaded setup, the two work buffers, and unloading.
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/datamagic/data_magic.h"
#include "terminal/kernel/datamagic/data_magic_state.h"

namespace {

DATA_MAGIC_STATE dataMagic;

void ResetDataMagic()
{
    // The heap is returned to its start as a whole, so the blocks are only forgotten.
    dataMagic = DATA_MAGIC_STATE{};
}

}  // namespace

DATA_MAGIC_STATE& DataMagic_State() { return dataMagic; }

void DataMagic_Unload()
{
    Kernel_Tfree(dataMagic.setup);
    Kernel_Tfree(dataMagic.buffer);
    Kernel_Tfree(dataMagic.scratch);
    dataMagic = DATA_MAGIC_STATE{};
}

void DataMagicState_ResetGlobals()
{
    ResetDataMagic();
}
