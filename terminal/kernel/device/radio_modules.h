// Stand-ins for the Bluetooth and WIFI modules: checks, fixed answers and the marks a driver expects.
#pragma once

// Results: 1 done, 2 refused; other small codes as each routine says.
int BtModule_CheckMode(int value);
int BtModule_CheckSecurity(int value);
int BtModule_CheckName(const char* text);
int BtModule_CheckPin(const char* text);
int BtModule_CheckClass(const char* text);
// Writes the module address "0A0B0C0D0E0F" and its terminator (13 bytes).
int BtModule_GetAddress(char* record);
// 4: no connection.
int BtModule_Connect(const char* address, void* record);
int BtModule_Open();
int BtModule_Close();
bool BtModule_IsOpen();

int WifiModule_WaitReady();
int WifiModule_EnterCommandMode(int mode);
int WifiModule_Check();
int WifiModuleScan(int mode, void* list, int* count);
int WifiModule_SetSecurity(int a, int b, int c);
int WifiModuleJoin(void* network, int unused, int security);
int WifiModule_OpenConnection(const char* host, int port, int timeout, int* handle);
int WifiModule_CloseConnection(int handle);
bool WifiModule_IsJoined();
bool WifiModule_HasConnection();
