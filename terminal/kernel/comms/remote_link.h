// The PC link and the host messages: what start-up, the link tasks and the remote port call.
#pragma once

#include "platform/types/types.h"

void RemoteLink_ClearQueues();
// Prepares the link before its three tasks are created / closes it after they were deleted.
void RemoteLink_Start();
void RemoteLink_Shutdown();
// 1 while the link task is inside a cycle.
int RemoteLink_IsBusy();
// 1 between RemoteLink_Start and RemoteLink_Shutdown.
int RemoteLink_IsActive();
// The link task's body (priority 35); never returns.
void RemoteLink_Task();
// The receive pump's and the send pump's steps (tasks 36 and 37, every 10 ms).
void RemoteLink_ReceiveFrame();
void RemoteLink_SendStep();
// A byte moved on the port: the channels' waits start again.
void RemoteLink_RestartWaits();
// Host message display (task 41) and message viewer (task 42).
void RemoteMsg_ShowNew();
void RemoteMsg_Viewer();
// Empties the 72-byte arrival list of host messages (factory defaults).
void RemoteMsg_ClearArrivalList();
// Switches the background PC link on (1) or off (other values).
void Kernel_RemoteLink_RealTime(int on);
// 1 while the background PC link is switched on.
int RemoteLink_RealTimeOn();
// Takes the station of the frames sent from here on from the equipment ID again.
void RemoteLink_RefreshStation();
// The Remote Link screen; returns when ESC is pressed.
void Kernel_RemoteLink();

// Host items for the host: mode 0 queues (kind 0 barcode, 1 message), mode 1 makes the one
// requested item that RemoteMsg_Send waits for. 1 done; 0 when the link does not run or the
// queue holds 20.
int RemoteMsg_Queue(const char* data, int kind, const char* label, int mode, int length);
// The requested item's state: 0 none, 1 requested, 2 in flight, 3 failed, 4 acknowledged.
int RemoteMsg_RequestState();
void RemoteMsg_ClearRequest();
// Items queued for the host.
int RemoteMsg_QueuedBarcodes();
int RemoteMsg_QueuedMessages();
// Asks the link task to empty a barcode queue at its next cycle.
void RemoteLink_RequestClearOutgoing();
void RemoteLink_RequestClearIncoming();

// Every global of the link, the logs and the host items to its start value.
void RemoteLink_ResetGlobals();
