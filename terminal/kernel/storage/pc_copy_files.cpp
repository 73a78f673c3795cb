// The PC copies' view of the terminal's files: FILE streams on the volumes.
#include "terminal/kernel/device/terminal_files.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Adapts the volumes' stream functions to the TerminalFiles interface, with streams passed as
// untyped handles. Length, Read, Write and Close validate a handle before casting it to FAT_FILE,
// and answer -1 when that fails.
class VolumeFiles : public TerminalFiles {
public:
    void* Open(const char* path, const char* mode) override { return Fat_OpenStream(path, mode); }
    long Length(void* file) override
    {
        if (File_ValidateHandle(file) != 0) return -1;
        return static_cast<long>(Fat_FileLength(static_cast<FAT_FILE*>(file)));
    }
    long Read(void* buffer, long size, void* file) override
    {
        // A negative size is refused first, since the cast to UINT would turn -1 into 4294967295.
        if (size < 0 || File_ValidateHandle(file) != 0) return -1;
        // With an element size of 1, the count returned is in bytes.
        return static_cast<long>(Fat_Read(buffer, 1, static_cast<UINT>(size), static_cast<FAT_FILE*>(file)));
    }
    long Write(const void* buffer, long size, void* file) override
    {
        if (size < 0 || File_ValidateHandle(file) != 0) return -1;
        return static_cast<long>(Fat_Write(buffer, 1, static_cast<UINT>(size), static_cast<FAT_FILE*>(file)));
    }
    int Close(void* file) override
    {
        if (File_ValidateHandle(file) != 0) return -1;
        return Fat_Close(static_cast<FAT_FILE*>(file));
    }
    bool Exists(const char* path) override { return Fat_IsPlainFile(path) != 0; }
    int Remove(const char* path) override { return Fat_Unlink(path); }
    int Rename(const char* oldPath, const char* newPath) override { return Fat_Rename(oldPath, newPath); }
};

// Static, because the address handed over at installation has to outlive that call.
VolumeFiles volumeFiles;

}  // namespace

void Fat_InstallPcCopyFiles()
{
    PcCopy_SetTerminalFiles(&volumeFiles);
}
