// The kernel's task delay in milliseconds, split for the device's delay.
#pragma once

// Below 1000 ms a remainder under 4 ms waits 3 ms, so a delay always yields.
void Kernel_SysDelay(unsigned int ms);
