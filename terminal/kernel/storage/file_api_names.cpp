// The name calls of the file API: access, remove, rename, and making and removing folders.
#include <array>
#include <cstring>
#include <string>

#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/file_errors.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Checks names and the state of files before the volume layer changes anything, then turns the
// layer's results into the API's own answers. Renaming and folder removal ask first whether
// something is open, since both would pull the name from under an open object. Apart from removing
// a file, the calls clear the error word at the start.
constexpr size_t kLongestName = 255;

// The standard folders as path keys, so that any spelling of them is recognised.
constexpr std::array<const char*, 4> kStandardFolderKeys = {"0:/DATA", "1:/FONTS", "1:/LOOKUP", "1:/PROGRAM"};

bool IsStandardFolder(const char* path)
{
    const std::string key = Fat_PathKey(path);
    for (const char* standard : kStandardFolderKeys)
        if (key == standard) return true;
    return false;
}

}  // namespace

int Kernel_access(const char* name)
{
    File_ClearError();
    if (!name) {
        File_SetError(kFileErrNoName);
        return -1;
    }
    // Tests by opening for reading, so a file that exists but cannot be opened also answers 0.
    FAT_FILE* file = Fat_Open(name, "r");
    if (!file) return 0;
    Fat_Close(file);
    return 1;
}

int Kernel_remove(const char* name)
{
    return Fat_Unlink(name) == 0 ? 1 : -1;
}

int Kernel_rename(const char* oldName, const char* newName)
{
    File_ClearError();
    auto fail = [](int code) {
        File_SetError(code);
        return 0;
    };
    if (!oldName || !newName) return fail(kFileErrNoName);
    // At most 256 bytes of each name are scanned; 255 pass.
    if (::strnlen(oldName, kLongestName + 1) > kLongestName || ::strnlen(newName, kLongestName + 1) > kLongestName)
        return fail(kFileErrNameTooLong);
    if (Fat_IsFileOpen(oldName)) return fail(kFileErrCannotOpen);
    // Tested before the old name is, so renaming a closed file to its own name reports that it
    // exists.
    if (Fat_IsPlainFile(newName)) return fail(kFileErrExists);
    if (!Fat_IsPlainFile(oldName)) return fail(kFileErrBadHandle);
    return Fat_Rename(oldName, newName) == 0 ? 1 : 0;
}

int Kernel_CreateDIR(const char* path)
{
    File_ClearError();
    if (!path) return 0;
    return Fat_MkDir(path);
}

int Kernel_DeleteDIR(const char* path)
{
    File_ClearError();
    // Only the four folders themselves are protected here; a folder below one of them can be
    // removed.
    if (!path || IsStandardFolder(path)) return 0;
    if (Fat_IsPathInUse(path)) return 0;
    return Fat_RemoveTree(path);
}
