// The handle file calls: open, close, read, write, append, lines, seek, position, length, size.
#include <cstring>
#include <string_view>

#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/file_errors.h"
#include "terminal/kernel/storage/file_handles.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Notes the reason in the error word; -1 is what every handle call answers on failure.
int Refuse(int code)
{
    // The code is stored before -1 goes back, so a caller that sees -1 can read the reason at
    // once; a later call clears or replaces it.
    File_SetError(code);
    return -1;
}

// Longest text in bytes that a line call takes, without its zero byte; with it, up to 65536 bytes
// are written.
constexpr size_t kLongestLine = 65535;

// The open object of a handle, or nullptr with the code for a bad handle or for a closed one.
FAT_FILE* OpenObject(int handle, int notOpenCode)
{
    FAT_FILE* file = File_FromHandle(handle);
    if (!file) {
        File_SetError(kFileErrBadHandle);
        return nullptr;
    }
    // Handles 1..30 give an object whether it is claimed or not, so being open needs its own test.
    if (!File_IsOpen(file)) {
        File_SetError(notOpenCode);
        return nullptr;
    }
    return file;
}

// Looks for the drive text anywhere in the name: "C:\A.TXT" passes, "A.TXT" does not.
bool HasDrive(std::string_view name)
{
    for (const char* drive : {"C:", "c:", "D:", "d:", "E:", "e:"})
        if (name.find(drive) != std::string_view::npos) return true;
    return false;
}

// Writes n bytes at the position: n, or -1 with code 10.
int WriteAll(FAT_FILE* file, const void* data, size_t n)
{
    // Zero bytes succeed without reaching the volume layer, which is why callers may pass a null
    // buffer with n = 0.
    if (n == 0) return 0;
    // A partial write is answered with -1, not with the count that was stored.
    if (Fat_Write(data, 1, static_cast<UINT>(n), file) != n) return Refuse(kFileErrShortWrite);
    return static_cast<int>(n);
}

bool MoveToEnd(FAT_FILE* file)
{
    // Origin 2 counts from the end of the file. The seek is left out when the position is already
    // there, as after a previous append.
    return Fat_FilePosition(file) == Fat_FileLength(file) || Fat_Seek(file, 0, 2) == 0;
}

// The text and its zero byte, at the position: length + 1, or -1 with code 10.
int WriteLine(FAT_FILE* file, std::string_view text)
{
    // The + 1 reads the byte just behind the view, so a zero must stand there. Both callers ensure
    // it by taking the length from strnlen and refusing a text with no zero within the limit. "AB"
    // writes 3 bytes.
    return WriteAll(file, text.data(), text.size() + 1);
}

}  // namespace

int Kernel_open_file(const char* name)
{
    // Cleared first, so that a code found after the call belongs to this call and not to an
    // earlier one.
    File_ClearError();
    if (!name || !HasDrive(name)) return Refuse(kFileErrNoName);
    // "r+" keeps the content of an existing file, so it is tried before the mode that creates one.
    FAT_FILE* file = Fat_Open(name, "r+");
    // An existing file that cannot be opened is left as it is rather than emptied by "w+".
    if (!file && !Fat_IsPlainFile(name)) file = Fat_Open(name, "w+");
    if (!file) return Refuse(kFileErrCannotOpen);
    return File_HandleOf(file);
}

// Answers 1 for closed and 0 for any failure, where most handle calls use -1.
int Kernel_close_file(int handle)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpen);
    if (!file) return 0;
    if (Kernel_fclose(file) != 0) {
        File_SetError(kFileErrNotOpen);
        return 0;
    }
    return 1;
}

// Gives the number of bytes read, which can be below n near the end of the file. No zero byte is
// added to the buffer.
int Kernel_read_file(int handle, char* buffer, int n)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpenRead);
    if (!file) return -1;
    if (n < 0 || (!buffer && n > 0)) return Refuse(kFileErrBadCount);
    if (n == 0) return 0;
    return static_cast<int>(Fat_Read(buffer, 1, static_cast<UINT>(n), file));
}

int Kernel_write_file(int handle, const char* buffer, int n)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpenRead);
    if (!file) return -1;
    if (n < 0 || (!buffer && n > 0)) return Refuse(kFileErrBadCount);
    return WriteAll(file, buffer, static_cast<size_t>(n));
}

// Moves the handle's position to the end and leaves it behind the new bytes; the earlier position
// is not restored.
int Kernel_append(int handle, const char* buffer, int n)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpen);
    if (!file) return -1;
    if (n < 0 || (!buffer && n > 0)) return Refuse(kFileErrBadCount);
    if (!MoveToEnd(file)) return Refuse(kFileErrShortWrite);
    return WriteAll(file, buffer, static_cast<size_t>(n));
}

int Kernel_appendln(int handle, const char* text)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpen);
    if (!file) return -1;
    if (!text) return Refuse(kFileErrBadCount);
    // The bound stops the scan after 65536 bytes even when no zero byte comes. A length of 65535
    // passes, 65536 is refused.
    const size_t length = ::strnlen(text, kLongestLine + 1);
    if (length > kLongestLine) return Refuse(kFileErrLineTooLong);
    if (!MoveToEnd(file)) return Refuse(kFileErrShortWrite);
    return WriteLine(file, {text, length});
}

int Kernel_writeln(int handle, const char* text)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpenRead);
    if (!file) return -1;
    // A null text gets a length over the limit, so the one test below refuses both cases with the
    // same code.
    const size_t length = text ? ::strnlen(text, kLongestLine + 1) : kLongestLine + 1;
    if (length > kLongestLine) return Refuse(kFileErrBadCount);
    return WriteLine(file, {text, length});
}

// Reads up to max bytes of a line and answers the bytes consumed, the zero byte included: "AB" and
// its zero give 3, a last "AB" without a zero gives 2. At the end of the file the answer is 1 with
// an empty text, just as for an empty line, so Kernel_eof must tell them apart. The buffer needs
// max + 1 bytes.
int Kernel_readln(int handle, char* buffer, unsigned int max)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpenRead);
    if (!file) return -1;
    if (!buffer) return Refuse(kFileErrBadCount);
    buffer[0] = '\0';
    if (max == 0) return 0;
    const DWORD length = Fat_FileLength(file);
    DWORD position = Fat_FilePosition(file);
    unsigned int count = 0;
    for (;;) {
        if (position >= length) return static_cast<int>(count + 1);
        char byte = 0;
        if (Fat_Read(&byte, 1, 1, file) != 1) return static_cast<int>(count + 1);
        ++position;
        if (byte == '\0') return static_cast<int>(count + 1);
        buffer[count] = byte;
        buffer[count + 1] = '\0';
        // A last line without a zero byte ends here, before count is raised, so that count + 1
        // still equals the bytes taken.
        if (position >= length) return static_cast<int>(count + 1);
        // With max = 2 and "ABC", "AB" is returned and the next call goes on at "C". If the line
        // was exactly "AB", its zero byte is still unread and the next call gives an empty text.
        if (++count == max) return static_cast<int>(max);
    }
}

// Origin 1 counts from the start, 0 from the current position, -1 from the end, unlike the usual C
// numbering. Offsets must not be negative. At position 40 of 100 bytes, origin 0 with offset 10
// gives 50.
long Kernel_lseek_file(int handle, long offset, int origin)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpen);
    if (!file) return -1;
    if (origin < -1 || origin > 1) return Refuse(kFileErrShortWrite);
    if (offset < 0) return Refuse(kFileErrBadCount);
    const long length = static_cast<long>(Fat_FileLength(file));
    long target = length;
    if (origin == 1) target = offset;
    else if (origin == 0) target = static_cast<long>(Fat_FilePosition(file)) + offset;
    else if (offset > 0) target = length + 1;
    if (target > length) return Refuse(kFileErrBeyondEnd);
    // The target is absolute by now, so the volume layer's own origin 0, the start, is right for
    // each case.
    if (Fat_Seek(file, static_cast<DWORD>(target), 0) != 0) return Refuse(kFileErrNotOpen);
    return target;
}

long Kernel_tell(int handle)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpenRead);
    if (!file) return -1;
    return static_cast<long>(Fat_FilePosition(file));
}

// An empty file is at its end at once. A bad or closed handle gives -1, which a plain truth test
// would take for the end.
int Kernel_eof(int handle)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpen);
    if (!file) return -1;
    return Fat_FilePosition(file) >= Fat_FileLength(file) ? 1 : 0;
}

long Kernel_filelength_int(int handle)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpen);
    if (!file) return -1;
    return static_cast<long>(Fat_FileLength(file));
}

int Kernel_chsize(int handle, long size)
{
    File_ClearError();
    FAT_FILE* file = OpenObject(handle, kFileErrNotOpen);
    if (!file) return 0;
    const DWORD position = Fat_FilePosition(file);
    if (size < 0 || size > 0xFFFFFFFFL || !Fat_Truncate(file, static_cast<DWORD>(size))) {
        File_SetError(kFileErrShortWrite);
        return 0;
    }
    const DWORD newSize = static_cast<DWORD>(size);
    // Keeps the old position where the file still reaches it: cutting 100 bytes to 30 moves
    // position 50 to 30 but leaves 20 alone.
    Fat_Seek(file, position <= newSize ? position : newSize, 0);
    return 1;
}
