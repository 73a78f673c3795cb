// Removing the head of a file: the first n bytes, or the first zero-terminated line.
#include <algorithm>
#include <memory>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/file_errors.h"
#include "terminal/kernel/storage/file_handles.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

constexpr DWORD kPieceBytes = 1024;

struct HeapFree {
    void operator()(void* p) const { Kernel_Tfree(p); }
};

// The checks shared by both calls: the open object, or nullptr with the code set.
FAT_FILE* CheckedObject(int handle, long n)
{
    FAT_FILE* file = File_FromHandle(handle);
    if (!file) {
        File_SetError(kFileErrBadHandle);
        return nullptr;
    }
    if (n < 0) {
        File_SetError(kFileErrBadCount);
        return nullptr;
    }
    if (!File_IsOpen(file)) {
        File_SetError(kFileErrNotOpen);
        return nullptr;
    }
    return file;
}

// Moves the bytes from n to the end down to offset 0, piece by piece.
bool MoveDown(FAT_FILE* file, BYTE* piece, DWORD n, DWORD length)
{
    for (DWORD from = n; from < length;) {
        const DWORD size = std::min(kPieceBytes, length - from);
        if (Fat_Seek(file, from, 0) != 0 || Fat_Read(piece, 1, size, file) != size) return false;
        if (Fat_Seek(file, from - n, 0) != 0 || Fat_Write(piece, 1, size, file) != size) return false;
        from += size;
    }
    return true;
}

int DeleteTop(FAT_FILE* file, DWORD n)
{
    const DWORD length = Fat_FileLength(file);
    if (length == 0) return 0;
    if (n >= length) {
        if (!Fat_Truncate(file, 0)) {
            File_SetError(kFileErrShortWrite);
            return -1;
        }
        return static_cast<int>(length);
    }
    std::unique_ptr<BYTE, HeapFree> piece(static_cast<BYTE*>(Kernel_Tmalloc(kPieceBytes)));
    if (!piece) {
        File_SetError(kFileErrShortWrite);
        return -1;
    }
    const DWORD position = Fat_FilePosition(file);
    // A failed move is reported; the file then holds what was moved so far.
    if (!MoveDown(file, piece.get(), n, length) || !Fat_Truncate(file, length - n)) {
        File_SetError(kFileErrShortWrite);
        return -1;
    }
    Fat_Seek(file, position >= n ? position - n : 0, 0);
    return static_cast<int>(n);
}

}  // namespace

int Kernel_delete_top(int handle, int n)
{
    File_ClearError();
    FAT_FILE* file = CheckedObject(handle, n);
    if (!file) return -1;
    return DeleteTop(file, static_cast<DWORD>(n));
}

int Kernel_delete_topln(int handle)
{
    File_ClearError();
    FAT_FILE* file = CheckedObject(handle, 0);
    if (!file) return -1;
    const DWORD length = Fat_FileLength(file);
    if (length == 0) return 0;
    const DWORD position = Fat_FilePosition(file);
    // The line ends at its zero byte, or with the file's last byte.
    DWORD lineBytes = length;
    BYTE piece[256];
    for (DWORD at = 0; at < length && lineBytes == length;) {
        const DWORD size = std::min<DWORD>(sizeof piece, length - at);
        if (Fat_Seek(file, at, 0) != 0 || Fat_Read(piece, 1, size, file) != size) {
            Fat_Seek(file, position, 0);
            File_SetError(kFileErrShortWrite);
            return -1;
        }
        const BYTE* zero = std::find(piece, piece + size, BYTE{0});
        if (zero != piece + size) lineBytes = at + static_cast<DWORD>(zero - piece) + 1;
        at += size;
    }
    Fat_Seek(file, position, 0);
    return DeleteTop(file, lineBytes);
}
