// The Bluetooth driver: module power, its settings kept in step with the port records, search,
// connection (directly or by the connect task) and bytes over the Bluetooth serial channel.
#pragma once

#include "terminal/kernel/storage/bios_setting.h"

// BT_RESULT
inline constexpr int kBtDone = 1;
inline constexpr int kBtBadParameter = 2;
inline constexpr int kBtNotRequested = 4;
inline constexpr int kBtRefused = 5;
inline constexpr int kBtNoModule = 6;
inline constexpr int kBtOff = 7;
inline constexpr int kBtAlreadyOn = 8;
inline constexpr int kBtLinkDown = 9;
inline constexpr int kBtLinkUp = 10;
inline constexpr int kBtPending = 11;
inline constexpr int kBtLinkState2 = 12;

// Power states.
inline constexpr int kBtPowerOff = 0;
inline constexpr int kBtPoweringUp = 1;
inline constexpr int kBtPowerOn = 2;

struct BT_INQUIRY_ENTRY {
    char address[16];
    char name[20];
};

struct BT_INQUIRY_LIST {
    BT_INQUIRY_ENTRY entries[10];
    DWORD count;
};
static_assert(sizeof(BT_INQUIRY_LIST) == 364);

// Whether the terminal has the module (1 at start). Calls answer 6 while it is 0.
int Bt_IsPresent();
void Bt_SetPresent(int present);

int Bt_Start();
// Clears the connect flags and creates the connect task, which powers the module up.
int Bt_StartBackground();
int Bt_Stop();
int Bt_Open();
int Bt_Close();
int Bt_Read(BYTE* buffer, int n, int* count);
int Bt_Write(const BYTE* data, int n, int* count);
int Bt_Flush();
int Bt_GetLocalSetting(__BT_INFO* info);
int Bt_SetLocalSetting(const __BT_INFO* info);
// Devices in reach into the list, with their names when `names` is 1.
int Bt_Inquiry(BT_INQUIRY_LIST* list, int names);
// Pushes port record 0..4 to the module.
int Bt_ApplyPortSetting(int port);
int Bt_GetAppliedPort(int* port);
// One wait for a pending connection: 10 connected, 11 or 12 still connecting, 5 given up.
int Bt_WaitConnect();
// Asks the connect task for a connection: 1, or 10 when the link is up already.
int Bt_RequestConnect();
// 10 connected, 9 failed, 11 busy or requested, 4 nothing asked.
int Bt_ConnectState();
// 1 while the module's link is up (the board query).
int Bt_LinkIsUp();
int Bt_GetPowerState();
void Bt_SetPowerState(int state);
// The status bar's icon: 0 off, 1 on with the link down, 2 the link up.
int Bt_IconState();
void Bt_PowerOffSave();
void Bt_PowerOnRestore();
// Every 10 ms from the device poll task: the power-up's end and the radio LED.
void Bt_Tick();
// One step of the connect task.
void Bt_ConnectStep();
