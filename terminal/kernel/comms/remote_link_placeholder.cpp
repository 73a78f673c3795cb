// Placeholder until the PC link lands: the link task only waits.
#include "terminal/kernel/comms/remote_link.h"

#include "terminal/kernel/boot/task_services.h"

void RemoteLink_ClearQueues() {}
void RemoteLink_Start() {}
void RemoteLink_Shutdown() {}
int RemoteLink_IsBusy() { return 0; }

void RemoteLink_Task()
{
    for (;;) Task_DelayHMSM(0, 0, 0, 20);
}

void RemoteLink_ReceiveFrame() {}
void RemoteLink_SendStep() {}
void RemoteMsg_ShowNew() {}
void RemoteMsg_Viewer() {}
void RemoteMsg_ClearArrivalList() {}
// The link's real-time switch has nothing to start until the link itself is built.
void Kernel_RemoteLink_RealTime(int) {}
