// The built-in functions over files and keys: OPENIN, OPENOUT, OPENUP, BGET, BGETEXT, GET$, EOF,
// EXT, PTR, MKDIR, RMDIR and INKEY$.
#include <cstring>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_event_traps.h"
#include "terminal/basic/basic_files.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/file_api.h"

namespace {

int Handle()
{
    if (*gBas.token != '#') bas_error(44);
    ++gBas.token;
    return bas_eval_int_factor();
}

using OpenCall = int (*)(const char*, int);
void OpenWith(OpenCall call)
{
    gBas.token += 2;
    bas_eval_expr();
    bool temporary = false;
    const BasString name = bas_pop_string_arg(&temporary);
    const int handle = call(name.text, name.length);
    if (temporary) bas_string_free(static_cast<DWORD>(name.length), name.text);
    bas_push_int(handle);
}

void FnOpenin() { OpenWith(&bas_file_openin); }
void FnOpenout() { OpenWith(&bas_file_openout); }
void FnOpenup() { OpenWith(&bas_file_openup); }

void FnBget()
{
    gBas.token += 2;
    bas_push_int(bas_file_getbyte(Handle()));
}

// Text read into a buffer of string memory; the result keeps as many characters as were read.
void PushRead(char* buffer, int capacity, int got)
{
    if (got <= 0) {
        bas_string_free(static_cast<DWORD>(capacity), buffer);
        bas_push_string(0, bas_empty_text);
        return;
    }
    bas_push_string_temp(got, bas_string_resize(buffer, static_cast<DWORD>(capacity), static_cast<DWORD>(got)));
}

void FnBgetext()
{
    gBas.token += 2;
    int32_t count = bas_eval_int_factor();
    if (count > kBasMaxString) count = kBasMaxString;
    const int handle = Handle();
    if (count <= 0) {
        bas_push_string(0, bas_empty_text);
        return;
    }
    char* buffer = bas_string_alloc(static_cast<DWORD>(count + 1));
    std::memset(buffer, 0, static_cast<size_t>(count) + 1);
    PushRead(buffer, count + 1, bas_file_read(handle, count, buffer));
}

void FnGet()
{
    gBas.token += 2;
    const int handle = Handle();
    char* buffer = bas_string_alloc(kBasMaxString + 1);
    std::memset(buffer, 0, kBasMaxString + 1);
    // The kernel counts the line's end too; the line itself is what lies before the zero byte.
    const int got = bas_file_readline(handle, buffer) < 0 ? 0 : static_cast<int>(strnlen(buffer, kBasMaxString));
    PushRead(buffer, kBasMaxString + 1, got);
}

void FnEof()
{
    gBas.token += 2;
    bas_push_int(Kernel_eof(Handle()) != 0 ? -1 : 0);
}

void FnExt()
{
    gBas.token += 2;
    bas_push_int(static_cast<int32_t>(Kernel_filelength_int(Handle())));
}

void FnPtr()
{
    gBas.token += 2;
    bas_push_int(static_cast<int32_t>(Kernel_tell(Handle())));
}

void Folder(int (*call)(const char*))
{
    gBas.token += 2;
    bas_eval_expr();
    bool temporary = false;
    const BasString path = bas_pop_string_arg(&temporary);
    char buffer[256] = {};
    // A path that does not fit the buffer is refused, never cut to a different folder.
    const bool fits = path.length < static_cast<int>(sizeof buffer);
    if (fits) std::memcpy(buffer, path.text, static_cast<size_t>(path.length));
    if (temporary) bas_string_free(static_cast<DWORD>(path.length), path.text);
    bas_push_int(fits ? call(buffer) : 0);
}

void FnMkdir() { Folder(&Kernel_CreateDIR); }
void FnRmdir() { Folder(&Kernel_DeleteDIR); }

void FnInkey()
{
    gBas.token += 2;
    const int key = Kernel_getchar();
    // An ESC taken here while the ESC trap is armed belongs to the trap.
    const bool trapped = key == 27 && bas_trap_enabled(trap::kEsc);
    if (trapped) bas_trap_set_pending(trap::kEsc);
    if (key == 0 || trapped) {
        bas_push_string(0, bas_empty_text);
        return;
    }
    const char c = static_cast<char>(key & 0xFF);
    bas_push_string_copy(std::string_view(&c, 1));
}

}  // namespace

void bas_install_file_functions()
{
    bas_set_ext_function(0x02, &FnExt);
    bas_set_ext_function(0x08, &FnPtr);
    bas_set_ext_function(0x19, &FnBget);
    bas_set_ext_function(0x1E, &FnEof);
    bas_set_ext_function(0x24, &FnGet);
    bas_set_ext_function(0x25, &FnInkey);
    bas_set_ext_function(0x2D, &FnOpenin);
    bas_set_ext_function(0x2E, &FnOpenout);
    bas_set_ext_function(0x2F, &FnOpenup);
    bas_set_ext_function(0x61, &FnBgetext);
    bas_set_ext_function(0x6E, &FnMkdir);
    bas_set_ext_function(0x6F, &FnRmdir);
}
