// The four serial channels: settings and open marks kept; bytes move only on a channel bound to a
// stream (a test's pipe, a pseudo-terminal), as the simulated board has no line of its own.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "platform/types/types.h"

enum UartChannelId { kUartHost = 1, kUartBt = 2, kUartEngine = 3, kUartRadio = 4 };

struct UART_RING {
    DWORD head = 0;
    DWORD tail = 0;
    DWORD count = 0;
    DWORD first = 0;
};

struct UART_CHANNEL {
    DWORD baud = 0;
    std::array<DWORD, 4> line{};
    BOOL open = FALSE;
    UART_RING ring;
};

void Uart_OpenCom(DWORD baud, DWORD a, DWORD b, DWORD c, DWORD d);
void Uart_CloseCom();
void Uart_CloseBt();
// The radio drivers open their channels (2 Bluetooth, 4 WIFI and RF) with the line words 1, 0, 0, 3.
void Uart_OpenBt(DWORD baud);
void Uart_OpenRadio(DWORD baud);
void Uart_OpenEngine(DWORD baud, DWORD a, DWORD b, DWORD c, DWORD d);
int Uart_CloseEngine();
void Uart_CloseRadio();
void UartRingResetHost();
void UartRingResetBt();
int UartRingResetEngine();
void UartRingResetRadio();
// Flush of channel 1..4: its ring reset.
void Uart_Flush(int channel);
// Suspend and resume hooks of channels 1 and 4: nothing.
void Uart_SuspendHook(int channel);
void Uart_ResumeHook(int channel);
// What a channel can be bound to. Calls come from task threads; an implementation locks itself.
class UartStream {
public:
    virtual ~UartStream() = default;
    // Moves what is there, at most data.size() bytes, without waiting: the count, -1 on an error.
    virtual int Read(std::span<BYTE> data) = 0;
    virtual int Write(std::span<const BYTE> data) = 0;
    // Drops whatever was received and not read.
    virtual void Discard() {}
    // The channel was opened with this speed.
    virtual void Configure(DWORD /*baud*/) {}
};

// Binds channel 1..4 to a stream (nullptr unbinds). The kernel reset unbinds every channel.
void Uart_Bind(int channel, std::shared_ptr<UartStream> stream);

// One received byte of an open, bound channel; 0xFFFFFFFF when none waits.
DWORD Uart_ReadByte(int channel);
// 1 when the byte was taken by an open, bound channel; 0 otherwise (it is lost).
int Uart_WriteByte(int channel, BYTE value);

// A copy of channel 1..4's record, for the drivers above and tests.
UART_CHANNEL Uart_Channel(int channel);
