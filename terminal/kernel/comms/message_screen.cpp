// The host-message screens: a new message shown as it arrives, and the message viewer with its
// menu, the two lists and the send screen.
#include "terminal/kernel/comms/message_screen.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/comms/message_history.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr int kEsc = 27;
constexpr int kUp = 5;
constexpr int kDown = 6;

// Set while a screen draws and cleared when it ends. They are atomic so that another task can ask
// who owns the screen without a lock.
std::atomic<int> displayOwns{0};
std::atomic<int> viewerOwns{0};
std::atomic<int> linkScreenOwns{0};

// Count and newest are copied when the view is made, while records points at the live history.
struct ListView {
    const MSG_RECORD* records;
    int size;
    int count;
    int newest;
};

ListView View(int list)
{
    const MSG_HISTORY* h = Bios_RemoteMsgHistory();
    if (list == kMsgPriorityList) return {h->priority, 10, static_cast<int>(h->priorityCount), static_cast<int>(h->priorityNewest)};
    return {h->normal, 20, static_cast<int>(h->normalCount), static_cast<int>(h->normalNewest)};
}

void Row(int row, const char* text)
{
    Kernel_gotoxy(0, row);
    Kernel_printf("%s", text);
}

// Keys pressed before the page appeared are dropped, so they cannot turn it. Keys other than Esc,
// up and down are read and ignored.
int WaitForBrowseKey()
{
    Key_Flush();
    for (;;) {
        const int key = Kernel_getchar();
        if (key == kEsc || key == kUp || key == kDown) return key;
        Kernel_SysDelay(20);
    }
}

// Shows record `index` of the list; -1 shows "No message...". The key that ended it.
int ShowRecord(int index, int list)
{
    Kernel_clr_scr();
    const ListView view = View(list);
    // An empty list is caught as well as a bad index, since slot 0 exists even when nothing was
    // stored.
    if (index < 0 || index >= view.size || view.count == 0) {
        Row(0, "No message...");
        return WaitForBrowseKey();
    }
    const MSG_RECORD& r = view.records[index];
    const bool received = r.state == 1;
    Row(0, received ? "Get from:" : "Send to:");
    // One byte more than the 16 copied, so the text ends even when the field is full; the message
    // text below gets 101 bytes for the same reason.
    char field[17] = {};
    std::memcpy(field, received ? r.station : r.label, 16);
    Row(1, field);
    char time[32];
    // Skips the first four characters and shows the next eight in pairs: abcdefghijkl becomes
    // ef\gh ij:kl.
    std::snprintf(time, sizeof time, "Time:%.2s\\%.2s %.2s:%.2s", r.time + 4, r.time + 6, r.time + 8, r.time + 10);
    Row(2, time);
    // Counts back from the newest, which is page 1. Adding the size keeps the difference from
    // going negative: newest 2 and index 19 of 20 give (2 - 19 + 20) % 20 + 1 = 4.
    const int place = (view.newest - index + view.size) % view.size + 1;
    char page[32];
    std::snprintf(page, sizeof page, "Page:%d\\%d", place, view.count);
    Row(3, page);
    char text[101] = {};
    std::memcpy(text, r.text, 100);
    Row(4, text);
    return WaitForBrowseKey();
}

// Walks the ring by age instead of by slot. The view is taken once, so a message that arrives
// meanwhile does not shift the order being browsed.
void Browse(int list)
{
    const ListView view = View(list);
    if (view.count == 0) {
        ShowRecord(-1, list);
        return;
    }
    int place = 0;  // 0 the newest
    for (;;) {
        // Wraps below slot 0: newest 1 and place 3 of 20 give slot 18.
        const int index = (view.newest - place + view.size) % view.size;
        const int key = ShowRecord(index, list);
        if (key == kEsc) return;
        // Up goes to newer records and down to older ones. At either end the same page is drawn
        // again.
        if (key == kUp && place > 0) --place;
        if (key == kDown && place + 1 < view.count) ++place;
    }
}

void SendScreen()
{
    // Asked before anything is typed, so the user does not enter a message that has no room to
    // wait in.
    if (Kernel_RemotePort_SendMsg_Status_1() == -1) {
        Key_Flush();
        Kernel_clr_scr();
        Row(0, "Temp buffer is full.");
        while (Kernel_getchar() == 0) Kernel_SysDelay(20);
        return;
    }
    Kernel_clr_scr();
    Row(0, "Send to:");
    char label[8] = {};
    Kernel_gotoxy(8, 0);
    // A result of 255 or an empty label leaves the screen with nothing queued, as does the same
    // for the text below.
    if (Kernel_scanf("%4s", label) == 255 || label[0] == 0) return;
    Row(1, "Message:");
    char text[104] = {};
    Kernel_gotoxy(0, 2);
    Kernel_scanf_ctrl_AlphaKey(1);
    const int read = Kernel_scanf("%100s", text);
    // Switched off before the test below, so that leaving early does not keep the alpha key mode
    // on.
    Kernel_scanf_ctrl_AlphaKey(0);
    if (read == 255 || text[0] == 0) return;
    const int queued = Kernel_RemotePort_SendMsg_1(text, static_cast<int>(strnlen(text, 100)), label);
    Row(7, queued == 1 ? "Sending....." : "Buffer is full..");
    // Keeps the result readable for a moment, because the menu clears the screen on return.
    Kernel_SysDelay(500);
}

// Polls the queue and the keypad in turn and redraws only when the number of queued messages
// changes, so that the count stays current without constant redrawing.
void Menu()
{
    // Not a possible number of messages, so the first pass draws the menu.
    int shown = -2;
    for (;;) {
        const int queued = RemoteMsg_QueuedMessages();
        if (queued != shown) {
            shown = queued;
            Kernel_clr_scr();
            Row(0, "  Message Menu");
            Row(1, "1.Read priority Msg.");
            Row(2, "2.Read Msg.");
            Kernel_gotoxy(0, 3);
            Kernel_printf("%s(%d)\n", "3.Send Msg.", queued);
        }
        const int key = Kernel_getchar();
        if (key == kEsc) {
            Kernel_clr_scr();
            return;
        }
        if (key == '1' || key == '2' || key == '3') {
            Kernel_clr_scr();
            if (key == '1') Browse(kMsgPriorityList);
            else if (key == '2') Browse(kMsgNormalList);
            else SendScreen();
            // The screen just left has overwritten the menu, so the next pass must draw it even if
            // the count is the same.
            shown = -2;
            continue;
        }
        Kernel_SysDelay(20);
    }
}

}  // namespace

// The link screen's own flag is not part of the answer; RemoteMsg_LinkScreenOwner gives that.
int RemoteMsg_OwnsScreen() { return displayOwns || viewerOwns ? 1 : 0; }
void RemoteMsg_SetLinkScreenOwner(int on) { linkScreenOwns = on ? 1 : 0; }
int RemoteMsg_LinkScreenOwner() { return linkScreenOwns; }

void RemoteMsg_ResetOwners()
{
    displayOwns = 0;
    viewerOwns = 0;
    linkScreenOwns = 0;
}

// Owns the screen from before the first clear until after the last. The loop runs until no arrival
// waits, so messages that come in while one is shown follow it, and any of the browse keys moves
// on.
void RemoteMsg_ShowNew()
{
    displayOwns = 1;
    Kernel_clr_scr();
    int list = 0;
    int index = 0;
    while (MsgArrival_Take(list, index)) ShowRecord(index, list);
    Kernel_clr_scr();
    displayOwns = 0;
}

void RemoteMsg_Viewer()
{
    viewerOwns = 1;
    const int realTimeWasOn = RemoteLink_RealTimeOn();
    // Real time is switched on only if it was off and is put back on the way out, so a caller that
    // had it on keeps it.
    if (!realTimeWasOn) Kernel_RemoteLink_RealTime(1);
    Kernel_clr_scr();
    Key_Flush();
    Menu();
    // Drops keys still waiting, so they do not reach the application after the viewer closes.
    Key_Flush();
    if (!realTimeWasOn) Kernel_RemoteLink_RealTime(0);
    viewerOwns = 0;
}
