// The WIFI module's scan for the access points in reach, for the settings screens' pick list.
#include "terminal/kernel/comms/wifi.h"
#include "terminal/kernel/comms/wifi_internal.h"
#include "terminal/kernel/device/radio_module.h"

int Wifi_ScanAccessPoints(WIFI_AP_LIST* list)
{
    if (!Wifi_IsPresent()) return kWifiNoModule;
    if (Wifi_GetPowerState() == 0) return kWifiOff;
    if (!list) return kWifiRefused;
    Wifi_AwaitStart();
    if (Radio_Wifi()->ScanAccessPoints(*list) != kWifiDone) {
        *list = {};
        return kWifiNoAnswer;
    }
    if (list->count > 15) list->count = 15;
    return kWifiDone;
}
