// Loading a Rodu Duvor setup file and checking it against this terminal's reader engine.
#include <cstring>

#include "data_magic_format.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/datamagic/data_magic.h"
#include "terminal/kernel/datamagic/data_magic_state.h"
#include "terminal/kernel/storage/file_api.h"

namespace {

constexpr DWORD kWorkBufferBytes = kDataMagicMaxData + 1;

// The whole file in a new heap block, or nullptr.
BYTE* ReadWhole(FAT_FILE* file, DWORD& bytes)
{
    const long length = Kernel_filelength(file);
    if (length <= 0) return nullptr;
    bytes = static_cast<DWORD>(length);
    auto* block = static_cast<BYTE*>(Kernel_Tmalloc(bytes));
    if (block && Kernel_fread(block, 1, bytes, file) != static_cast<int>(bytes)) {
        Kernel_Tfree(block);
        block = nullptr;
    }
    return block;
}

int Check(const BYTE* setup, DWORD bytes)
{
    if (bytes < dmf::kHeaderBytes) return kDataMagicBadFile;
    DWORD sum = 0;
    for (DWORD i = dmf::kCountAt; i < bytes; ++i) sum += setup[i];
    if (sum != DataMagic_Word(setup + dmf::kChecksumAt)) return kDataMagicBadFile;
    if (DataMagic_Word(setup + dmf::kCountAt) > dmf::kMaxCount) return kDataMagicBadCount;

    const char engine = Ident_GetScannerEngine();
    const char* model = engine == '0' ? dmf::kModelCcd : engine == '2' ? dmf::kModelImager : nullptr;
    // Compared with its zero byte, inside the 16-byte field.
    if (!model || std::memcmp(setup + dmf::kModelAt, model, std::strlen(model) + 1) != 0) return kDataMagicWrongModel;
    if (DataMagic_Word(setup + dmf::kEnabledAt) == 0) return kDataMagicDisabled;
    // A file whose checksum fits can still be malformed; nothing walks it unless it is whole.
    if (!DataMagic_CheckStructure(setup, bytes)) return kDataMagicBadFile;
    return kDataMagicLoaded;
}

}  // namespace

int Kernel_DataMagic_Set(const char* path)
{
    if (!path || Kernel_access(path) != 1) return kDataMagicNoFile;
    FAT_FILE* file = Kernel_fopen(path, "r");
    if (!file) return kDataMagicCannotRead;

    DATA_MAGIC_STATE& state = DataMagic_State();
    Kernel_Tfree(state.setup);
    state.setup = nullptr;
    state.setupBytes = 0;
    DWORD bytes = 0;
    BYTE* setup = ReadWhole(file, bytes);
    Kernel_fclose(file);
    // An empty file is no setup; a failed read leaves nothing loaded either.
    if (!setup) return bytes == 0 ? kDataMagicBadFile : kDataMagicCannotRead;

    const int result = Check(setup, bytes);
    if (result != kDataMagicLoaded) {
        Kernel_Tfree(setup);
        return result;
    }
    if (!state.buffer) state.buffer = static_cast<char*>(Kernel_Tmalloc(kWorkBufferBytes));
    if (!state.scratch) state.scratch = static_cast<char*>(Kernel_Tmalloc(kWorkBufferBytes));
    if (!state.buffer || !state.scratch) {
        Kernel_Tfree(setup);
        return kDataMagicCannotRead;
    }
    state.buffer[0] = '\0';
    state.setup = setup;
    state.setupBytes = bytes;
    return kDataMagicLoaded;
}
