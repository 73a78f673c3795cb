// Handle numbering: handle n is the pool's object n - 1, so handles fit any int on any machine.
#include "terminal/kernel/storage/file_handles.h"

FAT_FILE* File_FromHandle(int handle)
{
    return FilePool_At(handle - 1);
}

int File_HandleOf(const FAT_FILE* file)
{
    const int index = FilePool_IndexOf(file);
    return index < 0 ? -1 : index + 1;
}

bool File_IsOpen(const FAT_FILE* file)
{
    return FilePool_VolumeOf(file) >= 0;
}
