// The barcode reader and serial receive keywords: DECODE, GET_READER_..., READER_SENDCMD(... ,
// READER_QUERY$(, READER_SETFROMFILE(, READ_COM$( and GET_CTS(.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "terminal/basic/basic_com_ring.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_terminal_functions.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/scan/ccd_command_string.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_result.h"

namespace {

constexpr size_t kValueLimit = 23;
constexpr size_t kValueBuffer = 24;
constexpr size_t kPathLimit = 49;

void FnDecode()
{
    gBas.token += 2;
    bas_push_int(Kernel_Decode());
}

void FnReaderData()
{
    gBas.token += 2;
    bas_stmt_int();  // the reader number: there is one reader
    const int which = bas_stmt_int(')');
    // A copy, not a reference into the decode result, which the scanner may overwrite.
    bas_push_string_copy(bas_reader_buffer(which));
}

void FnReaderDataLen()
{
    gBas.token += 2;
    bas_push_int(bas_code_len());
}

void FnReaderCodeType()
{
    gBas.token += 2;
    bas_push_int(static_cast<int32_t>(*SDK_CodeType));
}

void FnReaderType()
{
    gBas.token += 2;
    bas_push_int(Scan_EngineType());
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// Groups whose values are texts except for their parameter 8 (and 12, 13 of group 13).
bool SymbologyTextParam(int group, int param)
{
    if (InRange(group, 10, 12) || InRange(group, 14, 25) || InRange(group, 28, 32)) return param != 8;
    if (group == 13) return param != 8 && param != 12 && param != 13;
    return false;
}

// An empty value is not sent where the parameter needs one.
bool NeedsValue(int group, int param) { return InRange(group, 5, 7) || SymbologyTextParam(group, param); }

void FnSendCommand()
{
    gBas.token += 2;
    const int group = bas_stmt_int();
    const int param = bas_stmt_int();
    const std::string value = bas_stmt_string(kValueLimit, ')');
    if (value.empty() && NeedsValue(group, param)) {
        bas_push_int(0);
        return;
    }
    std::array<char, kValueBuffer> buffer{};
    std::memcpy(buffer.data(), value.data(), value.size());
    bas_push_int(Kernel_SCAN_SendCommand(group, param, buffer.data()));
}

// The number goes to the engine as the bytes of its value, low byte first, as a one-byte
// setting reads its first byte. A minus sign counts: the user supplementals are off at -1.
void FnSendCommand2d()
{
    gBas.token += 2;
    const int group = bas_stmt_int();
    const int param = bas_stmt_int();
    const std::string text = bas_stmt_string(5, ')');
    const auto number = static_cast<uint32_t>(bas_parse_signed_decimal(text.c_str(), static_cast<int>(text.size())));
    std::array<char, 8> buffer{};
    for (size_t i = 0; i < 4; ++i) buffer[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    bas_push_int(Kernel_SCAN_SendCommand(group, param, buffer.data()));
}

void FnSendCommandString()
{
    gBas.token += 2;
    bas_eval_factor();
    bool temporary = false;
    const BasString s = bas_pop_string_arg(&temporary);
    const std::string text(s.text, static_cast<size_t>(s.length));
    if (temporary) bas_string_free(static_cast<DWORD>(s.length), s.text);
    bas_stmt_separator(')');
    bas_push_int(bas_reader_command(text.c_str()));
}

void FnQuery()
{
    gBas.token += 2;
    const int group = bas_stmt_int();
    const int param = bas_stmt_int(')');
    std::array<char, kValueBuffer + 1> value{};
    if (Kernel_SCAN_QueryStatus(group, param, value.data()) == 0) {
        bas_push_string_copy("");
        return;
    }
    if (value[0] == '\0' && (InRange(group, 5, 7) || group == 13 || SymbologyTextParam(group, param))) {
        bas_push_string_copy(std::string_view(value.data(), 1));
        return;
    }
    if (group == 35 && (param == 7 || param == 8)) {
        const int number = static_cast<BYTE>(value[0]) | (static_cast<BYTE>(value[1]) << 8);
        bas_push_string_copy(number == 0xFFFF ? std::string("-1") : std::to_string(number));
        return;
    }
    value[kValueBuffer] = '\0';
    bas_push_string_copy(value.data());
}

void FnSetFromFile()
{
    gBas.token += 2;
    const std::string path = bas_stmt_string(kPathLimit, ')');
    bas_push_int(Kernel_ScannerSetFromFile(path.c_str()));
}

// The keywords of engine type 1, which has no driver: their arguments, if any, are read and
// dropped, and the value is 0 (or ""), so the expression around them keeps one value.
void SkipArguments()
{
    while (*gBas.token != ')') {
        bas_eval_expr();
        bas_discard_item();
        if (*gBas.token != ',') break;
        ++gBas.token;
    }
    bas_stmt_separator(')');
}

void FnScanKeyPowerOn()
{
    gBas.token += 2;
    bas_push_int(0);
}

void FnNoEngineNumber()
{
    gBas.token += 2;
    SkipArguments();
    bas_push_int(0);
}

void FnNoEngineText()
{
    gBas.token += 2;
    SkipArguments();
    bas_push_string_copy("");
}

void FnReadCom()
{
    gBas.token += 2;
    bas_stmt_int(')');  // the port: the ring reads the port SET_COM( named
    bas_push_string_copy(bas_com_ring_take());
}

void FnGetCts()
{
    gBas.token += 2;
    bas_stmt_int(')');
    bas_push_int(BoardStubOk());
}

}  // namespace

void bas_install_reader_functions()
{
    bas_set_ext_function(0x5C, &FnDecode);
    bas_set_ext_function(0x4A, &FnReaderData);
    bas_set_ext_function(0x5D, &FnReaderDataLen);
    bas_set_ext_function(0x57, &FnReaderCodeType);
    bas_set_ext_function(0x86, &FnReaderType);
    bas_set_ext_function(0x2C, &FnSendCommand);
    bas_set_ext_function(0x88, &FnSendCommand2d);
    bas_set_ext_function(0x2A, &FnSendCommandString);
    bas_set_ext_function(0x2B, &FnQuery);
    bas_set_ext_function(0x6D, &FnSetFromFile);
    bas_set_ext_function(0x68, &FnScanKeyPowerOn);
    bas_set_ext_function(0x6A, &FnNoEngineText);
    bas_set_ext_function(0x6B, &FnNoEngineNumber);
    bas_set_ext_function(0x48, &FnReadCom);
    bas_set_ext_function(0x49, &FnGetCts);
}
