// The imager driver as the scan engine calls it: the engine's life cycle, configuration,
// revision and the decode flag its scanner task raises.
#pragma once

#include "terminal/kernel/storage/bios_setting.h"

void Imager_Init();
// Powers the engine down (at start-up, halt and suspend).
void Imager_PowerDown();
void Imager_Halt();
void Imager_Suspend();
void Imager_Resume();
void Imager_ConfigStart();
void Imager_ConfigEnd();
void Imager_ScanEnable();
void Imager_ScanDisable();
void Imager_ScanKey(int pressed);
int Imager_GetVersion(char* out);
int Imager_GetParam(int group, int param, char* value);
int Imager_SetParam(int group, int param, const char* value);
// 1 and cleared when the scanner task stored a decode, else 0.
int Imager_TakeDecodeFlag();
// The edit copy's record in edit mode, else the live copy's; nullptr before start-up binds them.
IMAGER_SETTING* Imager_CurrentRecord();

// The engine's power and serial set-up, and the reset sequence (test = 1: read-rate test defaults).
void Imager_SetBaud(DWORD baud);
void Imager_PowerOn();
void Imager_PowerUp();
void Imager_Reset(int test);
int Imager_ResetDefaults();
void ImagerReadDecodeData();
// Record pointers unbound, the simulated engine back on the channel and powered down.
void ImagerDriver_ResetGlobals();
