// Reading a font file through the kernel's file calls into a kernel heap block.
#include "terminal/kernel/display/font_file_read.h"

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/storage/file_api.h"

bool FontFile_ReadWhole(const char* path, void** buffer, DWORD* size)
{
    *buffer = nullptr;
    *size = 0;
    FAT_FILE* file = Kernel_fopen(path, "r");
    if (file == nullptr) return false;
    const long length = Kernel_filelength(file);
    void* block = length > 0 ? Kernel_Tmalloc(static_cast<DWORD>(length)) : nullptr;
    if (block == nullptr) {
        Kernel_fclose(file);
        return false;
    }
    const int read = Kernel_fread(block, 1, static_cast<UINT>(length), file);
    Kernel_fclose(file);
    // A short read would leave the block's tail undefined: the font then cannot be trusted.
    if (read != length) {
        Kernel_Tfree(block);
        return false;
    }
    *buffer = block;
    *size = static_cast<DWORD>(length);
    return true;
}
