// Turning the terminal on again in the same process, once its last run has stopped.
#include "devicewindow/device/power_on_again.h"

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/task_emulation.h"

namespace mimbrel {

void PowerOnAgain(ScanKeyMask held)
{
    Device& device = TheDevice();
    device.Reset();
    // The window shows what it is told: the LEDs go off as the terminal does.
    for (int which = 1; which <= 3; ++which) device.SetLed(which, 0);
    TheTasks().InitTaskTable();
    device.PressPower(held);
}

}  // namespace mimbrel
