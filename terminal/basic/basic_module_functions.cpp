// The RF host, Rodu Duvor and USB functions.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "terminal/basic/basic_comm_functions.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_heap_buffer.h"
#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/datamagic/data_magic.h"
#include "terminal/kernel/display/kernel_api.h"

namespace {

// The handlers move gBas.token on by two, read their arguments and push one result, either a
// kernel code or a text taken from a fixed-size field or buffer. A rule run has two results: its
// text is pushed at once, while its status waits in gBasRun.dataMagicStatus for a separate
// function to fetch. The last function here installs these handlers together with the linking port
// and remote ones.
constexpr size_t kRulePathMax = 49;
constexpr size_t kRuleSetField = 24;
constexpr int kDataBuffer = kDataMagicMaxData + 1;
constexpr int kUsbBuffer = 2052;
constexpr int kUsbMax = 2048;
constexpr size_t kVersionField = 12;

void FnRfHostOpen()
{
    gBas.token += 2;
    bas_push_int(RFHost_Open());
}

// The tag is not called: the pattern sounds as if it had answered.
void FnRfHostCallTag()
{
    gBas.token += 2;
    // The text is read and dropped, only to bring the token to the next argument.
    bas_stmt_string(0);
    PlayBeepPattern(static_cast<DWORD>(bas_stmt_int(')')));
    bas_push_int(0);
}

void FnRfHostGetVersion()
{
    gBas.token += 2;
    char version[kVersionField] = {};
    // Any result but 1 empties the field, so a failed call gives an empty string.
    if (Kernel_RFHost_GetVersion(version) != 1) version[0] = 0;
    bas_push_string_copy(bas_field_text(version, kVersionField - 1));
}

// A path longer than the field is refused as a missing file rather than cut to another path.
void FnDataMagicSet()
{
    gBas.token += 2;
    // One character more than the field holds is let through, so that an overlong path shows by
    // its size: 50 is refused, 49 is passed on.
    const std::string path = bas_stmt_string(kRulePathMax + 1, ')');
    bas_push_int(path.size() > kRulePathMax ? kDataMagicNoFile : Kernel_DataMagic_Set(path.c_str()));
}

// The data comes back as the rules left it, whatever the status.
void FnDataMagicRun()
{
    gBas.token += 2;
    // The status is set before the arguments are read, so a run that stops early does not leave
    // the result of the run before it.
    gBasRun.dataMagicStatus = kDataMagicNoRule;
    const std::string name = bas_stmt_string(kRuleSetField - 1);
    const int checkKey = bas_stmt_int();
    const int keyCode = bas_stmt_int();
    const std::string data = bas_stmt_string(kDataMagicMaxData, ')');
    const BasHeapBuffer buffer(kDataBuffer);
    if (!buffer) {
        bas_push_string_copy({});
        return;
    }
    // The name is limited to 23 characters, so the zero-filled field of 24 keeps its terminator.
    char nameField[kRuleSetField] = {};
    std::memcpy(nameField, name.data(), name.size());
    std::memcpy(buffer.data(), data.data(), data.size());
    gBasRun.dataMagicStatus = Kernel_DataMagic_Run(nameField, checkKey, static_cast<short>(keyCode), buffer.data());
    bas_push_string_copy(bas_field_text(buffer.data(), kDataBuffer));
}

void FnDataMagicStatus()
{
    gBas.token += 2;
    bas_push_int(gBasRun.dataMagicStatus);
}

void FnUsbRead()
{
    gBas.token += 2;
    const int n = bas_stmt_int(')');
    const BasHeapBuffer buffer(kUsbBuffer);
    if (!buffer) {
        bas_push_string_copy({});
        return;
    }
    // A request of 5000 becomes 2048 and a negative one 0, both within the 2052-byte buffer.
    const int asked = std::clamp(n, 0, kUsbMax);
    const int got = Kernel_USB_ReadWrite(reinterpret_cast<unsigned char*>(buffer.data()), static_cast<unsigned>(asked));
    // The received count sets the length, so zero bytes in the data survive; zero or a negative
    // result gives an empty string.
    bas_push_string_copy(got > 0 ? std::string_view(buffer.data(), static_cast<size_t>(std::min(got, asked))) : std::string_view{});
}

}  // namespace

void bas_install_module_functions()
{
    bas_set_ext_function(0x74, &FnRfHostOpen);
    bas_set_ext_function(0x75, &FnRfHostCallTag);
    bas_set_ext_function(0x76, &FnRfHostGetVersion);
    bas_set_ext_function(0x62, &FnDataMagicSet);
    bas_set_ext_function(0x63, &FnDataMagicRun);
    // This reads what the handler of 0x63 stored, so a program calls it after the run, and before
    // the next one replaces the status.
    bas_set_ext_function(0x67, &FnDataMagicStatus);
    bas_set_ext_function(0x26, &FnUsbRead);
}

void bas_install_comm_functions()
{
    bas_install_linkport_functions();
    bas_install_remote_functions();
    bas_install_module_functions();
}
