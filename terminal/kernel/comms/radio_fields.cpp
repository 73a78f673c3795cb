// Field checks of the Bluetooth and WIFI parameters of the port records.
#include "terminal/kernel/comms/radio_fields.h"

#include <cctype>
#include <cstring>

#include "terminal/kernel/comms/bt_internal.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Length of a text field that may fill its whole width without a zero byte.
size_t FieldLength(const char* field, size_t width) { return strnlen(field, width); }

// Both limits are allowed. A field without a zero byte counts as its full width.
bool LengthIn(const char* field, size_t width, size_t low, size_t high)
{
    const size_t n = FieldLength(field, width);
    return n >= low && n <= high;
}

// Checks the shape only: 1 to 15 characters, the length of the longest dotted address, with
// exactly three dots. What stands between the dots is not looked at.
bool AddressText(const char* field, size_t width)
{
    const size_t n = FieldLength(field, width);
    if (n < 1 || n > 15) return false;
    int dots = 0;
    for (size_t i = 0; i < n; ++i) dots += field[i] == '.';
    return dots == 3;
}

}  // namespace

bool BtInfo_FieldsValid(const __BT_INFO& info)
{
    // Must come before the loop, which reads 12 characters. A longer text passes, with only its
    // first 12 tested as hex digits.
    if (FieldLength(info.linkAddress, sizeof info.linkAddress) < 12) return false;
    for (int i = 0; i < 12; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(info.linkAddress[i]))) return false;
    return LengthIn(info.deviceName, sizeof info.deviceName, 1, 16) && LengthIn(info.pinCode, sizeof info.pinCode, 4, 16) &&
           info.security <= 1 && info.encryption <= 1 && info.inquiryTimeout >= 1 && info.inquiryTimeout <= 48 &&
           info.maxResponses >= 1 && info.maxResponses <= 10;
}

// The given address is raised to upper case and the stored one is taken as it is, so lower case
// input matches an address stored in upper case.
bool BtInfo_OwnAddressMatches(const __BT_INFO& info)
{
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    const size_t n = FieldLength(info.ownAddress, sizeof info.ownAddress);
    // Both must be exactly 12 long, which also lets the loop index the two fields by one length.
    if (n != 12 || FieldLength(local.ownAddress, sizeof local.ownAddress) != 12) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(info.ownAddress[i])) != local.ownAddress[i]) return false;
    return true;
}

bool WifiInfo_FieldsValid(const __WIFI_INFO& info)
{
    return info.dhcp <= 1 && AddressText(info.ipAddress, sizeof info.ipAddress) && AddressText(info.subnetMask, sizeof info.subnetMask) &&
           AddressText(info.gateway, sizeof info.gateway) && AddressText(info.connectIp, sizeof info.connectIp) &&
           FieldLength(info.ssid, sizeof info.ssid) <= 32 && info.systemScale <= 2 && info.optionWord <= 1 &&
           info.securityMode <= 2 && info.networkType <= 1 && WifiInfo_KeyFits(info) && WifiInfo_ConnectPortValid(info);
}

// The key must leave room for its zero byte, unlike the fields that may fill their whole width.
bool WifiInfo_KeyFits(const __WIFI_INFO& info)
{
    return FieldLength(info.securityKey, sizeof info.securityKey) < sizeof info.securityKey;
}

bool WifiInfo_ConnectPortValid(const __WIFI_INFO& info)
{
    return info.connectPort >= kWifiConnectPortLow && info.connectPort <= kWifiConnectPortHigh;
}

// Copies the device name, inquiry timeout and response limit into the records of ports 0 to 4.
// Each record is read whole first, so its PIN, addresses and other settings stay its own.
void BtInfo_ShareModuleValues(const __BT_INFO& info)
{
    for (int index = 0; index <= 4; ++index) {
        PORT_SETTING port{};
        Bios_GetPort(&port, index);
        std::memcpy(port.bt.deviceName, info.deviceName, sizeof port.bt.deviceName);
        port.bt.inquiryTimeout = info.inquiryTimeout;
        port.bt.maxResponses = info.maxResponses;
        Bios_SetPort(&port, index);
    }
}

// Sets both the stored setting and the driver's value to -1, so that neither goes on naming a port
// whose values may have changed.
void BtLocal_ForgetAppliedPort()
{
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    local.appliedPort = static_cast<DWORD>(-1);
    Bios_SetBtLocal(&local);
    Bt_SetAppliedPort(-1);
}
