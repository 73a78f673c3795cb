// The remote link and remote port family of the SDK.
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

// Gives programs the remote link and the remote port: interface settings, messages, barcodes and
// file transfer status. Signed converts unsigned numbers for the kernel with a plain cast. The
// settings calls fall back to kPortBadArgument, the two read calls and the file transfer status to
// -1, and the other calls that return a value to 0.
int Signed(unsigned int value) { return static_cast<int>(value); }

}  // namespace

extern "C" {

void SDK_RemoteLink(void) { SdkGuard([] { Kernel_RemoteLink(); }); }
void SDK_RemoteLink_RealTime(int on) { SdkGuard([=] { Kernel_RemoteLink_RealTime(on); }); }

int SDK_RemotePort_SelectIF(unsigned int interface)
{
    // Values up to INT_MAX pass unchanged. Larger ones wrap, 3000000000 commonly becoming
    // -1294967296, whereas the linking ports' Signed turns them all into -1.
    return SdkGuard(kPortBadArgument, [=] { return Kernel_RemotePort_SelectIF(Signed(interface)); });
}

int SDK_RemotePort_GetSelectIF(void) { return SdkGuard(kPortBadArgument, [] { return Kernel_RemotePort_GetSelectIF(); }); }

int SDK_RemotePort_SetCOM(unsigned int baudIndex)
{
    // The same cast applies here, so 4294967295 commonly reaches the kernel as -1.
    return SdkGuard(kPortBadArgument, [=] { return Kernel_RemotePort_SetCOM(Signed(baudIndex)); });
}

int SDK_RemotePort_GetCOM(void) { return SdkGuard(kPortBadArgument, [] { return Kernel_RemotePort_GetCOM(); }); }
// The record is passed on without conversion, so the program's __BT_INFO must match the runtime's
// field for field.
int SDK_RemotePort_SetBT(__BT_INFO* info) { return SdkGuard(kPortBadArgument, [=] { return Kernel_RemotePort_SetBT(info); }); }
int SDK_RemotePort_GetBT(__BT_INFO* info) { return SdkGuard(kPortBadArgument, [=] { return Kernel_RemotePort_GetBT(info); }); }
int SDK_RemotePort_SetWIFI(__WIFI_INFO* info) { return SdkGuard(kPortBadArgument, [=] { return Kernel_RemotePort_SetWIFI(info); }); }
int SDK_RemotePort_GetWIFI(__WIFI_INFO* info) { return SdkGuard(kPortBadArgument, [=] { return Kernel_RemotePort_GetWIFI(info); }); }

int SDK_RemotePort_SendMsg(char* text, char kind, char* label)
{
    // Takes no length, unlike SDK_RemotePort_SendMsg_1, which passes one beside the text.
    return SdkGuard(0, [=] { return Kernel_RemotePort_SendMsg(text, kind, label); });
}

int SDK_RemotePort_SendBarcode(char* data, int length, char* label)
{
    return SdkGuard(0, [=] { return Kernel_RemotePort_SendBarcode(data, length, label); });
}

int SDK_RemotePort_SendBarcode_Status(void) { return SdkGuard(0, [] { return Kernel_RemotePort_SendBarcode_Status(); }); }
void SDK_RemotePort_SendBarcode_Clr(void) { SdkGuard([] { Kernel_RemotePort_SendBarcode_Clr(); }); }

int SDK_RemotePort_ReadBarcode(char* station, char* time, char* data, int* length)
{
    // No sizes go with station, time and data, so the caller must provide enough room in each.
    return SdkGuard(-1, [=] { return Kernel_RemotePort_ReadBarcode(station, time, data, length); });
}

int SDK_RemotePort_ReadBarcode_Status(void) { return SdkGuard(0, [] { return Kernel_RemotePort_ReadBarcode_Status(); }); }
void SDK_RemotePort_ReadBarcode_Clr(void) { SdkGuard([] { Kernel_RemotePort_ReadBarcode_Clr(); }); }

int SDK_RemotePort_SendMsg_1(char* text, int length, char* label)
{
    return SdkGuard(0, [=] { return Kernel_RemotePort_SendMsg_1(text, length, label); });
}

int SDK_RemotePort_SendMsg_Status_1(void) { return SdkGuard(0, [] { return Kernel_RemotePort_SendMsg_Status_1(); }); }

int SDK_RemotePort_ReadMsg_1(int* listFlag, char* station, char* time, char* text, int* length)
{
    // Takes the pointers of SDK_RemotePort_ReadBarcode with listFlag in front, and has the same
    // fallback of -1.
    return SdkGuard(-1, [=] { return Kernel_RemotePort_ReadMsg_1(listFlag, station, time, text, length); });
}

// Falls back to -1, while the barcode and message status calls use 0, so one shared test does not
// fit them all.
int SDK_RemotePort_FileTran_Status(void) { return SdkGuard(-1, [] { return Kernel_RemotePort_FileTran_Status(); }); }
int SDK_RemotePort_FileTran_Success(int log) { return SdkGuard(0, [=] { return Kernel_RemotePort_FileTran_Success(log); }); }
void SDK_RemotePort_FileTran_StatusClr(void) { SdkGuard([] { Kernel_RemotePort_FileTran_StatusClr(); }); }

int SDK_RemotePort_FileTran_Info(int log, int index, char* folder, char* name, char* time)
{
    // log and index are both ints and are easily swapped unnoticed; log comes first, as in
    // SDK_RemotePort_FileTran_Success.
    return SdkGuard(0, [=] { return Kernel_RemotePort_FileTran_Info(log, index, folder, name, time); });
}

}  // extern "C"
