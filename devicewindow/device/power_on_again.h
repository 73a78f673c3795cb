// Turning the terminal on again in the same process, once its last run has stopped.
#pragma once

#include "devicewindow/device/key_table.h"

namespace mimbrel {

// Only after every task of the last run has ended: the device and the task table as a newly
// opened window has them (screen blank, LEDs off, Power armed), then Power pressed with the keys
// of held down. The runtime's start-up clears what its last run left.
void PowerOnAgain(ScanKeyMask held = kNoKey);

}  // namespace mimbrel
