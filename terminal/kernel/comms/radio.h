// Bluetooth, WIFI and RF module drivers: their ticks and their background task steps.
#pragma once

void Bt_Tick();
void Bt_ConnectStep();
void Wifi_Tick();
void Wifi_ReconnectTick();
void Wifi_ReconnectCheck();
void Wifi_TaskStep();
void RFHost_Tick();
