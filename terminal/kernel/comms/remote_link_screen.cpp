// The Remote Link screen: open until ESC, with both file-transfer logs emptied as it opens.
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/comms/file_tran_log.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"

namespace {
constexpr int kEscCharacter = 27;
constexpr unsigned kKeyPollMs = 300;
}  // namespace

void Kernel_RemoteLink()
{
    Kernel_clr_scr();
    FileTranLog_Clear();
    Kernel_gotoxy(0, 0);
    Kernel_printf("<Remote Link>");
    // The PC link's tasks are started and stopped around this wait once the link is built; until
    // then no command arrives and the screen only waits for ESC.
    while (Kernel_getchar() != kEscCharacter) {
        Key_Flush();
        Kernel_SysDelay(kKeyPollMs);
    }
    Kernel_clr_scr();
}
