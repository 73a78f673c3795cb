// Placeholder until the radio drivers land.
#include "terminal/kernel/comms/radio.h"

void Bt_Tick() {}
void Bt_ConnectStep() {}
void Wifi_Tick() {}
void Wifi_ReconnectTick() {}
void Wifi_ReconnectCheck() {}
void Wifi_TaskStep() {}
void RFHost_Tick() {}
int Bt_IconState() { return 0; }
int Wifi_IconState() { return 0; }
