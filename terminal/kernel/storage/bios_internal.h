// What the settings record's files share among themselves; not for other modules.
#pragma once

#include <cstring>
#include <mutex>

#include "terminal/kernel/storage/settings.h"

// Guards the live, edit and flash copies: a load or save on one task replaces them while the
// device poll and housekeeping tasks read single settings. Held only around copies and field
// accesses, never across flash I/O or a device call, where a task may park.
std::unique_lock<std::mutex> Bios_LockSettings();

void Bios_SetLoadInProgress(int on);
// Bluetooth and WIFI present flags from the identity's radio option.
void Bios_ApplyRadioFlags();
// The "BIOS Initial" or "Modify BIOS Settings" notice in text block 19, and hiding it.
enum class BiosNotice { kFactory, kUpgrade };
void Bios_ShowNotice(BiosNotice notice);
void Bios_HideNotice();
// The CCD record pointers of the scan engine for the current record and the flash image.
void Bios_PointCcdRecords();

// The device words of bytes 3692..3763 at their factory values.
inline constexpr DWORD kFactoryContrast = 5;
inline constexpr DWORD kFactoryBacklightLevel = 0;
inline constexpr DWORD kFactoryBacklightTime = 20;
inline constexpr DWORD kFactoryKeyClick = 1;
inline constexpr DWORD kFactoryBuzzerVolume = 2;
inline constexpr DWORD kFactoryVibratorTime = 1;
inline constexpr DWORD kFactoryPowerOnState = 0;
inline constexpr DWORD kFactoryAutoPowerOff = 180;
inline constexpr DWORD kFactoryTimeFormat = 0;
inline constexpr DWORD kFactoryStatusBar = 1;
inline constexpr DWORD kFactoryDcInAlwaysOn = 0;
inline constexpr DWORD kFactoryRfRegion = 2;
inline constexpr DWORD kFactoryWifiPort = 2000;
inline constexpr const char kFactoryAddress[] = "0.0.0.0";
inline constexpr const char kFactorySsid[] = "------";
inline constexpr const char kFactoryPeer[] = "000000000000";
inline constexpr const char kFactoryBtName[] = "QV-40";
inline constexpr const char kBtModuleClass[] = "080110";

// Clears a fixed text field and copies the text into it (cut to leave the terminator).
template <size_t N>
void SetText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, strnlen(text, N - 1));
}

// The length of a text in a fixed field, N when it fills the field without a terminator.
template <size_t N>
size_t TextLength(const char (&field)[N])
{
    return strnlen(field, N);
}

// Radio parts of the factory defaults and of the upgrade.
void Bios_ResetWifiModule();
void Bios_WriteWifiFactory(__WIFI_INFO& wifi);
void Bios_WriteWifiLocalFactory(WIFI_LOCAL_SETTING& local);
void Bios_WriteBtFactory(__BT_INFO& bt);
void Bios_WriteBtLocalFactory(BT_LOCAL_SETTING& local);
// The device name: the serial number text when it has 1..15 characters, else "QV-40".
const char* Bios_FactoryBtName();
void Bios_ConfigureBtModule();
// The factory supervisor password, scrambled, into the record.
void Bios_StoreFactoryPassword(BIOS_SETTING& record);
// The equipment ID that the serial number gives.
void Bios_EquipmentIdFromSerial(const char* serial, char (&id)[5]);
