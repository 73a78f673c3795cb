// The Remote Link screen and the background (real-time) link: starting and stopping the link tasks.
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/comms/file_tran_log.h"
#include "terminal/kernel/comms/message_screen.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"

namespace {
constexpr int kEscCharacter = 27;
constexpr unsigned kKeyPollMs = 300;
// The link is given at most this long to settle after a switch; it goes on as soon as its
// tasks run (on) or have ended (off), which they mostly have by the first look.
constexpr unsigned kRealTimeSettleMs = 150;
constexpr unsigned kSettleLookMs = 1;

void AwaitLinkSettled()
{
    for (unsigned waited = 0; waited < kRealTimeSettleMs && !Task_RemoteLinkSettled(); waited += kSettleLookMs)
        Task_DelayHMSM(0, 0, 0, kSettleLookMs);
}

}  // namespace

void Kernel_RemoteLink()
{
    RemoteMsg_SetLinkScreenOwner(1);
    Kernel_clr_scr();
    FileTranLog_Clear();
    RemoteLink_ShowScreen(1);
    Task_StartRemoteLink();
    while (Kernel_getchar() != kEscCharacter) {
        Key_Flush();
        Kernel_SysDelay(kKeyPollMs);
    }
    if (!RemoteLink_RealTimeOn()) Task_StopRemoteLink();
    RemoteLink_ShowScreen(0);
    Kernel_clr_scr();
    RemoteMsg_SetLinkScreenOwner(0);
}

void Kernel_RemoteLink_RealTime(int on)
{
    RemoteLink_SetRealTimeFlag(on == 1 ? 1 : 0);
    if (on == 1) {
        if (!Task_RemoteLinkRunning()) {
            FileTranLog_Clear();
            RemoteLink_ShowScreen(0);
            Task_StartRemoteLink();
        }
    } else if (Task_RemoteLinkRunning()) {
        FileTranLog_Clear();
        Task_StopRemoteLink();
    }
    AwaitLinkSettled();
}
