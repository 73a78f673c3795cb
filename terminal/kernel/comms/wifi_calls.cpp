// The WIFI calls of programs: the module settings store, and the simulator's answers of the module
// itself (it never sends its ready byte, so it never powers up).
#include <cstring>

#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr int kWifiDone = 1;
constexpr int kWifiNoAnswer = 4;
constexpr int kWifiBadValue = 5;
constexpr int kWifiOff = 18;
constexpr int kWifiNoModule = 22;

template <size_t N, size_t M>
void StoreText(char (&field)[N], const char (&text)[M])
{
    static_assert(N == M);
    std::memcpy(field, text, N);
}

}  // namespace

// The driver fills the module start, stop and join later.
int Wifi_Start() { return Wifi_IsPresent() ? kWifiNoAnswer : kWifiNoModule; }
int Wifi_Stop() { return Wifi_IsPresent() ? kWifiOff : kWifiNoModule; }
int Wifi_Open() { return Wifi_IsPresent() ? kWifiOff : kWifiNoModule; }

int Wifi_SetLocalSet(const __WIFI_INFO* info)
{
    if (!Wifi_IsPresent()) return kWifiNoModule;
    if (!info) return kWifiBadValue;
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    local.flags &= ~(kWifiFlagSecurity1 | kWifiFlagSecurity2);
    if (info->securityMode == 1) local.flags |= kWifiFlagSecurity1;
    else if (info->securityMode == 2) local.flags |= kWifiFlagSecurity2;
    // The key field holds at most 63 characters and its zero byte.
    if (strnlen(info->securityKey, sizeof info->securityKey) > sizeof info->securityKey - 1) return kWifiBadValue;
    StoreText(local.key64, info->securityKey);
    StoreText(local.ssid, info->ssid);
    local.dhcp = info->dhcp;
    local.systemScale = info->systemScale;
    if (info->dhcp == 0) {
        StoreText(local.ipAddress, info->ipAddress);
        StoreText(local.subnetMask, info->subnetMask);
        StoreText(local.gateway, info->gateway);
    }
    if (info->networkType == 1) {
        local.flags |= kWifiFlagAdHoc;
    } else {
        local.flags &= ~kWifiFlagAdHoc;
        if (info->optionWord == 1) local.flags |= kWifiFlagOption;
        else if (info->optionWord == 0) local.flags &= ~kWifiFlagOption;
    }
    local.connectPort = info->connectPort;
    StoreText(local.connectIp, info->connectIp);
    Bios_SetWifiLocal(&local);
    return kWifiDone;
}
