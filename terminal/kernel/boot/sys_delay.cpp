// Kernel_SysDelay: hours, minutes, seconds and milliseconds for Task_DelayHMSM.
#include "terminal/kernel/boot/sys_delay.h"

#include <algorithm>

#include "terminal/kernel/boot/task_services.h"

// Splits milliseconds into the parts Task_DelayHMSM takes: 3725004 ms becomes 1 hour, 2 minutes, 5
// seconds and 4 ms. Hours are capped at 255 to fit their byte.
void Kernel_SysDelay(unsigned int ms)
{
    const unsigned int hours = ms / 3600000;
    const unsigned int minutes = ms / 60000 % 60;
    const unsigned int seconds = ms / 1000 % 60;
    unsigned int rest = ms % 1000;
    if (ms < 1000 && rest < 4) rest = 3;
    Task_DelayHMSM(static_cast<BYTE>(std::min(hours, 255u)), static_cast<BYTE>(minutes),
                   static_cast<BYTE>(seconds), rest);
}
