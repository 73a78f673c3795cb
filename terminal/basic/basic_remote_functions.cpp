// The remote-port functions: its settings, the file-transfer state and logs, and the barcodes and
// messages from the host. Results the port reports are also kept in gFileTransResult.
#include <cstdio>
#include <string>
#include <string_view>

#include "terminal/basic/basic_com_ring.h"
#include "terminal/basic/basic_comm_functions.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_heap_buffer.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/kernel/comms/file_tran_log.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Each handler evaluates one BASIC function: it moves gBas.token past the function's code, reads
// the arguments if there are any, asks the remote port or the transfer log, and pushes one value
// for the surrounding expression. bas_install_remote_functions ties the handlers to their codes.
// Those that fetch a barcode, a message, a setting or a log record also set gFileTransResult,
// which FnFileTransError pushes later, so a program has to read it before another such call
// replaces it.
constexpr int kBarcodeBuffer = 2048;
// The longest barcode a program is given; a longer one is cut and reported as -1.
constexpr int kBarcodeShown = 2000;
// The station and time arrays have no spare byte for a closing zero, so they go through
// bas_field_text with their size and must not be read as C strings.
constexpr size_t kStationWidth = 4;
constexpr size_t kTimeWidth = 14;

// Call is a template argument so that each status function gets its own plain void() handler for
// the table. gFileTransResult is left alone here.
template <int (*Call)()>
void FnCount()
{
    gBas.token += 2;
    bas_push_int(Call());
}

void FnFileTransError()
{
    gBas.token += 2;
    bas_push_int(gFileTransResult);
}

// One-byte codes: the token moves past the code only.
void FnFileTransBaud()
{
    ++gBas.token;
    bas_push_int(static_cast<int32_t>(Bios_GetFileTransBaud()));
}

void FnFileTransInterface()
{
    ++gBas.token;
    bas_push_int(static_cast<int32_t>(Bios_GetFileTransInterface()));
}

void FnFileTransSuccess()
{
    gBas.token += 2;
    bas_push_int(FileTranLog_SuccessCount(bas_stmt_int(')')));
}

void FnFileTransInfo()
{
    gBas.token += 2;
    const int log = bas_stmt_int();
    const int index = bas_stmt_int(')');
    char folder[24] = {};
    char name[16] = {};
    char time[16] = {};
    // The text is built and pushed whatever the result is; a program learns of a failure from
    // gFileTransResult.
    gFileTransResult = FileTranLog_GetInfo(log, index, folder, name, time);
    std::string text(bas_field_text(folder, sizeof folder));
    text += bas_field_text(name, sizeof name);
    text += bas_field_text(time, sizeof time);
    bas_push_string_copy(text);
}

// Station, time, the length as four digits, then the data; the data buffer is bounded, so a
// longer barcode from the host never runs past it.
void FnReadBarcode()
{
    gBas.token += 2;
    const BasHeapBuffer data(kBarcodeBuffer);
    // Without memory the port is not called, so gFileTransResult keeps its former value.
    if (!data) {
        bas_push_string_copy({});
        return;
    }
    char station[kStationWidth] = {};
    char time[kTimeWidth] = {};
    int length = 0;
    const int result = Kernel_RemotePort_ReadBarcode(station, time, data.data(), &length);
    gFileTransResult = result;
    if (length > kBarcodeShown) {
        gFileTransResult = -1;
        length = kBarcodeShown;
    }
    if (length < 0) length = 0;
    // A cut barcode passes whatever the port answered, because its length is now kBarcodeShown:
    // 2040 becomes 2000 with gFileTransResult at -1. Other lengths need result 1.
    if (result != 1 && length != kBarcodeShown) {
        bas_push_string_copy({});
        return;
    }
    char digits[8];
    // The length is 0 to 2000 here, so 37 gives "0037".
    std::snprintf(digits, sizeof digits, "%04d", length % 10000);
    std::string text(bas_field_text(station, sizeof station));
    text += bas_field_text(time, sizeof time);
    text += digits;
    text += bas_field_text(data.data(), static_cast<size_t>(length));
    bas_push_string_copy(text);
}

void FnReadMessage()
{
    gBas.token += 2;
    int listFlag = 0;
    char station[kStationWidth] = {};
    char time[kTimeWidth] = {};
    char message[104] = {};
    int length = 0;
    const int result = Kernel_RemotePort_ReadMsg_1(&listFlag, station, time, message, &length);
    gFileTransResult = result;
    if (result != 1) {
        bas_push_string_copy({});
        return;
    }
    std::string text(1, listFlag == 0 ? '0' : '1');
    text += bas_field_text(station, sizeof station);
    text += bas_field_text(time, sizeof time);
    text += bas_field_text(message, sizeof message);
    bas_push_string_copy(text);
}

void FnGetBt()
{
    gBas.token += 2;
    __BT_INFO info{};
    gFileTransResult = Kernel_RemotePort_GetBT(&info);
    const char* bytes = reinterpret_cast<const char*>(&info);
    // The record is pushed as raw bytes with its full size, so zero bytes inside it do not end the
    // text. A zero first byte gives an empty text instead.
    bas_push_string_copy(bytes[0] == 0 ? std::string_view{} : std::string_view(bytes, sizeof info));
}

void FnGetWifi()
{
    gBas.token += 2;
    __WIFI_INFO info{};
    gFileTransResult = Kernel_RemotePort_GetWIFI(&info);
    bas_push_string_copy(std::string_view(reinterpret_cast<const char*>(&info), sizeof info));
}

}  // namespace

void bas_install_remote_functions()
{
    bas_set_ext_function(0x70, &FnFileTransError);
    // These two codes are one byte long and belong in the factor table, as their handlers step the
    // token by one. The extended handlers step by two, so a handler put in the other table would
    // leave the token in the wrong place.
    bas_set_factor_handler(0xC9, &FnFileTransBaud);
    bas_set_factor_handler(0xCE, &FnFileTransInterface);
    bas_set_ext_function(0x65, &FnCount<&Kernel_RemotePort_FileTran_Status>);
    bas_set_ext_function(0x66, &FnFileTransSuccess);
    bas_set_ext_function(0x73, &FnFileTransInfo);
    bas_set_ext_function(0x8B, &FnCount<&Kernel_RemotePort_SendBarcode_Status>);
    bas_set_ext_function(0x8D, &FnCount<&Kernel_RemotePort_ReadBarcode_Status>);
    bas_set_ext_function(0x8E, &FnCount<&Kernel_RemotePort_SendMsg_Status_1>);
    bas_set_ext_function(0x8C, &FnReadBarcode);
    bas_set_ext_function(0x8F, &FnReadMessage);
    bas_set_ext_function(0x84, &FnGetBt);
    bas_set_ext_function(0x85, &FnGetWifi);
}
