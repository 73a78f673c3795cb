// The remote-port statements: the Remote Link screen, the port's settings, and messages and
// barcodes for the host. Those that report a result leave it in gFileTransResult.
#include <cstring>
#include <string>

#include "terminal/basic/basic_com_ring.h"
#include "terminal/basic/basic_ext_statements.h"
#include "terminal/basic/basic_heap_buffer.h"
#include "terminal/basic/basic_radio_records.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/kernel/comms/file_tran_log.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_port.h"

namespace {

constexpr int kBarcodeBuffer = 2048;
// The host's message field holds 103 characters and a zero byte; its station id 6 and a zero.
constexpr size_t kMessageMax = 103;
constexpr size_t kIdMax = 6;

struct MessageFields {
    char text[kMessageMax + 1] = {};
    char id[8] = {};
};

void StatementFileTrans()
{
    ++gBas.token;
    Kernel_RemoteLink();
}

// "= value": without "=" the statement ends there; the value is one factor.
template <int (*Set)(int)>
void StatementFileTransAssign()
{
    ++gBas.token;
    if (*gBas.token != '=') return;
    ++gBas.token;
    gFileTransResult = Set(bas_eval_int_factor());
}

void StatementFileTransSetBt()
{
    ++gBas.token;
    __BT_INFO info{};
    Kernel_RemotePort_GetBT(&info);
    bas_read_bt_arguments(info);
    gFileTransResult = Kernel_RemotePort_SetBT(&info);
}

// The MAC fields keep the values the port has.
void StatementFileTransSetWifi()
{
    ++gBas.token;
    __WIFI_INFO info{};
    Kernel_RemotePort_GetWIFI(&info);
    bas_read_wifi_arguments(info);
    gFileTransResult = Kernel_RemotePort_SetWIFI(&info);
}

// text, number, id: the text and the id cut so that their zero bytes always follow them.
template <int (*Send)(const char*, int, const char*)>
void StatementSendMessage()
{
    ++gBas.token;
    MessageFields fields;
    const std::string text = bas_stmt_string(kMessageMax);
    const int number = bas_stmt_int();
    const std::string id = bas_stmt_string(kIdMax, ')');
    std::memcpy(fields.text, text.data(), text.size());
    std::memcpy(fields.id, id.data(), id.size());
    gFileTransResult = Send(fields.text, number, fields.id);
}

// The arguments are read whether or not a buffer can be had; without one the result word keeps
// its value.
void StatementSendBarcode()
{
    ++gBas.token;
    const std::string data = bas_stmt_string(kBarcodeBuffer);
    const int length = bas_stmt_int();
    const std::string id = bas_stmt_string(kIdMax, ')');
    const BasHeapBuffer buffer(kBarcodeBuffer);
    if (!buffer) return;
    std::memcpy(buffer.data(), data.data(), data.size());
    char idField[8] = {};
    std::memcpy(idField, id.data(), id.size());
    gFileTransResult = Kernel_RemotePort_SendBarcode(buffer.data(), length, idField);
}

void StatementSendBcClr()
{
    ++gBas.token;
    Kernel_RemotePort_SendBarcode_Clr();
}

void StatementReadBcClr()
{
    ++gBas.token;
    Kernel_RemotePort_ReadBarcode_Clr();
}

void StatementFileTransClrSta()
{
    ++gBas.token;
    FileTranLog_Clear();
}

}  // namespace

void bas_install_remote_statements()
{
    bas_set_ext_statement(0x0E, &StatementFileTransSetWifi);
    bas_set_ext_statement(0x1C, &StatementFileTrans);
    bas_set_ext_statement(0x27, &StatementSendMessage<&Kernel_RemotePort_SendMsg>);
    bas_set_ext_statement(0x2A, &StatementSendBarcode);
    bas_set_ext_statement(0x2B, &StatementSendBcClr);
    bas_set_ext_statement(0x2C, &StatementReadBcClr);
    bas_set_ext_statement(0x2D, &StatementSendMessage<&Kernel_RemotePort_SendMsg_1>);
    bas_set_ext_statement(0x2F, &StatementFileTransClrSta);
    bas_set_statement(0xC9, &StatementFileTransAssign<&Kernel_RemotePort_SetCOM>);
    bas_set_statement(0xCE, &StatementFileTransAssign<&Kernel_RemotePort_SelectIF>);
    // TEXTBLOCK_MODE shares the code and runs the same statement.
    bas_set_statement(0xA6, &StatementFileTransSetBt);
}
