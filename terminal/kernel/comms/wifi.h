// The WIFI driver: module power, its settings kept in step with the port records, joining the
// network, the TCP connection, and bytes sent and received directly or through the WIFI task.
#pragma once

#include "terminal/kernel/storage/bios_setting.h"

// WIFI_RESULT
inline constexpr int kWifiDone = 1;
inline constexpr int kWifiNoAnswer = 4;  // also: scan failed, task idle
inline constexpr int kWifiRefused = 5;
inline constexpr int kWifiNotFound = 6;
inline constexpr int kWifiAddressRefused = 11;
inline constexpr int kWifiJoinRefused = 13;
inline constexpr int kWifiTcpRefused = 17;
inline constexpr int kWifiOff = 18;
inline constexpr int kWifiAlreadyOn = 19;
inline constexpr int kWifiConnected = 20;
inline constexpr int kWifiNoModule = 22;
inline constexpr int kWifiNoConnection = 23;
inline constexpr int kWifiSettingUp = 24;

inline constexpr int kWifiPieceMax = 1420;
inline constexpr int kWifiReceiveBufferSize = 5000;

// Whether the terminal has the module (1 at start). Calls answer 22 while it is 0.
int Wifi_IsPresent();
void Wifi_SetPresent(int present);

int Wifi_Start();
// Clears the task flags and creates the WIFI task, which starts the module and joins.
int Wifi_StartBackground();
int Wifi_Stop();
int Wifi_Open();
int Wifi_Close();
int Wifi_RequestConnect();
// 24 setting up, 20 connected, 23 failed, 4 idle.
int Wifi_GetState();
int Wifi_GetLocalSet(__WIFI_INFO* info);
// Stores the record in WIFI_LOCAL_SETTING: 1; 5 for a key of 64 characters, an address text that
// fills its field or a connect port outside 1..65535 (nothing is stored then); 22 no module.
int Wifi_SetLocalSet(const __WIFI_INFO* info);
// The access points in reach, with the module on: 1; 22 no module, 18 module off, 4 the scan failed.
struct WIFI_AP_LIST;
int Wifi_ScanAccessPoints(WIFI_AP_LIST* list);
// Takes port record 0..4 into WIFI_LOCAL_SETTING.
int Wifi_ApplyPortSettings(int port);
// The direct transfers of the TCP test screens.
int Wifi_Send(const BYTE* data, int n, int* sent);
int Wifi_Receive(BYTE* buffer, int max, int* count);
// The remote port's transfers, through the WIFI task.
int Wifi_SendViaTask(const BYTE* data, int n, int* sent);
int Wifi_ReceiveViaTask(BYTE* buffer, int max, int* count);
int Wifi_FlushReceive();
int Wifi_GetPowerState();
void Wifi_SetPowerState(int state);
// 1 while the TCP connection is open.
int Wifi_IsConnected();
// The status bar's icon: 0 off, 1 on, 2 joined.
int Wifi_IconState();
void Wifi_PowerOffSave();
void Wifi_PowerOnRestore();
// Every 10 ms from the device poll task.
void Wifi_Tick();
void Wifi_ReconnectTick();
void Wifi_ReconnectCheck();
// One step of the WIFI task.
void Wifi_TaskStep();
