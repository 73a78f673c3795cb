// The linking port family of the SDK.
#include <climits>

#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

// Ports and interfaces past INT_MAX are refused by the kernel's range checks as any bad number is.
int Signed(unsigned int value) { return value > INT_MAX ? -1 : static_cast<int>(value); }

}  // namespace

extern "C" {

// Gives programs the linking ports: choosing an interface, its COM, Bluetooth or Wi-Fi settings,
// and moving data. The exports take unsigned numbers, which Signed turns into the ints the kernel
// expects before the guarded call. The fallback is kPortBadArgument throughout, so callers see an
// ordinary port result code.
int SDK_LinkingPort_Open(unsigned int port) { return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_Open(Signed(port)); }); }
int SDK_LinkingPort_Close(unsigned int port) { return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_Close(Signed(port)); }); }

int SDK_LinkingPort_SetSelectIF(unsigned int port, unsigned int interface)
{
    // Both numbers are converted separately: 2 stays 2, while 3000000000 is past a 32-bit INT_MAX
    // and becomes -1.
    return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_SetSelectIF(Signed(port), Signed(interface)); });
}

int SDK_LinkingPort_GetSelectIF(unsigned int port)
{
    return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_GetSelectIF(Signed(port)); });
}

int SDK_LinkingPort_SetCOM(unsigned int port, unsigned int baudIndex)
{
    // A plain cast would commonly turn 4294967294 into -2; Signed gives -1 for every value that is
    // too large.
    return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_SetCOM(Signed(port), Signed(baudIndex)); });
}

int SDK_LinkingPort_GetCOM(unsigned int port) { return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_GetCOM(Signed(port)); }); }

int SDK_LinkingPort_SetBT(unsigned int port, __BT_INFO* info)
{
    // info goes to the kernel as it is, which relies on the matching layouts proved in
    // sdk_layout_check.cpp.
    return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_SetBT(Signed(port), info); });
}

int SDK_LinkingPort_GetBT(unsigned int port, __BT_INFO* info)
{
    return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_GetBT(Signed(port), info); });
}

int SDK_LinkingPort_SetWIFI(unsigned int port, __WIFI_INFO* info)
{
    return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_SetWIFI(Signed(port), info); });
}

int SDK_LinkingPort_GetWIFI(unsigned int port, __WIFI_INFO* info)
{
    return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_GetWIFI(Signed(port), info); });
}

// Write and Write_n, Read and Read_n are one routine each.
int SDK_LinkingPort_Write(unsigned int port, unsigned char* data, unsigned int length)
{
    return SdkGuard(kPortBadArgument, [=] {
        // The length is converted too, so one past INT_MAX arrives as -1. The cast changes the
        // pointer's type only, not the bytes.
        return Kernel_LinkingPort_Write(Signed(port), reinterpret_cast<const char*>(data), Signed(length));
    });
}

int SDK_LinkingPort_Write_n(unsigned int port, unsigned char* data, unsigned int length)
{
    // Needs no SdkGuard of its own, since the function it calls already has one.
    return SDK_LinkingPort_Write(port, data, length);
}

int SDK_LinkingPort_Read(unsigned int port, unsigned char* buffer, unsigned int length)
{
    return SdkGuard(kPortBadArgument, [=] {
        // The kernel gets the caller's own buffer, which must have room for length bytes.
        return Kernel_LinkingPort_Read(Signed(port), reinterpret_cast<char*>(buffer), Signed(length));
    });
}

int SDK_LinkingPort_Read_n(unsigned int port, unsigned char* buffer, unsigned int length)
{
    return SDK_LinkingPort_Read(port, buffer, length);
}

int SDK_LinkingPort_Flush(unsigned int port) { return SdkGuard(kPortBadArgument, [=] { return Kernel_LinkingPort_Flush(Signed(port)); }); }

}  // extern "C"
