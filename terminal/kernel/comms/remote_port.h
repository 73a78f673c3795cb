// The remote port around the PC link: its settings in port record 0, the file-transfer state and
// the host items (messages and barcodes to and from the host) that terminal programs use.
#pragma once

#include "terminal/kernel/storage/bios_setting.h"

// Settings: -1 done, -4 refused (port_result.h).
int Kernel_RemotePort_SelectIF(int interface);
int Kernel_RemotePort_GetSelectIF();
int Kernel_RemotePort_SetCOM(int baudIndex);
int Kernel_RemotePort_GetCOM();
int Kernel_RemotePort_SetBT(const __BT_INFO* info);
int Kernel_RemotePort_GetBT(__BT_INFO* info);
// Stores the record with network type 0 (infrastructure) after the field checks of the linking
// ports; the caller's record is not changed.
int Kernel_RemotePort_SetWIFI(__WIFI_INFO* info);
int Kernel_RemotePort_GetWIFI(__WIFI_INFO* info);

// -1 while the background link is off; else 1 while a file copy runs, 0 otherwise.
int Kernel_RemotePort_FileTran_Status();
int Kernel_RemotePort_FileTran_Success(int log);
int Kernel_RemotePort_FileTran_StatusClr();
int Kernel_RemotePort_FileTran_Info(int log, int index, char* folder, char* name, char* time);

// Host items. The senders answer 0 while the link does not run. SendMsg waits for the host's
// answer: 1 acknowledged. SendBarcode and SendMsg_1 queue: 1, -2 when 20 wait, -1 bad arguments.
int Kernel_RemotePort_SendMsg(const char* text, int kind, const char* label);
int Kernel_RemotePort_SendBarcode(const char* data, int length, const char* label);
int Kernel_RemotePort_SendBarcode_Status();
void Kernel_RemotePort_SendBarcode_Clr();
// The oldest barcode from the host: station (4 characters), time (14), data (at most 2048 bytes,
// no zero byte added) and its length. 1; 0 when none waits; -1 for a null argument.
int Kernel_RemotePort_ReadBarcode(char* station, char* time, char* data, int* length);
int Kernel_RemotePort_ReadBarcode_Status();
void Kernel_RemotePort_ReadBarcode_Clr();
int Kernel_RemotePort_SendMsg_1(const char* text, int length, const char* label);
int Kernel_RemotePort_SendMsg_Status_1();
// The newest host message: list flag (1 normal, 0 priority), station (4 characters), time (14),
// text (a 104-byte buffer) and length; the message is then emptied. 1; 0 when there is none; -1
// for a null argument.
int Kernel_RemotePort_ReadMsg_1(int* listFlag, char* station, char* time, char* text, int* length);

