// The radio module drivers: Bluetooth, WIFI and the RF host module.
#pragma once

#include "terminal/kernel/comms/bluetooth.h"
#include "terminal/kernel/comms/rf_host.h"
#include "terminal/kernel/comms/wifi.h"
