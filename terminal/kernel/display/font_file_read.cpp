// Reading a font file through the kernel's file calls into a kernel heap block.
#include "terminal/kernel/display/font_file_read.h"

bool FontFile_ReadWhole(const char*, void** buffer, DWORD* size)
{
    // The kernel's file calls are not in this build yet: no file opens.
    *buffer = nullptr;
    *size = 0;
    return false;
}
