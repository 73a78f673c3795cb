// The PC link and the host messages: what start-up and the link and message tasks call.
#pragma once

void RemoteLink_ClearQueues();
// Prepares the link before its three tasks are created / closes it after they were deleted.
void RemoteLink_Start();
void RemoteLink_Shutdown();
// 1 while the link task is inside a cycle.
int RemoteLink_IsBusy();
// The link task's body (priority 35); never returns.
void RemoteLink_Task();
void RemoteLink_ReceiveFrame();
void RemoteLink_SendStep();
// Host message display (task 41) and message viewer (task 42).
void RemoteMsg_ShowNew();
void RemoteMsg_Viewer();
// Empties the 72-byte arrival list of host messages (factory defaults).
void RemoteMsg_ClearArrivalList();
// Switches the background PC link on (1) or off (other values).
void Kernel_RemoteLink_RealTime(int on);
// 1 while the background PC link is switched on.
int RemoteLink_RealTimeOn();
// The Remote Link screen; returns when ESC is pressed.
void Kernel_RemoteLink();
