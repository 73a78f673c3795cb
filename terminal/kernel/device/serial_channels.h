// The four serial channels: settings and open marks kept, nothing sent or received.
#pragma once

#include <array>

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
// One received byte: never anything (0xFFFFFFFF). Writing a byte sends nothing.
DWORD Uart_ReadByte(int channel);
void Uart_WriteByte(int channel, BYTE value);

// Channel 1..4, for the drivers above and tests.
const UART_CHANNEL& Uart_Channel(int channel);
