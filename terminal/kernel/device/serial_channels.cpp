// The serial channels' records, opened, closed and reset.
#include "terminal/kernel/device/serial_channels.h"

#include <cstddef>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/board_stubs.h"

namespace {

std::array<UART_CHANNEL, 4> channels;

UART_CHANNEL& Channel(int id)
{
    return channels[static_cast<size_t>(id - 1)];
}

bool ValidChannel(int id)
{
    return id >= kUartHost && id <= kUartRadio;
}

void Open(int id, DWORD baud, DWORD a, DWORD b, DWORD c, DWORD d)
{
    UART_CHANNEL& channel = Channel(id);
    channel.baud = baud;
    channel.line = {a, b, c, d};
    channel.open = TRUE;
}

void Close(int id)
{
    UART_CHANNEL& channel = Channel(id);
    channel.baud = 0;
    channel.line = {};
    channel.open = FALSE;
}

void ResetChannels()
{
    channels = {};
}


}  // namespace

void Uart_OpenCom(DWORD baud, DWORD a, DWORD b, DWORD c, DWORD d) { Open(kUartHost, baud, a, b, c, d); }
void Uart_CloseCom() { Close(kUartHost); }
void Uart_CloseBt() { Close(kUartBt); }
void Uart_OpenEngine(DWORD baud, DWORD a, DWORD b, DWORD c, DWORD d) { Open(kUartEngine, baud, a, b, c, d); }

int Uart_CloseEngine()
{
    Close(kUartEngine);
    return 0;
}

void Uart_CloseRadio() { Close(kUartRadio); }
void UartRingResetHost() { Channel(kUartHost).ring = {}; }
void UartRingResetBt() { Channel(kUartBt).ring = {}; }

int UartRingResetEngine()
{
    Channel(kUartEngine).ring = {};
    return 0;
}

void UartRingResetRadio() { Channel(kUartRadio).ring = {}; }

void Uart_Flush(int channel)
{
    if (ValidChannel(channel)) Channel(channel).ring = {};
}

void Uart_SuspendHook(int) {}
void Uart_ResumeHook(int) {}

DWORD Uart_ReadByte(int)
{
    return BoardStubNone();
}

void Uart_WriteByte(int, BYTE)
{
    BoardStubEmpty();
}

const UART_CHANNEL& Uart_Channel(int channel)
{
    return Channel(ValidChannel(channel) ? channel : kUartHost);
}

void SerialChannels_ResetGlobals()
{
    ResetChannels();
}
