// The program file layer: which files a program may open, the three open modes and the byte,
// block, line and word transfers over the kernel's handle calls.
#include "terminal/basic/basic_files.h"

#include <cstring>

#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_state.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/file_handles.h"

namespace {

// Copies the program's text into the zero-filled name buffer; a name that does not fit is refused
// rather than cut, so a long name can never open a different, shorter one.
bool CopyName(const char* text, int length, char (&name)[kBasFileNameBuffer])
{
    std::memset(name, 0, sizeof name);
    if (length < 0 || length >= kBasFileNameBuffer) {
        bas_set_file_error(kFileErrNoName);
        return false;
    }
    std::memcpy(name, text, static_cast<size_t>(length));
    return true;
}

// Steps 1 to 5 shared by the opens and the remove: error word, copy, check, drive.
bool PrepareName(const char* text, int length, char (&name)[kBasFileNameBuffer])
{
    bas_set_file_error(kFileErrNone);
    if (!CopyName(text, length, name)) return false;
    if (!bas_file_check_name(name)) return false;
    if (name[0] == '\0') {
        bas_set_file_error(kFileErrNoName);
        return false;
    }
    if (!std::strstr(name, "C:") && !std::strstr(name, "D:") && !std::strstr(name, "c:") && !std::strstr(name, "d:")) {
        bas_set_file_error(kFileErrCannotOpen);
        return false;
    }
    return true;
}

int Open(const char* text, int length, const char* mode)
{
    char name[kBasFileNameBuffer];
    if (!PrepareName(text, length, name)) return 0;
    FAT_FILE* file = Kernel_fopen(name, mode);
    if (!file) {
        bas_set_file_error(kFileErrCannotOpen);
        return 0;
    }
    return File_HandleOf(file);
}

}  // namespace

int bas_file_check_name(char* name)
{
    for (size_t i = std::strlen(name); i-- > 0;)
        if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
    if (std::strstr(name, ".BAS")) {
        bas_set_file_error(kFileErrNoName);
        return 0;
    }
    return 1;
}

int bas_file_openin(const char* text, int length) { return Open(text, length, "r"); }
int bas_file_openout(const char* text, int length) { return Open(text, length, "w+"); }
int bas_file_openup(const char* text, int length) { return Open(text, length, "r+"); }

int bas_file_remove(const char* text, int length)
{
    char name[kBasFileNameBuffer];
    if (!PrepareName(text, length, name)) return 0;
    return Kernel_remove(name) == 1 ? 1 : 0;
}

int bas_file_close(int handle) { return Kernel_close_file(handle); }

int bas_file_getbyte(int handle)
{
    signed char byte = 0;
    if (Kernel_read_file(handle, reinterpret_cast<char*>(&byte), 1) != 1) {
        // Nothing read: a defined value, and the end of the file shows in the error word too.
        if (Kernel_read_error_code() == kFileErrNone) bas_set_file_error(kFileErrBeyondEnd);
        return -1;
    }
    return byte;
}

int bas_file_read(int handle, int count, char* buffer) { return Kernel_read_file(handle, buffer, count); }

int bas_file_readline(int handle, char* buffer) { return Kernel_readln(handle, buffer, kBasMaxString); }

int bas_file_putword(int handle, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    return Kernel_write_file(handle, bytes, 4);
}

long bas_file_setptr(int handle, long position) { return Kernel_lseek_file(handle, position, 1); }
