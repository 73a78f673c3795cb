// The WIFI driver's settings calls: the module's own record read and written, and a port record
// taken into it.
#include <cstring>

#include "terminal/kernel/comms/radio_fields.h"
#include "terminal/kernel/comms/radio_internal.h"
#include "terminal/kernel/comms/wifi.h"
#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Carries WIFI settings between the caller's __WIFI_INFO, the stored WIFI_LOCAL_SETTING and a
// port's record. Wifi_SetLocalSet and Wifi_ApplyPortSettings load the stored record, change it in
// memory and write it back whole, so fields they do not touch keep their values. Presence of the
// module and the input are checked before the first write. Wifi_ApplyPortSettings writes the port
// number and the joining details itself, then hands the port's record to Wifi_SetLocalSet for the
// remaining fields.
template <size_t N>
bool Differs(const char (&a)[N], const char (&b)[N])
{
    return std::strncmp(a, b, N) != 0;
}

template <size_t N>
void Copy(char (&to)[N], const char (&from)[N])
{
    std::memcpy(to, from, N);
}

// strnlen gives N when no zero byte is found, so a 16-byte field passes with at most 15
// characters.
template <size_t N>
bool LeavesTerminator(const char (&field)[N])
{
    return strnlen(field, N) < N;
}

void SetSecurityBits(WIFI_LOCAL_SETTING& local, DWORD mode)
{
    // Both bits go first, so a mode other than 1 or 2 leaves neither set and reads back as 0.
    local.flags &= ~(kWifiFlagSecurity1 | kWifiFlagSecurity2);
    if (mode == 1) local.flags |= kWifiFlagSecurity1;
    else if (mode == 2) local.flags |= kWifiFlagSecurity2;
}

// Every text the call stores keeps its terminator and the connect port is one the settings keep:
// the module is handed these texts, and a refused record must change nothing.
bool Storable(const __WIFI_INFO& info)
{
    if (!WifiInfo_KeyFits(info) || !WifiInfo_ConnectPortValid(info) || !LeavesTerminator(info.connectIp)) return false;
    // The three addresses are checked only without DHCP, because Wifi_SetLocalSet stores them only
    // then.
    if (info.dhcp == 0 &&
        (!LeavesTerminator(info.ipAddress) || !LeavesTerminator(info.subnetMask) || !LeavesTerminator(info.gateway)))
        return false;
    return true;
}

}  // namespace

int Wifi_GetLocalSet(__WIFI_INFO* info)
{
    if (!Wifi_IsPresent()) return kWifiNoModule;
    if (!info) return kWifiRefused;
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    *info = {};
    info->dhcp = local.dhcp;
    Copy(info->ipAddress, local.ipAddress);
    Copy(info->subnetMask, local.subnetMask);
    Copy(info->gateway, local.gateway);
    Copy(info->ssid, local.ssid);
    info->systemScale = local.systemScale;
    info->optionWord = (local.flags & kWifiFlagOption) ? 1 : 0;
    info->networkType = (local.flags & kWifiFlagAdHoc) ? 1 : 0;
    // The second bit is tested first and wins should both be set.
    info->securityMode = (local.flags & kWifiFlagSecurity2) ? 2 : (local.flags & kWifiFlagSecurity1) ? 1 : 0;
    Copy(info->securityKey, local.key64);
    Copy(info->connectIp, local.connectIp);
    info->connectPort = local.connectPort;
    Copy(info->macText, local.macText);
    std::memcpy(info->mac, local.mac, sizeof info->mac);
    return kWifiDone;
}

int Wifi_SetLocalSet(const __WIFI_INFO* info)
{
    if (!Wifi_IsPresent()) return kWifiNoModule;
    if (!info || !Storable(*info)) return kWifiRefused;
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    AutoOffHold hold;
    SetSecurityBits(local, info->securityMode);
    if (Differs(info->securityKey, local.key64)) Copy(local.key64, info->securityKey);
    if (Differs(info->ssid, local.ssid)) Copy(local.ssid, info->ssid);
    local.dhcp = info->dhcp;
    local.systemScale = info->systemScale;
    // With DHCP on, the fixed addresses already stored are kept for a later switch back.
    if (info->dhcp == 0) {
        if (Differs(info->ipAddress, local.ipAddress)) Copy(local.ipAddress, info->ipAddress);
        if (Differs(info->subnetMask, local.subnetMask)) Copy(local.subnetMask, info->subnetMask);
        if (Differs(info->gateway, local.gateway)) Copy(local.gateway, info->gateway);
    }
    // The option bit changes only for network type 0 with an option word of 0 or 1; an ad hoc
    // record leaves it as stored.
    if (info->networkType == 1) {
        local.flags |= kWifiFlagAdHoc;
    } else if (info->networkType == 0) {
        local.flags &= ~kWifiFlagAdHoc;
        if (info->optionWord == 1) local.flags |= kWifiFlagOption;
        else if (info->optionWord == 0) local.flags &= ~kWifiFlagOption;
    }
    local.connectPort = info->connectPort;
    if (Differs(info->connectIp, local.connectIp)) Copy(local.connectIp, info->connectIp);
    Bios_SetWifiLocal(&local);
    return kWifiDone;
}

int Wifi_ApplyPortSettings(int port)
{
    if (!Wifi_IsPresent()) return kWifiNoModule;
    // Only the five port records: what follows them is the modules' own settings.
    if (port < 0 || port > 4) return kWifiRefused;
    if (Wifi_IsConnected()) return kWifiConnected;
    PORT_SETTING record{};
    Bios_GetPort(&record, port);
    // The remote port's network is always an infrastructure one.
    if (port == 0) record.wifi.networkType = 0;
    // Checked before the first of the two writes below, so a refused record leaves the stored
    // settings and the applied port as they were.
    if (!Storable(record.wifi)) return kWifiRefused;
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    // Wifi_Start reads this number to load the same port's record again.
    local.appliedPort = static_cast<DWORD>(port);
    Copy(local.connectIp, record.wifi.connectIp);
    std::memset(local.ssid, 0, sizeof local.ssid);
    std::memcpy(local.ssid, record.wifi.ssid, 32);
    Copy(local.key64, record.wifi.securityKey);
    SetSecurityBits(local, record.wifi.securityMode);
    if (record.wifi.networkType == 1) local.flags |= kWifiFlagAdHoc;
    else local.flags &= ~kWifiFlagAdHoc;
    Bios_SetWifiLocal(&local);
    // Adds what the first write left out: DHCP, addresses, system scale, option and connect port.
    // It reloads the stored record, so it must follow that write to keep appliedPort.
    Wifi_SetLocalSet(&record.wifi);
    return kWifiDone;
}
