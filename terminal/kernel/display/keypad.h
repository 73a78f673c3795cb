// The keypad: key ring start-up, the system key task and the FN-key user functions.
#pragma once

void Key_InitRing();
// The system key task's body (priority 20); never returns.
void SysKey_Task();
void Key_RunUserFn(int index);
// The FN-task slot: the digit whose user function the FN task runs; 255 when idle.
int Key_GetFnTaskSlot();
void Key_SetFnTaskSlot(int digit);
// The keypad's alpha mode (0 numeric, 1 lower case, 2 upper case) and FN state (0/1).
int Key_GetAlphaMode();
int Key_GetFnState();
