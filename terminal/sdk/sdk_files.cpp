// The files-by-handle and drive families of the SDK.
#include "terminal/kernel/storage/file_api.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

// Gives programs files by handle, directory lists, and format and size calls for drives C, D and
// E, each mapped to one kernel routine. Most calls run in SdkGuard with -1 as the fallback;
// resizing, closing, renaming and formatting use 0 instead. The drive sizes pass through Size,
// because their exports return unsigned values while the kernel's figures are handled as int.
constexpr int kFailed = -1;

// A negative number wraps here: with a 32-bit int, kFailed (-1) becomes 4294967295. Callers of the
// size exports must compare with that value, as a test for less than zero can never succeed on an
// unsigned result.
unsigned int Size(int kilobytes) { return static_cast<unsigned int>(kilobytes); }

}  // namespace

extern "C" {

int SDK_access(const char* name) { return SdkGuard(kFailed, [=] { return Kernel_access(name); }); }
int SDK_append(int handle, char* data, int length) { return SdkGuard(kFailed, [=] { return Kernel_append(handle, data, length); }); }
int SDK_appendln(int handle, char* text) { return SdkGuard(kFailed, [=] { return Kernel_appendln(handle, text); }); }
// Falls back to 0 rather than kFailed, so callers must not look for -1 to detect the fallback.
int SDK_chsize(int handle, long size) { return SdkGuard(0, [=] { return Kernel_chsize(handle, size); }); }
int SDK_close_file(int handle) { return SdkGuard(0, [=] { return Kernel_close_file(handle); }); }
int SDK_delete_top(int handle, int length) { return SdkGuard(kFailed, [=] { return Kernel_delete_top(handle, length); }); }
int SDK_delete_topln(int handle) { return SdkGuard(kFailed, [=] { return Kernel_delete_topln(handle); }); }
int SDK_filelist(char* buffer) { return SdkGuard(kFailed, [=] { return Kernel_filelist(buffer); }); }

long SDK_lseek_file(int handle, long offset, int origin)
{
    // The long literal keeps the fallback in the type of the returned position; kFailed is an int.
    return SdkGuard(-1L, [=] { return Kernel_lseek_file(handle, offset, origin); });
}

int SDK_open_file(const char* name) { return SdkGuard(kFailed, [=] { return Kernel_open_file(name); }); }
int SDK_read_file(int handle, char* buffer, int length) { return SdkGuard(kFailed, [=] { return Kernel_read_file(handle, buffer, length); }); }
// Goes straight to the kernel, the one export here that is not wrapped in SdkGuard, so it has no
// fallback value.
int SDK_read_error_code(void) { return Kernel_read_error_code(); }

int SDK_readln(int handle, char* buffer, unsigned int max)
{
    // max is unsigned, unlike the int length of SDK_read_file: a caller passing -1 asks for
    // 4294967295 where int has 32 bits.
    return SdkGuard(kFailed, [=] { return Kernel_readln(handle, buffer, max); });
}

int SDK_remove(const char* name) { return SdkGuard(kFailed, [=] { return Kernel_remove(name); }); }
int SDK_rename(char* oldName, char* newName) { return SdkGuard(0, [=] { return Kernel_rename(oldName, newName); }); }
int SDK_writeln(int handle, char* text) { return SdkGuard(kFailed, [=] { return Kernel_writeln(handle, text); }); }
int SDK_write_file(int handle, char* data, int length) { return SdkGuard(kFailed, [=] { return Kernel_write_file(handle, data, length); }); }
long SDK_tell(int handle) { return SdkGuard(-1L, [=] { return Kernel_tell(handle); }); }
long SDK_filelength(int handle) { return SdkGuard(-1L, [=] { return Kernel_filelength_int(handle); }); }
int SDK_eof(int handle) { return SdkGuard(kFailed, [=] { return Kernel_eof(handle); }); }

int SDK_DiskC_format(void) { return SdkGuard(0, [] { return Kernel_DiskC_format(); }); }
int SDK_DiskD_format(void) { return SdkGuard(0, [] { return Kernel_DiskD_format(); }); }
int SDK_DiskE_format(void) { return SdkGuard(0, [] { return Kernel_DiskE_format(); }); }
// Fallback and result both go through Size so that they share one type. A kernel result of -1
// therefore looks the same to the caller as the fallback.
unsigned int SDK_DiskC_totalsize(void) { return SdkGuard(Size(kFailed), [] { return Size(Kernel_DiskC_totalsize()); }); }
unsigned int SDK_DiskD_totalsize(void) { return SdkGuard(Size(kFailed), [] { return Size(Kernel_DiskD_totalsize()); }); }
unsigned int SDK_DiskE_totalsize(void) { return SdkGuard(Size(kFailed), [] { return Size(Kernel_DiskE_totalsize()); }); }
unsigned int SDK_DiskC_usedsize(void) { return SdkGuard(Size(kFailed), [] { return Size(Kernel_DiskC_usedsize()); }); }
unsigned int SDK_DiskD_usedsize(void) { return SdkGuard(Size(kFailed), [] { return Size(Kernel_DiskD_usedsize()); }); }
unsigned int SDK_DiskE_usedsize(void) { return SdkGuard(Size(kFailed), [] { return Size(Kernel_DiskE_usedsize()); }); }
unsigned int SDK_DiskC_freesize(void) { return SdkGuard(Size(kFailed), [] { return Size(Kernel_DiskC_freesize()); }); }
unsigned int SDK_DiskD_freesize(void) { return SdkGuard(Size(kFailed), [] { return Size(Kernel_DiskD_freesize()); }); }
unsigned int SDK_DiskE_freesize(void) { return SdkGuard(Size(kFailed), [] { return Size(Kernel_DiskE_freesize()); }); }

int SDK_getDirNum(char* path) { return SdkGuard(kFailed, [=] { return Kernel_getDirNum(path); }); }
int SDK_getFileNum(char* path) { return SdkGuard(kFailed, [=] { return Kernel_getFileNum(path); }); }
// No buffer size is passed, so the caller must provide room for the whole list.
int SDK_getDirList(char* path, char* buffer) { return SdkGuard(kFailed, [=] { return Kernel_getDirList(path, buffer); }); }
int SDK_getFileList(char* path, char* buffer) { return SdkGuard(kFailed, [=] { return Kernel_getFileList(path, buffer); }); }

}  // extern "C"
