// The remote port's byte path under the PC link: open, close, read, write and flush on the
// interface chosen in port record 0. Results are port results (port_result.h).
#pragma once

#include "terminal/kernel/storage/bios_setting.h"

inline constexpr int kPortLinkFailed = -5;
inline constexpr int kPortWifiSettingUp = -8;

int RemotePort_Open();
int RemotePort_Close();
// The bytes moved (0 for n = 0 or interface none), or a port result below -1.
int RemotePort_Write(const BYTE* data, int n);
int RemotePort_Read(BYTE* buffer, int n);
int RemotePort_Flush();
int RemotePort_GetSetting(PORT_SETTING* buffer);
