// Placeholder until the keypad lands: the key task only waits.
#include "terminal/kernel/display/keypad.h"

#include "terminal/kernel/boot/task_services.h"

void Key_InitRing() {}

void SysKey_Task()
{
    for (;;) Task_DelayHMSM(0, 0, 0, 50);
}

void Key_RunUserFn(int) {}
int Key_GetFnTaskSlot() { return 255; }
void Key_SetFnTaskSlot(int) {}
int Key_GetAlphaMode() { return 0; }
int Key_GetFnState() { return 0; }
