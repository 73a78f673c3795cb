// Placeholder until the PC link lands: the link task only waits.
#include "terminal/kernel/comms/remote_link.h"

#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/comms/remote_barcode_queue.h"

namespace {
std::atomic<int> realTimeOn{0};
void ResetRealTime() { realTimeOn = 0; }
}  // namespace

void RemoteLink_ClearQueues() { RemoteBarcode_Clear(); }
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
// The link's real-time switch is kept; there is nothing to start until the link itself is built.
void Kernel_RemoteLink_RealTime(int on) { realTimeOn = on == 1 ? 1 : 0; }
int RemoteLink_RealTimeOn() { return realTimeOn; }

void RemoteLinkPlaceholder_ResetGlobals()
{
    ResetRealTime();
}
