// The COM and USB families: the host channel (port 1) and the USB link, which carry no bytes here.
#include <cstring>

#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/usb.h"
#include "terminal/kernel/display/kernel_api.h"

namespace {

constexpr int kHostPort = 1;
constexpr DWORD kNothingReceived = 0xFFFFFFFFu;

}  // namespace

void Kernel_clear_com(int port)
{
    if (port == kHostPort) UartRingResetHost();
}

int Kernel_close_com(int port)
{
    if (port != kHostPort) return 0;
    Uart_CloseCom();
    return 1;
}

int Kernel_read_com(int port, char* byte)
{
    if (port != kHostPort) return 0;
    // Waiting for a byte is activity: the terminal must not switch itself off meanwhile.
    PowerTimer_Hold(1);
    const DWORD received = Uart_ReadByte(kUartHost);
    PowerTimer_Hold(0);
    if (received == kNothingReceived) return 0;
    if (byte) *byte = static_cast<char>(received);
    return 1;
}

int Kernel_write_com(int, const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }
int Kernel_nwrite_com(int, const char*, int length) { return length; }
int Kernel_open_com(int, int) { return BoardStubOk(); }
int Kernel_com_cts(int) { return BoardStubOk(); }
int Kernel_com_eot(int) { return BoardStubOk(); }
int Kernel_com_overrun(int) { return 0; }
void Kernel_com_rts(int, int) { BoardStubEmpty(); }

void Kernel_USB_Open() { Usb_Open(); }
void Kernel_USB_Close() { Usb_Close(); }

int Kernel_USB_ReadWrite(unsigned char* buffer, unsigned int length)
{
    if (!Usb_IsOpen()) return 0;
    return Usb_Read(buffer, static_cast<int>(length));
}

void Kernel_USB_Flush() { Usb_Flush(); }
