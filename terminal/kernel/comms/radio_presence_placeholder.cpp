// Placeholder until the radio drivers land: the module start and stop, and the presence flags.
#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/comms/radio.h"

namespace {

std::atomic<int> btPresent{1};
std::atomic<int> wifiPresent{1};

void ResetPresence()
{
    btPresent = 1;
    wifiPresent = 1;
}


}  // namespace

void Bt_Start() {}
void Bt_Stop() {}
int Bt_IsPresent() { return btPresent; }
void Bt_SetPresent(int present) { btPresent = present; }
int Wifi_IsPresent() { return wifiPresent; }
void Wifi_SetPresent(int present) { wifiPresent = present; }

void RadioPresencePlaceholder_ResetGlobals()
{
    ResetPresence();
}
