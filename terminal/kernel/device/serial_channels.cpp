// The serial channels' records, opened, closed and reset.
#include "terminal/kernel/device/serial_channels.h"

#include <atomic>
#include <cstddef>
#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/board_stubs.h"

namespace {

// The records are changed by one task (a driver opening its channel, a ring reset) while
// others read them (the link's pump tasks); channelsMutex guards them and is never held across
// a stream call, where a task may park.
std::mutex channelsMutex;
std::array<UART_CHANNEL, 4> channels;
// Each record's open flag, also readable without the lock: drivers poll closed channels in
// long busy loops, where a lock per read would cost more than the read.
std::array<std::atomic<bool>, 4> openFlags{};

std::mutex streamsMutex;
std::array<std::shared_ptr<UartStream>, 4> streams;

bool ValidChannel(int id)
{
    return id >= kUartHost && id <= kUartRadio;
}

UART_CHANNEL& Channel(int id)
{
    return channels[static_cast<size_t>(id - 1)];
}

bool IsOpen(int id)
{
    return openFlags[static_cast<size_t>(id - 1)].load(std::memory_order_acquire);
}

// Under channelsMutex: the flag follows the record.
void SetOpenLocked(int id, bool open)
{
    Channel(id).open = open ? TRUE : FALSE;
    openFlags[static_cast<size_t>(id - 1)].store(open, std::memory_order_release);
}

// The stream of an open channel, or nullptr.
std::shared_ptr<UartStream> OpenStream(int id)
{
    if (!ValidChannel(id) || !IsOpen(id)) return nullptr;
    std::lock_guard lock(streamsMutex);
    return streams[static_cast<size_t>(id - 1)];
}

void Open(int id, DWORD baud, DWORD a, DWORD b, DWORD c, DWORD d)
{
    {
        std::lock_guard lock(channelsMutex);
        UART_CHANNEL& channel = Channel(id);
        channel.baud = baud;
        channel.line = {a, b, c, d};
        SetOpenLocked(id, true);
    }
    if (const auto stream = OpenStream(id)) stream->Configure(baud);
}

void Close(int id)
{
    std::lock_guard lock(channelsMutex);
    UART_CHANNEL& channel = Channel(id);
    channel.baud = 0;
    channel.line = {};
    SetOpenLocked(id, false);
}

void ResetRing(int id)
{
    std::lock_guard lock(channelsMutex);
    Channel(id).ring = {};
}

void ResetChannels()
{
    {
        std::lock_guard lock(channelsMutex);
        channels = {};
        for (std::atomic<bool>& open : openFlags) open.store(false, std::memory_order_release);
    }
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
void UartRingResetHost() { ResetRing(kUartHost); }
void UartRingResetBt() { ResetRing(kUartBt); }

int UartRingResetEngine()
{
    ResetRing(kUartEngine);
    return 0;
}

void UartRingResetRadio() { ResetRing(kUartRadio); }

void Uart_Flush(int channel)
{
    if (!ValidChannel(channel)) return;
    ResetRing(channel);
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

UART_CHANNEL Uart_Channel(int channel)
{
    std::lock_guard lock(channelsMutex);
    return Channel(ValidChannel(channel) ? channel : kUartHost);
}

void SerialChannels_ResetGlobals()
{
    ResetChannels();
}
