// The terminal statements of the reader, the serial and USB links, the background PC link and
// the copying of files between the PC and the terminal.
#include <algorithm>
#include <cstring>
#include <string>

#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/device/pc_file_copy.h"
#include "terminal/kernel/device/usb.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/scan/scan_engine.h"

namespace {

constexpr int kUsbBufferSize = 2052;

// --- reader ---

void StatementReaderConfigStart()
{
    ++gBas.token;
    Scan_ConfigStart();
}

void StatementReaderConfigEnd()
{
    ++gBas.token;
    Scan_ConfigEnd();
}

void StatementSleepReader()
{
    ++gBas.token;
    Scan_Sleep(bas_stmt_int(')'));
}

void StatementSimScanKeyPress()
{
    ++gBas.token;
    Scan_ScanKeyPress(bas_stmt_int(')'));
}

// --- serial line settings ---

int BaudCode(int baud)
{
    switch (baud) {
    case 1: return 0;
    case 2:
    case 3: return 1;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7:
    case 8: return 6;
    default: return baud;
    }
}

}  // namespace

// The line-setting word SET_COM( builds from its arguments; nothing reaches the port until
// OPEN_COM( passes the word on. Values outside the codes are used unchanged, so the word is
// summed in 32 bits that wrap rather than overflow.
int bas_com_line_setting(int port, int baud, int parity, int data, int flow)
{
    int parityOn = 1;
    int parityKind = 0;
    if (parity == 1) parityOn = 0;
    else if (parity == 3) parityKind = 1;
    else if (parity != 2) parityOn = parity;
    const int dataCode = data == 1 ? 0 : data == 2 ? 1 : data;
    int bit6 = 1;
    int bit7 = 1;
    if (flow == 1 && port == 1) bit7 = 0;
    else if (flow == 1 && port == 2) bit6 = 0;
    else if (flow != 1 && flow != 2) bit7 = flow;
    auto u = [](int v) { return static_cast<uint32_t>(v); };
    return static_cast<int>(u(BaudCode(baud)) + 8u * u(dataCode) + 16u * u(parityOn) + 32u * u(parityKind) +
                            64u * u(bit6) + 128u * u(bit7));
}

namespace {

void StatementSetCom()
{
    ++gBas.token;
    const int port = bas_stmt_int();
    const int baud = bas_stmt_int();
    const int parity = bas_stmt_int();
    const int data = bas_stmt_int();
    const int flow = bas_stmt_int(')');
    gBasRun.comTrapPort = port;
    gBasRun.comLineSetting = bas_com_line_setting(port, baud, parity, data, flow);
}

void StatementComDelimiter()
{
    ++gBas.token;
    bas_stmt_int();  // the port: one delimiter serves the COM ring whatever the port
    const int character = bas_stmt_int(')');
    gBasRun.comDelimiterOn = character >= 0 && character <= 255;
    if (gBasRun.comDelimiterOn) gBasRun.comDelimiter = character;
}

// --- USB ---

void StatementUsbOpen()
{
    ++gBas.token;
    Usb_Open();
}

void StatementUsbClose()
{
    ++gBas.token;
    Usb_Close();
}

// The arguments are read even when no buffer is free, so the statement loop resumes after them.
void StatementUsbWrite()
{
    ++gBas.token;
    const std::string data = bas_stmt_string(kBasMaxString);
    const int length = bas_stmt_int(')');
    auto* buffer = static_cast<unsigned char*>(Kernel_Tmalloc(kUsbBufferSize));
    if (!buffer) return;
    std::memset(buffer, 0, kUsbBufferSize);
    std::memcpy(buffer, data.data(), data.size());
    // The kernel may fill `length` bytes of the buffer: keep it inside the block.
    Kernel_USB_ReadWrite(buffer, static_cast<unsigned>(std::clamp(length, 0, kUsbBufferSize)));
    Kernel_Tfree(buffer);
}

void StatementFileTransRealtime()
{
    ++gBas.token;
    Kernel_RemoteLink_RealTime(bas_stmt_int(')'));
}

// --- files between PC and terminal ---

void StatementCopyFileToPdt()
{
    ++gBas.token;
    const std::string pcPath = bas_stmt_string(kBasMaxString);
    const std::string terminalPath = bas_stmt_string(kBasMaxString, ')');
    Kernel_CopyFileToTerminal(pcPath.c_str(), terminalPath.c_str());
}

void StatementBackupDataFileToPc()
{
    ++gBas.token;
    const std::string terminalPath = bas_stmt_string(kBasMaxString);
    const std::string pcPath = bas_stmt_string(kBasMaxString, ')');
    Kernel_BackupDataFiletoPC(terminalPath.c_str(), pcPath.c_str());
}

}  // namespace

void bas_install_link_statements()
{
    bas_set_statement(0xD6, &StatementReaderConfigStart);
    bas_set_statement(0xD7, &StatementReaderConfigEnd);
    bas_set_statement(0xAA, &StatementSleepReader);
    bas_set_statement(0x99, &StatementSimScanKeyPress);
    bas_set_statement(0xA9, &StatementSetCom);
    bas_set_statement(0xB5, &StatementComDelimiter);
    bas_set_statement(0xDB, &StatementUsbOpen);
    bas_set_statement(0xDA, &StatementUsbClose);
    bas_set_statement(0xDC, &StatementUsbWrite);
    bas_set_statement(0xDE, &StatementFileTransRealtime);
    bas_set_statement(0xC8, &StatementCopyFileToPdt);
    bas_set_statement(0xBC, &StatementBackupDataFileToPc);
}
