// Wirlane, the link library: the operations through which the designer talks to a terminal's
// PC link over a serial port. C interface; no exception leaves it. Results: 0 success, else a
// code of the list below.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Port kinds of LinkOpen.
enum { WIRLANE_PORT_SERIAL = 1, WIRLANE_PORT_USB = 2, WIRLANE_PORT_OTHER = 4 };

// Result codes. A refusal of the terminal comes back as 2600 plus the terminal's result byte.
enum {
    WIRLANE_OK = 0,
    WIRLANE_TIMEOUT = 2509,
    WIRLANE_TERMINAL_BASE = 2600,
    WIRLANE_PROTOCOL_ERROR = 2680,  // the terminal's frames break the exchange's rules
    WIRLANE_INFO_FAIL = 2681,
    WIRLANE_FUNCTION_FAIL = 2801,
    WIRLANE_INVALID_HANDLE = 2802,
    WIRLANE_INVALID_FILE = 2803,
    WIRLANE_OPEN_FILE_FAIL = 2804,
    WIRLANE_OPEN_PORT_FAIL = 2805,
    WIRLANE_NO_MEMORY = 2806,
    WIRLANE_INVALID_PARAMETER = 2807,
};

int LinkInit(int mode);
int UsbDeviceCount(void);
int UsbDeviceNameLength(void);
int UsbDeviceName(int index, char* name, int* length);
// kind, number (COMn for serial ports), reserved, baud index 1..6 (4800..115200), reserved
// words; a handle, 0 on failure (LinkLastError then tells why).
intptr_t LinkOpen(int kind, int number, int reserved1, int baudIndex, int reserved2, int reserved3, int reserved4,
                  int retries, int reserved5);
int LinkLastError(void);
int AttachNotifyWindow(intptr_t link, void* window);
// Eight buffers of 20 bytes: model, kernel version, serial number, scanner version, equipment ID,
// PCBA version, hardware version, reserved; each NUL-terminated.
int GetDeviceInfo(intptr_t link, char* model, char* kernel, char* serial, char* scanner, char* equipment, char* pcba,
                  char* hardware, char* reserved);
int MakeFolder(intptr_t link, const char* terminalFolder);
// overwrite 1 replaces a file of that path on the terminal.
int PutFile(intptr_t link, const char* pcPath, const char* terminalPath, int overwrite, int reserved);
int SendFile(intptr_t link, const char* pcPath, const char* terminalPath, int overwrite, int fileCount, int fileNumber,
             int reserved);
int ReceiveFile(intptr_t link, const char* terminalPath, const char* pcPath, int reserved);
int DetachNotifyWindow(intptr_t link);
int LinkClose(intptr_t link);

#ifdef __cplusplus
}
#endif
