// The field checks a port's Bluetooth and WIFI parameters must pass before they are stored.
#pragma once

#include "terminal/kernel/storage/bios_setting.h"

// Peer address, device name, PIN, flags, inquiry time-out and maximum responses in range.
bool BtInfo_FieldsValid(const __BT_INFO& info);
// The own-address field, upper-cased, is the module's own address kept in BT_LOCAL_SETTING.
bool BtInfo_OwnAddressMatches(const __BT_INFO& info);
// DHCP flag, the four address texts, SSID, system scale, option word, security mode, network type,
// the key and the connect port.
bool WifiInfo_FieldsValid(const __WIFI_INFO& info);
// The key leaves room for its terminator (at most 63 characters).
bool WifiInfo_KeyFits(const __WIFI_INFO& info);
// The connect port lies in the range the settings upgrade keeps.
inline constexpr DWORD kWifiConnectPortLow = 2;
inline constexpr DWORD kWifiConnectPortHigh = 65534;
bool WifiInfo_ConnectPortValid(const __WIFI_INFO& info);
// Copies the module-wide Bluetooth values (device name, inquiry time-out, maximum responses) of
// `info` into all five port records: the module has one name for every port.
void BtInfo_ShareModuleValues(const __BT_INFO& info);
// After a port's Bluetooth settings change no port counts as applied to the module (-1), so the
// next use pushes the new settings to it.
void BtLocal_ForgetAppliedPort();
