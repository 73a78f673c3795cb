// Whether the terminal carries the Bluetooth and the WIFI module (both 1 at start; the factory
// defaults set them from the radio option).
#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/comms/radio.h"

namespace {

std::atomic<int> btPresent{1};
std::atomic<int> wifiPresent{1};

}  // namespace

int Bt_IsPresent() { return btPresent; }
void Bt_SetPresent(int present) { btPresent = present; }
int Wifi_IsPresent() { return wifiPresent; }
void Wifi_SetPresent(int present) { wifiPresent = present; }

void RadioPresence_ResetGlobals()
{
    btPresent = 1;
    wifiPresent = 1;
}
