// The settings record: its three copies, loading, saving, factory defaults, upgrade and accessors.
#pragma once

#include <mutex>

#include "platform/types/types.h"
#include "terminal/kernel/storage/bios_setting.h"

inline constexpr DWORD kBiosFlashOffset = 0x7de0000;

// Record management. Every accessor works on the current record: the live copy, or the edit
// copy while a program runs in settings edit mode.
void Bios_SelectCopy(int mode);
int Bios_IsEditMode();
// Copy bytes 0..8015 between the copies; the message store after them lives in the live copy only.
void Bios_CopyLiveToEdit();
// Commits a program's edit copy to the live copy and saves it to flash.
void Bios_CommitEditCopy();
void Bios_LoadFromFlash();
void Bios_SaveToFlash();
int Bios_CompareWithFlash();
void Bios_MarkForDefaults();
void Bios_Load(int force);
void Bios_SetFactoryDefaults();
void Bios_UpgradeDefaults();
void Bios_SetBasicDefaults();
void Bios_LoadAtBoot();
void Bios_LoadForApp();
int Bios_LoadInProgress();
// The live copy's magic word, read under the settings lock while another task may load it.
DWORD Bios_LiveMagic();

CCD_SETTING_A* Bios_CcdSettingA();
CCD_SETTING_B* Bios_CcdSettingB();
CCD_SETTING_A* Bios_CcdSettingAImage();
CCD_SETTING_B* Bios_CcdSettingBImage();
void Bios_BindImagerSetting();
// The message store, always in the live copy.
MSG_HISTORY* Bios_RemoteMsgHistory();
MSG_QUEUE* Bios_RemoteMsgQueue();
// Held while the queue above is read or changed: the link task keeps it while the application
// task may reload or save the whole live copy. Never held across a device call.
std::unique_lock<std::recursive_mutex> Bios_LockMsgQueue();
CURRENT_MESSAGE* Bios_RemoteHostMsg();

// The copies themselves, for the scan engine's settings file and tests.
BIOS_SETTING& Bios_LiveCopy();
BIOS_SETTING& Bios_EditCopy();
BIOS_SETTING& Bios_FlashImage();
BIOS_SETTING& Bios_CurrentRecord();

// Port records 0..4 (0 the remote port, 1..4 the linking ports); other indexes do nothing (0).
int Bios_GetPort(PORT_SETTING* buffer, int index);
int Bios_SetPort(const PORT_SETTING* buffer, int index);
void Bios_GetBtLocal(BT_LOCAL_SETTING* buffer);
int Bios_SetBtLocal(const BT_LOCAL_SETTING* buffer);
void Bios_GetWifiLocal(WIFI_LOCAL_SETTING* buffer);
int Bios_SetWifiLocal(const WIFI_LOCAL_SETTING* buffer);
DWORD Bios_GetFileTransInterface();
DWORD Bios_GetFileTransBaud();

// Single settings: a setter stores and returns 1, or returns 0 and changes nothing when the value
// is outside its range; a getter returns the stored word.
int Bios_SetLanguage(int value);  // any but 0
DWORD Bios_GetLanguage();
int Bios_SetLcdContrast(int value);  // 1..10
DWORD Bios_GetLcdContrast();
int Bios_SetBacklightLevel(int value);    // 0..3, LCD and keypad
int Bios_StoreBacklightLevel(int value);  // 0..3, LCD and keypad
DWORD Bios_GetLcdBacklightLevel();
DWORD Bios_GetKeypadBacklightLevel();
int Bios_SetBacklightTimer(int value);  // 0..65535, LCD and keypad
DWORD Bios_GetLcdBacklightTimer();
DWORD Bios_GetKeypadBacklightTimer();
int Bios_SetKeyClick(int value);  // 0..1
DWORD Bios_GetKeyClick();
int Bios_SetBuzzerVolume(int value);  // 0..3
DWORD Bios_GetBuzzerVolume();
int Bios_SetVibratorTimer(int value);  // 0..255, in 100 ms
DWORD Bios_GetVibratorTimer();
int Bios_SetPowerOnState(int value);  // 0..1
DWORD Bios_GetPowerOnState();
int Bios_SetAutoPowerOff(int value);  // 0, or 30..65535 seconds
DWORD Bios_GetAutoPowerOff();
int Bios_SetTimeFormat(int value);  // 0..1
DWORD Bios_GetTimeFormat();
int Bios_SetStatusBar(int value);  // 0..1
DWORD Bios_GetStatusBar();
int Bios_SetDcInAlwaysOn(int value);  // 0..1
int Bios_GetDcInAlwaysOn();
int Bios_SetRfRegion(int value);  // 1..2
DWORD Bios_GetRfRegion();

// Exactly 4 characters, else ignored; the getter writes 4 characters and a zero byte.
void Bios_SetEquipmentId(const char* text);
void Bios_GetEquipmentId(char* buffer);
// Exactly 5 characters: stored scrambled, result 5; else 0 and nothing stored.
int Bios_SetPassword(const char* text);
// The 5 characters and a zero byte.
void Bios_GetPassword(char* buffer);
// The stored form of the password. It keeps the password from being read off a flash dump at a
// glance; it is obfuscation, not protection.
void Bios_ScramblePassword(BYTE* bytes, int count);
void Bios_UnscramblePassword(BYTE* bytes, int count);
