// What the Bluetooth driver's files share: its power wait and the port applied to the module.
#pragma once

#include <string>

#include "terminal/kernel/storage/bios_setting.h"

// Waits while the module powers up: in steps of `stepMs` ms, or busy waits of `busyUnits` when
// that is not 0.
void Bt_AwaitPowerUp(int stepMs, int busyUnits = 0);
// The port record whose settings the module carries; -1 when none.
int Bt_AppliedPort();
void Bt_SetAppliedPort(int port);
// The first 12 characters of a peer address field.
std::string Bt_PeerText(const char (&field)[16]);
