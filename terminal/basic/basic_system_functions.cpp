// Clock, disks, heap, settings, keys and device identity as seen from expressions: DATE$, TIME$,
// DAY_OF_WEEK, TIMER, DEVICE_ID$, the sizes, GET_FILE_ERROR, REMOVEFILE and the setting readers.
#include <array>
#include <cstring>
#include <string_view>

#include "terminal/basic/basic_files.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_terminal_functions.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Keywords without "(" pass over their code only: one byte for factor codes, two for 0xFF codes.
void PushFactor(int32_t value)
{
    ++gBas.token;
    bas_push_int(value);
}

// For keywords behind the 0xFF prefix: the token has to pass the prefix and the code, or the
// expression would go on reading at the second byte.
void PushExtended(int32_t value)
{
    gBas.token += 2;
    bas_push_int(value);
}

// Cuts one field out of the clock text, which holds the date in characters 0 to 7 and the time in
// 8 to 13. The range asked for has to stay inside the 32-byte buffer.
void PushClockPart(size_t from, size_t count)
{
    ++gBas.token;
    std::array<char, 32> text{};
    Kernel_get_time(text.data());
    bas_push_string_copy(std::string_view(text.data() + from, count));
}

void FnDate() { PushClockPart(0, 8); }
void FnTime() { PushClockPart(8, 6); }
void FnDayOfWeek() { PushFactor(Kernel_DayOfWeek()); }
void FnTimer() { PushExtended(static_cast<int32_t>(Kernel_Seconds())); }

void FnDeviceId()
{
    gBas.token += 2;
    std::array<char, 256> text{};
    Kernel_SN_Get(text.data());
    bas_push_string_copy(text.data());
}

void FnTargetMachine()
{
    gBas.token += 2;
    // bas_model_name is given no length, so the name and its terminator have to fit in these 16
    // bytes.
    std::array<char, 16> text{};
    bas_model_name(text.data());
    bas_push_string_copy(text.data());
}

void FnSystemInformation()
{
    gBas.token += 2;
    const int which = bas_stmt_int(')');
    std::array<char, 256> text{};
    // The range is tested first, so bas_version_text sees only 1, 2 or 3. Any other number, or a
    // lookup that returns 0, gives an empty string.
    if (which < 1 || which > 3 || bas_version_text(which, text.data()) == 0) text[0] = '\0';
    // The push reads up to a terminator, so the last byte is forced to be one even when the text
    // fills the buffer.
    text.back() = '\0';
    bas_push_string_copy(text.data());
}

void FnRomSize() { PushExtended(Kernel_DiskD_totalsize()); }
void FnRamSize() { PushExtended(Kernel_DiskC_totalsize()); }
void FnSdSize() { PushExtended(Kernel_DiskE_totalsize()); }

void FnDiskUsedSize()
{
    gBas.token += 2;
    const int drive = bas_stmt_int(')');
    // Drive 0 is disk C and 1 is disk D; every other number, negative ones too, reads disk E.
    bas_push_int(drive == 0 ? Kernel_DiskC_usedsize() : drive == 1 ? Kernel_DiskD_usedsize() : Kernel_DiskE_usedsize());
}

void FnFreeMemory()
{
    gBas.token += 2;
    const int drive = bas_stmt_int(')');
    // Uses the same drive numbers as FnDiskUsedSize, so used and free size of one number belong to
    // the same disk.
    bas_push_int(drive == 0 ? Kernel_DiskC_freesize() : drive == 1 ? Kernel_DiskD_freesize() : Kernel_DiskE_freesize());
}

void FnFreeHeap() { PushExtended(Kernel_FreeHeapSize()); }
void FnFileError() { PushFactor(Kernel_read_error_code()); }

// REMOVEFILE has no "(": its path is the factor after it, a name in brackets as well.
void FnRemoveFile()
{
    gBas.token += 2;
    // Leaves the path on the stack, from where it is popped below.
    bas_eval_factor();
    bool temporary = false;
    const BasString name = bas_pop_string_arg(&temporary);
    const int removed = bas_file_remove(name.text, name.length);
    // A temporary string is released here, after the removal has used its text; one that is not
    // temporary must not be freed.
    if (temporary) bas_string_free(static_cast<DWORD>(name.length), name.text);
    bas_push_int(removed);
}

void FnKeyClick() { PushExtended(static_cast<int32_t>(Bios_GetKeyClick())); }
void FnDcInAlwaysOn() { PushExtended(Bios_GetDcInAlwaysOn()); }
// Only the low byte is given, so the value lies in 0 to 255, the same range the assignment form
// stores.
void FnVibratorTimer() { PushFactor(static_cast<int32_t>(Bios_GetVibratorTimer() & 0xFF)); }
void FnKeypadBlTimer() { PushFactor(static_cast<int32_t>(Bios_GetKeypadBacklightTimer())); }

// The inverse of ALPHA_LOCK(: 0 while the alpha key works, else the locked mode's number.
void FnAlphaLock()
{
    int value = 0;
    if (!Key_GetAlphaEnable()) {
        const int mode = Key_GetAlphaMode();
        // Mode 0 is reported as 3 because 0 already means that the alpha key works; modes 1 and 2
        // keep their numbers, and another mode reads as 0.
        value = mode == 0 ? 3 : mode == 1 ? 1 : mode == 2 ? 2 : 0;
    }
    PushExtended(value);
}

void FnButtonId() { PushExtended(Key_Pop().code & 0xFFFF); }
void FnInputLen() { PushFactor(gBasRun.inputLength); }

}  // namespace

// One-byte codes go in with bas_set_factor_handler, codes behind 0xFF with bas_set_ext_function.
// The choice must match how far the handler moves the token: FnDate passes one byte and FnTimer
// two.
void bas_install_system_functions()
{
    bas_set_factor_handler(0xF9, &FnDate);
    bas_set_factor_handler(0xFB, &FnTime);
    bas_set_factor_handler(0xFA, &FnDayOfWeek);
    bas_set_ext_function(0x55, &FnTimer);
    bas_set_ext_function(0x5E, &FnDeviceId);
    bas_set_ext_function(0x56, &FnTargetMachine);
    bas_set_ext_function(0x41, &FnSystemInformation);
    bas_set_ext_function(0x59, &FnRomSize);
    bas_set_ext_function(0x5F, &FnRamSize);
    bas_set_ext_function(0x71, &FnSdSize);
    bas_set_ext_function(0x5A, &FnDiskUsedSize);
    bas_set_ext_function(0x5B, &FnFreeMemory);
    bas_set_ext_function(0x53, &FnFreeHeap);
    bas_set_factor_handler(0xF6, &FnFileError);
    bas_set_ext_function(0x69, &FnRemoveFile);
    bas_set_ext_function(0x58, &FnKeyClick);
    bas_set_ext_function(0x87, &FnDcInAlwaysOn);
    // This code and 0xD0, 0xF9 and 0xFB are also registered as statements, where they assign the
    // value that is read here.
    bas_set_factor_handler(0xCA, &FnVibratorTimer);
    bas_set_factor_handler(0xD0, &FnKeypadBlTimer);
    bas_set_ext_function(0x47, &FnAlphaLock);
    bas_set_ext_function(0x51, &FnButtonId);
    bas_set_factor_handler(0x98, &FnInputLen);
}
