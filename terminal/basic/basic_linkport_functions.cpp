// The linking-port functions: open, close, interface and speed, data in and out, and the ports'
// Bluetooth and WIFI parameters. Results are the ports' own codes (-1 done).
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "terminal/basic/basic_comm_functions.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_heap_buffer.h"
#include "terminal/basic/basic_radio_records.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/kernel/comms/linking_port.h"

namespace {

// Each handler moves gBas.token on by two, reads its arguments in the order the program wrote
// them, makes its linking port call and pushes one result on the BASIC stack. Data passes through
// a temporary heap buffer. The arguments are read before that buffer is checked, so evaluation
// goes on after the call even when memory is short.
constexpr int kWorkBuffer = 2052;
constexpr int kMaxTransfer = 2048;

// The kernel call is a template argument, so each use becomes a plain function without parameters,
// the form the function table takes.
template <int (*Call)(int)>
void FnPortCall()
{
    gBas.token += 2;
    bas_push_int(Call(bas_stmt_int(')')));
}

template <int (*Call)(int, int)>
void FnPortSet()
{
    gBas.token += 2;
    // Named locals fix the reading order. C++ may evaluate the arguments of one call in either
    // order, which could swap port and value.
    const int port = bas_stmt_int();
    const int value = bas_stmt_int(')');
    bas_push_int(Call(port, value));
}

// LINKPORT_FLUSH takes its port as an expression after the keyword.
void FnFlush()
{
    gBas.token += 2;
    bas_push_int(Kernel_LinkingPort_Flush(bas_eval_int_arg()));
}

// The received count decides the text: data may well start with a zero byte.
void FnRead()
{
    gBas.token += 2;
    const int port = bas_stmt_int();
    const int n = bas_stmt_int(')');
    BasHeapBuffer buffer(kWorkBuffer);
    if (!buffer) {
        bas_push_string_copy({});
        return;
    }
    // 3000 asks for 2048 bytes and -5 for none, so a request stays inside the 2052-byte buffer.
    const int asked = std::clamp(n, 0, kMaxTransfer);
    const int got = Kernel_LinkingPort_Read(port, buffer.data(), asked);
    // The smaller of both counts keeps the text within what was asked for; zero and negative
    // results give an empty string.
    bas_push_string_copy(got > 0 ? std::string_view(buffer.data(), static_cast<size_t>(std::min(got, asked))) : std::string_view{});
}

void FnWrite()
{
    gBas.token += 2;
    const int port = bas_stmt_int();
    const std::string data = bas_stmt_string(kMaxTransfer);
    const int n = bas_stmt_int(')');
    BasHeapBuffer buffer(kWorkBuffer);
    if (!buffer) {
        // 0 differs from the ports' done code -1, so the program does not take an unsent text for
        // a success.
        bas_push_int(0);
        return;
    }
    std::memcpy(buffer.data(), data.data(), data.size());
    // The port may read n bytes of the buffer: keep them inside it.
    bas_push_int(Kernel_LinkingPort_Write(port, buffer.data(), std::clamp(n, 0, kWorkBuffer)));
}

void FnSetBt()
{
    gBas.token += 2;
    const int port = bas_stmt_int();
    __BT_INFO info{};
    // The record starts from the port's present parameters, so a field that bas_read_bt_arguments
    // leaves alone goes back as it was.
    Kernel_LinkingPort_GetBT(port, &info);
    bas_read_bt_arguments(info);
    bas_push_int(Kernel_LinkingPort_SetBT(port, &info));
}

void FnGetBt()
{
    gBas.token += 2;
    __BT_INFO info{};
    Kernel_LinkingPort_GetBT(bas_eval_int_arg(), &info);
    const char* bytes = reinterpret_cast<const char*>(&info);
    // A zero first byte counts as no record and gives an empty string. Otherwise the whole struct
    // is returned, zero bytes included.
    bas_push_string_copy(bytes[0] == 0 ? std::string_view{} : std::string_view(bytes, sizeof info));
}

void FnSetWifi()
{
    gBas.token += 2;
    const int port = bas_stmt_int();
    __WIFI_INFO info{};
    bas_read_wifi_arguments(info);
    bas_push_int(Kernel_LinkingPort_SetWIFI(port, &info));
}

void FnGetWifi()
{
    gBas.token += 2;
    __WIFI_INFO info{};
    Kernel_LinkingPort_GetWIFI(bas_eval_int_arg(), &info);
    // There is no first-byte test here as in FnGetBt: the result has the full record size, with
    // zeros where nothing was filled in.
    bas_push_string_copy(std::string_view(reinterpret_cast<const char*>(&info), sizeof info));
}

}  // namespace

void bas_install_linkport_functions()
{
    bas_set_ext_function(0x77, &FnPortCall<&Kernel_LinkingPort_Open>);
    bas_set_ext_function(0x78, &FnPortCall<&Kernel_LinkingPort_Close>);
    bas_set_ext_function(0x79, &FnPortSet<&Kernel_LinkingPort_SetSelectIF>);
    bas_set_ext_function(0x7A, &FnPortCall<&Kernel_LinkingPort_GetSelectIF>);
    bas_set_ext_function(0x7B, &FnPortSet<&Kernel_LinkingPort_SetCOM>);
    bas_set_ext_function(0x7C, &FnPortCall<&Kernel_LinkingPort_GetCOM>);
    // 0x7D and 0x89 share one reader, as 0x7E and 0x8A share one writer, so a change to either
    // handler affects both codes.
    bas_set_ext_function(0x7D, &FnRead);
    bas_set_ext_function(0x89, &FnRead);
    bas_set_ext_function(0x7E, &FnWrite);
    bas_set_ext_function(0x8A, &FnWrite);
    bas_set_ext_function(0x7F, &FnFlush);
    bas_set_ext_function(0x80, &FnSetBt);
    bas_set_ext_function(0x81, &FnGetBt);
    bas_set_ext_function(0x82, &FnSetWifi);
    bas_set_ext_function(0x83, &FnGetWifi);
}
