// The clock, COM port and USB families of the SDK.
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/sdk/sdk_runtime.h"

extern "C" {

// Gives programs C-linkage calls for the clock, the COM ports and USB, each passing its arguments
// unchanged to one kernel routine inside SdkGuard. Calls that return a value use 0 as the
// fallback, so a caller cannot tell it from a kernel result of 0.
int SDK_DayOfWeek(void) { return SdkGuard(0, [] { return Kernel_DayOfWeek(); }); }
int SDK_get_time(char* text) { return SdkGuard(0, [=] { return Kernel_get_time(text); }); }
int SDK_set_time(char* text) { return SdkGuard(0, [=] { return Kernel_set_time(text); }); }

void SDK_clear_com(int port) { SdkGuard([=] { Kernel_clear_com(port); }); }
int SDK_close_com(int port) { return SdkGuard(0, [=] { return Kernel_close_com(port); }); }
int SDK_com_cts(int port) { return SdkGuard(0, [=] { return Kernel_com_cts(port); }); }
int SDK_com_eot(int port) { return SdkGuard(0, [=] { return Kernel_com_eot(port); }); }
int SDK_com_overrun(int port) { return SdkGuard(0, [=] { return Kernel_com_overrun(port); }); }
void SDK_com_rts(int port, int on) { SdkGuard([=] { Kernel_com_rts(port, on); }); }

int SDK_nwrite_com(int port, char* data, int length)
{
    // The lambda copies the pointer and the length, not the bytes, so data must stay valid until
    // the call returns.
    return SdkGuard(0, [=] { return Kernel_nwrite_com(port, data, length); });
}

int SDK_open_com(int port, int baud) { return SdkGuard(0, [=] { return Kernel_open_com(port, baud); }); }
int SDK_read_com(int port, char* byte) { return SdkGuard(0, [=] { return Kernel_read_com(port, byte); }); }
int SDK_write_com(int port, char* text) { return SdkGuard(0, [=] { return Kernel_write_com(port, text); }); }

void SDK_USB_Open(void) { SdkGuard([] { Kernel_USB_Open(); }); }
void SDK_USB_Close(void) { SdkGuard([] { Kernel_USB_Close(); }); }

// Read and write are one routine: nothing is transferred.
int SDK_USB_Read(unsigned char* buffer, unsigned int length)
{
    // The kernel's result is passed back here, whereas SDK_USB_Write drops it.
    return SdkGuard(0, [=] { return Kernel_USB_ReadWrite(buffer, length); });
}

void SDK_USB_Write(unsigned char* buffer, unsigned int length)
{
    // The result is dropped because this export returns void; a caller that needs it has to use
    // SDK_USB_Read.
    SdkGuard([=] { Kernel_USB_ReadWrite(buffer, length); });
}

void SDK_USB_Flush(void) { SdkGuard([] { Kernel_USB_Flush(); }); }

}  // extern "C"
