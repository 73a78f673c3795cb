// The serial channels' records, opened, closed and reset.
#include "terminal/kernel/device/serial_channels.h"

#include <atomic>
#include <cstddef>
#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/board_stubs.h"

namespace {

std::array<UART_CHANNEL, 4> channels;

std::mutex streamsMutex;
std::array<std::shared_ptr<UartStream>, 4> streams;

bool ValidChannel(int id)
{
    return id >= kUartHost && id <= kUartRadio;
}

// The open mark is read by the link's pump tasks while another task opens or closes the channel.
std::atomic_ref<BOOL> OpenMark(int id)
{
    return std::atomic_ref<BOOL>(channels[static_cast<size_t>(id - 1)].open);
}

// The stream of an open channel, or nullptr.
std::shared_ptr<UartStream> OpenStream(int id)
{
    if (!ValidChannel(id) || !OpenMark(id).load()) return nullptr;
    std::lock_guard lock(streamsMutex);
    return streams[static_cast<size_t>(id - 1)];
}

UART_CHANNEL& Channel(int id)
{
    return channels[static_cast<size_t>(id - 1)];
}

void Open(int id, DWORD baud, DWORD a, DWORD b, DWORD c, DWORD d)
{
    UART_CHANNEL& channel = Channel(id);
    channel.baud = baud;
    channel.line = {a, b, c, d};
    OpenMark(id).store(TRUE);
    if (const auto stream = OpenStream(id)) stream->Configure(baud);
}

void Close(int id)
{
    UART_CHANNEL& channel = Channel(id);
    channel.baud = 0;
    channel.line = {};
    OpenMark(id).store(FALSE);
}

void ResetChannels()
{
    channels = {};
    std::lock_guard lock(streamsMutex);
    streams = {};
}


}  // namespace

void Uart_OpenCom(DWORD baud, DWORD a, DWORD b, DWORD c, DWORD d) { Open(kUartHost, baud, a, b, c, d); }
void Uart_CloseCom() { Close(kUartHost); }
void Uart_CloseBt() { Close(kUartBt); }
void Uart_OpenBt(DWORD baud) { Open(kUartBt, baud, 1, 0, 0, 3); }
void Uart_OpenRadio(DWORD baud) { Open(kUartRadio, baud, 1, 0, 0, 3); }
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
    if (!ValidChannel(channel)) return;
    Channel(channel).ring = {};
    if (const auto stream = OpenStream(channel)) stream->Discard();
}

void Uart_SuspendHook(int) {}
void Uart_ResumeHook(int) {}

void Uart_Bind(int channel, std::shared_ptr<UartStream> stream)
{
    if (!ValidChannel(channel)) return;
    std::lock_guard lock(streamsMutex);
    streams[static_cast<size_t>(channel - 1)] = std::move(stream);
}

DWORD Uart_ReadByte(int channel)
{
    const auto stream = OpenStream(channel);
    BYTE byte = 0;
    if (!stream || stream->Read(std::span(&byte, 1)) != 1) return BoardStubNone();
    return byte;
}

int Uart_WriteByte(int channel, BYTE value)
{
    const auto stream = OpenStream(channel);
    if (!stream) {
        BoardStubEmpty();
        return 0;
    }
    return stream->Write(std::span<const BYTE>(&value, 1)) == 1 ? 1 : 0;
}

const UART_CHANNEL& Uart_Channel(int channel)
{
    return Channel(ValidChannel(channel) ? channel : kUartHost);
}

void SerialChannels_ResetGlobals()
{
    ResetChannels();
}
