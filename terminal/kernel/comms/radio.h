// Bluetooth, WIFI and RF module drivers: their ticks and their background task steps.
#pragma once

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
// Whether the terminal has the Bluetooth and the WIFI module (both 1 at start).
int Bt_IsPresent();
void Bt_SetPresent(int present);
int Wifi_IsPresent();
void Wifi_SetPresent(int present);
// The status bar's radio icons: 0 off, 1 on, 2 linked (Bluetooth) or joined (WIFI).
int Bt_IconState();
int Wifi_IconState();
