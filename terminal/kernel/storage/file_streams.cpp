// The FILE-stream calls: the volume layer's file operations behind a check of the stream.
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/file_pool.h"
#include "terminal/kernel/storage/volumes.h"

// Passes the stream calls to the volume layer once File_ValidateHandle has accepted the stream; a
// refused stream answers -1 and goes no further. Opening has no stream yet and tests its two
// pointers for null instead. Closing all streams walks the shared pool, so files opened through
// handles are closed too.
FAT_FILE* Kernel_fopen(const char* path, const char* mode)
{
    if (!path || !mode) return nullptr;
    return Fat_Open(path, mode);
}

int Kernel_fclose(FAT_FILE* stream)
{
    if (File_ValidateHandle(stream) != 0) return -1;
    return Fat_Close(stream);
}

int Kernel_fread(void* buffer, UINT size, UINT count, FAT_FILE* stream)
{
    if (File_ValidateHandle(stream) != 0) return -1;
    return static_cast<int>(Fat_Read(buffer, size, count, stream));
}

int Kernel_fwrite(const void* buffer, UINT size, UINT count, FAT_FILE* stream)
{
    if (File_ValidateHandle(stream) != 0) return -1;
    return static_cast<int>(Fat_Write(buffer, size, count, stream));
}

int Kernel_fseek(FAT_FILE* stream, long offset, int origin)
{
    if (File_ValidateHandle(stream) != 0) return -1;
    // A negative offset goes on as its 32-bit pattern: -1 becomes 4294967295.
    return Fat_Seek(stream, static_cast<DWORD>(offset), origin);
}

long Kernel_filelength(FAT_FILE* stream)
{
    if (File_ValidateHandle(stream) != 0) return -1;
    return static_cast<long>(Fat_FileLength(stream));
}

void Kernel_fcloseAll()
{
    for (int i = 0; i < kFatFilePoolSize; ++i) {
        FAT_FILE* file = FilePool_At(i);
        // Free objects give -1 and are skipped. The result of each close is ignored, so one
        // failure does not keep the rest open. The pool lock is held per query, not across the
        // loop, so a file opened meanwhile at an index already passed stays open.
        if (FilePool_VolumeOf(file) >= 0) Fat_Close(file);
    }
}
