// Bluetooth, WIFI and RF module drivers: their ticks and their background task steps.
#pragma once

#include "terminal/kernel/storage/bios_setting.h"

void Bt_Tick();
void Bt_ConnectStep();
void Wifi_Tick();
void Wifi_ReconnectTick();
void Wifi_ReconnectCheck();
void Wifi_TaskStep();
void RFHost_Tick();

// Starting and stopping the Bluetooth module.
void Bt_Start();
void Bt_Stop();
// Bluetooth module calls of programs; results are BT_RESULT codes (1 done, 6 no module, 7 off).
int Bt_Open();
int Bt_Close();
int Bt_SetLocalSetting(const __BT_INFO* info);
// WIFI module calls; results are WIFI_RESULT codes (1 done, 4 no answer, 18 off, 22 no module).
int Wifi_Open();
int Wifi_Start();
int Wifi_Stop();
// Stores the record's values in WIFI_LOCAL_SETTING: 1, 5 for a key too long, 22 without a module.
int Wifi_SetLocalSet(const __WIFI_INFO* info);
// RF host module: 0 closed, 1 open, 2 starting.
int RFHost_Open();
void RFHost_Close();
// The module's version text into a 12-byte buffer: 1, or -1 while the module is closed.
int Kernel_RFHost_GetVersion(char* buffer);

// Whether the terminal has the Bluetooth and the WIFI module (both 1 at start).
int Bt_IsPresent();
void Bt_SetPresent(int present);
int Wifi_IsPresent();
void Wifi_SetPresent(int present);
// The status bar's radio icons: 0 off, 1 on, 2 linked (Bluetooth) or joined (WIFI).
int Bt_IconState();
int Wifi_IconState();
