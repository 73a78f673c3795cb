// Linking ports 1..4: opening and closing them on the interface of their settings record, their
// settings, and the table of which interface each port (the remote port as port 0) has open.
#pragma once

#include "terminal/kernel/storage/bios_setting.h"

// Every call answers a port result (port_result.h); a port outside 1..4 gives -4.
int Kernel_LinkingPort_Open(int port);
int Kernel_LinkingPort_Close(int port);
int Kernel_LinkingPort_Write(int port, const char* data, int length);
int Kernel_LinkingPort_Read(int port, char* buffer, int length);
int Kernel_LinkingPort_Flush(int port);
int Kernel_LinkingPort_SetSelectIF(int port, int interface);
int Kernel_LinkingPort_GetSelectIF(int port);
int Kernel_LinkingPort_SetCOM(int port, int baudIndex);
int Kernel_LinkingPort_GetCOM(int port);
int Kernel_LinkingPort_SetBT(int port, const __BT_INFO* info);
int Kernel_LinkingPort_GetBT(int port, __BT_INFO* info);
int Kernel_LinkingPort_SetWIFI(int port, const __WIFI_INFO* info);
int Kernel_LinkingPort_GetWIFI(int port, __WIFI_INFO* info);

// Whole records: set through the four setters in turn (the first refusal is the result), or read.
int LinkingPort_SetSetting(int port, const PORT_SETTING* setting);
int LinkingPort_GetSetting(int port, PORT_SETTING* setting);
// The first port 0..4 with the interface open, -1 when none.
int LinkingPort_PortOfInterface(int interface);

// The interface open on port 0..4, -1 when it is closed.
int PortOpenTable_Get(int port);
void PortOpenTable_Set(int port, int interface);
// 1 when the interface is open on any port.
int PortOpenTable_InterfaceOpen(int interface);
