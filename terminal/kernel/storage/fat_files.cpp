// The volume layer's file operations: open, close, read, write, seek, truncate and length.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/fat_names_internal.h"
#include "terminal/kernel/storage/file_errors.h"
#include "terminal/kernel/storage/file_pool.h"
#include "terminal/kernel/storage/volume_internal.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

constexpr size_t kLongestPath = 255;

// 8.3 names only: the text after the last '.' has 1 to 3 characters.
bool HasShortExtension(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return false;
    const size_t extension = path.size() - dot - 1;
    return extension >= 1 && extension <= 3;
}

// Runs body(op) under the volume lock of an open object; false when the object is not open.
template <typename Body>
bool WithOpenFile(FAT_FILE* file, Body&& body)
{
    const int volume = FilePool_VolumeOf(file);
    if (volume < 0) return false;
    VolumeOperation op(volume);
    if (FilePool_VolumeOf(file) != volume || !fat::IsOpen(file->file)) return false;
    body(op);
    return true;
}

// Bytes of size x count items; refused when they do not fit 32 bits.
bool ByteCount(UINT size, UINT count, UINT& bytes)
{
    const uint64_t total = uint64_t{size} * count;
    if (total > std::numeric_limits<UINT>::max()) return false;
    bytes = static_cast<UINT>(total);
    return true;
}

}  // namespace

FAT_FILE* Fat_Open(const char* path, const char* mode)
{
    if (!path || !mode) return nullptr;
    const size_t length = ::strnlen(path, kLongestPath + 1);
    if (length > kLongestPath || !HasShortExtension(std::string_view(path, length))) return nullptr;
    const WORD access = Fat_ParseMode(mode);
    if (access == kFatBadMode) return nullptr;
    char mapped[kFatPathSize];
    if (!Fat_MapPath(path, mapped)) return nullptr;
    const int volume = mapped[0] - '0';
    const std::string key = Fat_PathKey(path);

    VolumeOperation op(volume);
    // Claimed without a key first, so the file does not yet count as open for its own delete.
    FAT_FILE* file = FilePool_Claim(volume, path, std::string());
    if (!file) return nullptr;
    if (mode[0] == 'w' || mode[0] == 'W') {
        // The delete reports into the error word as Kernel_remove does: a program that opened a
        // new file finds 2 there, one that replaced a file finds 0.
        File_ClearError();
        const int code = Fat_UnlinkLocked(op.Volume(), mapped, key);
        if (code != kFileErrNone && code != kUnlinkModuleFailed) File_SetError(code);
    }
    FilePool_SetKey(file, key);
    if (fat::Open(op.Volume(), file->file, mapped, static_cast<BYTE>(access)) != fat::Result::Ok) {
        FilePool_Release(file);
        return nullptr;
    }
    file->access = access;
    fat::Sync(file->file);
    return file;
}

FAT_FILE* Fat_OpenStream(const char* path, const char* mode)
{
    return Fat_Open(path, mode);
}

int Fat_Close(FAT_FILE* file)
{
    const int volume = FilePool_VolumeOf(file);
    if (volume < 0) return -1;
    VolumeOperation op(volume);
    if (FilePool_VolumeOf(file) != volume) return -1;
    const fat::Result r = fat::Close(file->file);
    FilePool_Release(file);
    return r == fat::Result::Ok ? 0 : -1;
}

UINT Fat_Read(void* buffer, UINT size, UINT count, FAT_FILE* file)
{
    UINT bytes = 0;
    if (!buffer || !ByteCount(size, count, bytes) || bytes == 0) return 0;
    UINT got = 0;
    WithOpenFile(file, [&](VolumeOperation&) {
        if (fat::Read(file->file, {static_cast<BYTE*>(buffer), bytes}, got) != fat::Result::Ok) got = 0;
    });
    return got;
}

UINT Fat_Write(const void* buffer, UINT size, UINT count, FAT_FILE* file)
{
    UINT bytes = 0;
    if (!buffer || !ByteCount(size, count, bytes) || bytes == 0) return 0;
    UINT written = 0;
    WithOpenFile(file, [&](VolumeOperation&) {
        // The sync puts length and directory entry on the medium with the data.
        if (fat::Write(file->file, {static_cast<const BYTE*>(buffer), bytes}, written) != fat::Result::Ok ||
            fat::Sync(file->file) != fat::Result::Ok)
            written = 0;
    });
    return written;
}

int Fat_Seek(FAT_FILE* file, DWORD offset, int origin)
{
    int result = -1;
    WithOpenFile(file, [&](VolumeOperation&) {
        const DWORD length = fat::Size(file->file);
        DWORD target = length;
        if (origin == 0) target = std::min(offset, length);
        else if (origin == 1) target = std::min(static_cast<DWORD>(fat::Tell(file->file) + offset), length);
        result = fat::Seek(file->file, target) == fat::Result::Ok ? 0 : -1;
    });
    return result;
}

int Fat_Truncate(FAT_FILE* file, DWORD size)
{
    int result = 0;
    WithOpenFile(file, [&](VolumeOperation&) {
        const DWORD oldSize = fat::Size(file->file);
        fat::Result r = fat::Seek(file->file, size);
        if (r == fat::Result::Ok && size < fat::Size(file->file)) r = fat::Truncate(file->file);
        // Growing stops where the volume is full: that is a failure, and the file goes back to
        // its old length so the space it took is free again.
        const bool fellShort = r == fat::Result::Ok && fat::Size(file->file) != size;
        if (fellShort && fat::Seek(file->file, oldSize) == fat::Result::Ok) fat::Truncate(file->file);
        if (r == fat::Result::Ok) r = fat::Sync(file->file);
        result = r == fat::Result::Ok && !fellShort ? 1 : 0;
    });
    return result;
}

DWORD Fat_FileLength(FAT_FILE* file)
{
    DWORD length = 0;
    WithOpenFile(file, [&](VolumeOperation&) { length = fat::Size(file->file); });
    return length;
}

DWORD Fat_FilePosition(FAT_FILE* file)
{
    DWORD position = 0;
    WithOpenFile(file, [&](VolumeOperation&) { position = fat::Tell(file->file); });
    return position;
}

int File_ValidateHandle(const void* address)
{
    return FilePool_IndexOf(address) >= 0 ? 0 : -1;
}
