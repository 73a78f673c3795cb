// The link screen: the title, the progress of a copy and the texts of the link's results.
#include <atomic>

#include "terminal/kernel/comms/link_services.h"
#include "terminal/kernel/comms/message_screen.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/display/kernel_api.h"

namespace {

// Draws the link's title, progress and result lines, with texts looked up by slot in the menu
// table. RemoteLink_ShowScreen switches the output on or off, and the later drawing calls do
// nothing while it is off or the message screen owns the display. Progress takes its copy text
// from the command of the current transfer, so it has to be drawn before the transfer is closed.
constexpr int kSlotTitle = 10;
constexpr int kSlotCopyToPc = 16;
constexpr int kSlotCopyFromPc = 17;
constexpr int kSlotGetFromPc = 18;
constexpr int kSlotUnknownCommand = 19;
constexpr int kSlotNoDisk = 20;      // results 16..31 follow in order
constexpr int kSlotTransmission = 36;  // results '0'..'8' follow in order

std::atomic<int> screenOutput{0};

void Row(int row, const char* text)
{
    Kernel_gotoxy(0, row);
    Kernel_printf("%s", text);
}

}  // namespace

const char* LinkResult_Text(BYTE result)
{
    if (result == kLinkRefusedRange) return LinkService_MenuText(kSlotUnknownCommand);
    // Result codes map onto consecutive slots: 16 gives slot 20 and 31 gives slot 35. The digit
    // results below start at 36, so '3' gives 39. A code outside both ranges gives an empty text.
    if (result >= kLinkNoDisk && result <= kLinkRmDirFailed) return LinkService_MenuText(kSlotNoDisk + result - kLinkNoDisk);
    if (result >= '0' && result <= '8') return LinkService_MenuText(kSlotTransmission + result - '0');
    return "";
}

const char* LinkText_Title() { return LinkService_MenuText(kSlotTitle); }

const char* LinkText_Progress(BYTE command)
{
    switch (command) {
    case kCmdToPc: return LinkService_MenuText(kSlotCopyToPc);
    case kCmdFromPc: return LinkService_MenuText(kSlotCopyFromPc);
    case kCmdFirmware: return LinkService_MenuText(kSlotGetFromPc);
    default: return "";
    }
}

void RemoteLink_ShowScreen(int on)
{
    screenOutput = on ? 1 : 0;
    if (!on) return;
    Kernel_clr_scr();
    Row(0, LinkText_Title());
}

// Asked afresh before each drawing, because a message can take the screen in the middle of a
// transfer.
int RemoteLink_ScreenOutputOn() { return screenOutput && !RemoteMsg_OwnsScreen() ? 1 : 0; }

void RemoteLink_ShowTitle()
{
    if (!RemoteLink_ScreenOutputOn()) return;
    Kernel_clr_scr();
    Row(0, LinkText_Title());
}

void RemoteLink_ShowProgress(const char* name, DWORD current, DWORD total, BYTE result)
{
    if (!RemoteLink_ScreenOutputOn()) return;
    Kernel_clr_scr();
    Row(0, LinkText_Title());
    // Without a name there is no copy to show, only the result in row 1.
    if (!name) {
        Row(1, LinkResult_Text(result));
        return;
    }
    Row(1, name);
    Row(2, LinkText_Progress(Link_Transfer().command));
    // The result goes below the percentage, so a failed copy still shows how far it came.
    if (result != kLinkOk) Row(4, LinkResult_Text(result));
    Kernel_gotoxy(0, 3);
    // An empty total counts as complete, which also avoids dividing by zero. The product below is
    // 64-bit because current * 100 passes 32 bits from 42949673 on.
    if (total == 0) Kernel_printf("100 %%");
    else Kernel_printf("%3d %%", static_cast<int>(uint64_t{current} * 100 / total));
}

void RemoteLink_ShowResult(int row, BYTE result)
{
    if (!RemoteLink_ScreenOutputOn()) return;
    Row(row, LinkResult_Text(result));
}
