// The remote port's settings, file-transfer state and host items for terminal programs.
#include "terminal/kernel/comms/remote_port.h"

#include <cstring>
#include <string_view>

#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/comms/file_tran_log.h"
#include "terminal/kernel/comms/message_history.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/radio_fields.h"
#include "terminal/kernel/comms/remote_barcode_queue.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Gives programs the remote port's settings, its transfer logs and the exchange of barcodes and
// messages with the host. A setter checks its input, stops the background link if it runs on the
// affected interface, rewrites port record 0 and starts the link again. Outgoing items go into the
// host item queue, where Kernel_RemotePort_SendMsg waits for the outcome and the other senders
// return once the item is queued. Incoming barcodes come from the barcode queue and incoming
// messages from a single current message record.
constexpr int kRemotePort = 0;
constexpr size_t kLabelMax = 4;

PORT_SETTING Record()
{
    PORT_SETTING record{};
    Bios_GetPort(&record, kRemotePort);
    return record;
}

// Writes the whole record, so setters start from Record() and change only their own fields;
// otherwise the other interfaces' settings would be lost.
void Store(const PORT_SETTING& record) { Bios_SetPort(&record, kRemotePort); }

// The highest interface the model's radio option allows; -1 when any value is stored unchecked.
int HighestInterface()
{
    // The result is an upper bound compared by number, so the check depends on the order of the
    // interface constants.
    switch (Ident_GetRadioOption()) {
    case '0': return kIfUsb;
    case '1':
    case '4': return kIfBluetooth;
    case '2': return kIfWifi;
    default: return -1;
    }
}

// A null label passes because the senders replace it by 9000. Looking at 5 characters is enough to
// refuse a longer label without reading to its end.
bool LabelFits(const char* label) { return !label || strnlen(label, kLabelMax + 1) <= kLabelMax; }

// Counted in polls of 15 ms: 999 give a message about 15 s and 1499 give a barcode about 22.5 s.
constexpr int kSendMsgPolls = 999;
constexpr int kSendBarcodePolls = 1499;
constexpr unsigned kPollMs = 15;
constexpr unsigned kPostSettleMs = 20;
constexpr unsigned kClearSettleMs = 20;
constexpr int kRequested = 1;
constexpr int kRequestFailed = 3;
constexpr int kRequestDone = 4;

// A change of the interface's settings while the background link runs on it restarts the link.
bool RestartNeeded(int interface)
{
    // Must be asked before the link is stopped, since it tests whether the link is running.
    return RemoteLink_RealTimeOn() && Task_RemoteLinkRunning() && static_cast<int>(Record().interface) == interface;
}

}  // namespace

int Kernel_RemotePort_SelectIF(int interface)
{
    const int highest = HighestInterface();
    if (interface < kIfNone || (highest >= 0 && interface > highest)) return kPortBadArgument;
    PORT_SETTING record = Record();
    // Choosing the interface already in use stores it again but leaves the running link
    // undisturbed.
    const bool restart = RemoteLink_RealTimeOn() && Task_RemoteLinkRunning() && record.interface != static_cast<DWORD>(interface);
    // The link stops before the record changes, because its send path reads the interface from the
    // record for each frame and would otherwise switch in mid-run.
    if (restart) Task_StopRemoteLink();
    record.interface = static_cast<DWORD>(interface);
    Store(record);
    if (restart) Task_StartRemoteLink();
    return kPortDone;
}

int Kernel_RemotePort_GetSelectIF() { return static_cast<int>(Record().interface); }

int Kernel_RemotePort_SetCOM(int baudIndex)
{
    if (baudIndex < 0 || baudIndex > 5) return kPortBadArgument;
    // With another interface selected the new rate is only stored, and the running link is not
    // interrupted.
    const bool restart = RestartNeeded(kIfCom);
    if (restart) Task_StopRemoteLink();
    PORT_SETTING record = Record();
    record.comBaudIndex = static_cast<DWORD>(baudIndex);
    Store(record);
    if (restart) Task_StartRemoteLink();
    return kPortDone;
}

int Kernel_RemotePort_GetCOM() { return static_cast<int>(Record().comBaudIndex); }

int Kernel_RemotePort_SetBT(const __BT_INFO* info)
{
    if (!info || Ident_GetRadioOption() == '0') return kPortBadArgument;
    if (!BtInfo_FieldsValid(*info) || !BtInfo_OwnAddressMatches(*info)) return kPortBadArgument;
    const bool restart = RestartNeeded(kIfBluetooth);
    if (restart) Task_StopRemoteLink();
    PORT_SETTING record = Record();
    record.bt = *info;
    Store(record);
    // Both calls come before the restart, so that the link comes up with the shared module values
    // in place and pushes the new settings to the module.
    BtInfo_ShareModuleValues(*info);
    BtLocal_ForgetAppliedPort();
    if (restart) Task_StartRemoteLink();
    return kPortDone;
}

int Kernel_RemotePort_GetBT(__BT_INFO* info)
{
    if (!info) return kPortBadArgument;
    *info = Record().bt;
    return kPortDone;
}

int Kernel_RemotePort_SetWIFI(__WIFI_INFO* info)
{
    if (!info || Ident_GetRadioOption() == '0') return kPortBadArgument;
    // The remote port always joins an infrastructure network; the caller's record stays as given.
    __WIFI_INFO stored = *info;
    // Set before the check, so the caller's own network type can never be the reason for a
    // refusal.
    stored.networkType = 0;
    if (!WifiInfo_FieldsValid(stored)) return kPortBadArgument;
    const bool restart = RestartNeeded(kIfWifi);
    if (restart) Task_StopRemoteLink();
    PORT_SETTING record = Record();
    record.wifi = stored;
    Store(record);
    if (restart) Task_StartRemoteLink();
    return kPortDone;
}

int Kernel_RemotePort_GetWIFI(__WIFI_INFO* info)
{
    if (!info) return kPortBadArgument;
    *info = Record().wifi;
    return kPortDone;
}

int Kernel_RemotePort_FileTran_Status()
{
    // Tied to the background link's switch, not to its tasks: -1 is also the answer while only the
    // Remote Link screen runs the link.
    if (!RemoteLink_RealTimeOn()) return -1;
    return FileTranLog_Active();
}

int Kernel_RemotePort_FileTran_Success(int log) { return FileTranLog_SuccessCount(log); }

int Kernel_RemotePort_FileTran_StatusClr()
{
    FileTranLog_Clear();
    return 0;
}

int Kernel_RemotePort_FileTran_Info(int log, int index, char* folder, char* name, char* time)
{
    return FileTranLog_GetInfo(log, index, folder, name, time);
}

// Queues one requested item and blocks until the host acknowledges it, it fails or the polls run
// out. 1 means acknowledged; a refused argument, a stopped link and a time-out all give 0.
int Kernel_RemotePort_SendMsg(const char* text, int kind, const char* label)
{
    if (!LabelFits(label) || !text || (kind != 0 && kind != 1)) return 0;
    const size_t limit = kind == 1 ? 100 : 2047;
    // Measures one character past the limit, so a message of 101 characters is recognised as too
    // long without reading the rest.
    const size_t length = strnlen(text, limit + 1);
    if (length > limit || !Task_RemoteLinkRunning()) return 0;
    const char* itemLabel = label ? label : "9000";
    char time[16] = {};
    // Taken before the wait, so the history shows when the message was sent rather than when it
    // was acknowledged.
    Kernel_get_time(time);
    if (!RemoteMsg_Queue(text, kind, itemLabel, 1, static_cast<int>(length))) return 0;
    const int polls = kind == 1 ? kSendMsgPolls : kSendBarcodePolls;
    int state = RemoteMsg_RequestState();
    for (int poll = 0; poll < polls && state != kRequestFailed && state != kRequestDone; ++poll) {
        Kernel_SysDelay(kPollMs);
        // Without the link task the state would not move on, so the request is withdrawn at once
        // instead of waiting out the polls.
        if (!Task_RemoteLinkRunning()) {
            RemoteMsg_ClearRequest();
            return 0;
        }
        state = RemoteMsg_RequestState();
    }
    if (state == kRequestDone) {
        // Only messages have a history, and here one is entered only after its acknowledgement.
        if (kind == 1) {
            char station[5] = {};
            Bios_GetEquipmentId(station);
            MsgHistory_StoreSent(itemLabel, station, time, std::string_view(text, length));
        }
        RemoteMsg_ClearRequest();
        return 1;
    }
    // A barcode still waiting for its turn or in flight keeps its request.
    if (kind == 1 || state == kRequested || state == kRequestFailed) RemoteMsg_ClearRequest();
    return 0;
}

namespace {

// RemoteMsg_Post: queues an item for the host without waiting for it. 1 queued, 0 refused.
int Post(const char* data, int kind, const char* label, int length)
{
    if (!LabelFits(label) || !data) return 0;
    const char* itemLabel = label ? label : "9000";
    // The queue holds 20 of a kind: with 20 barcodes waiting the next is refused, which
    // Kernel_RemotePort_SendBarcode reports as -2.
    if (kind == 0 && (length > 2047 || RemoteMsg_QueuedBarcodes() >= 20)) return 0;
    if (kind == 1 && (length > 100 || RemoteMsg_QueuedMessages() >= 20)) return 0;
    if (!RemoteMsg_Queue(data, kind, itemLabel, 0, length)) return 0;
    if (kind == 1) {
        char station[5] = {};
        Bios_GetEquipmentId(station);
        char time[16] = {};
        Kernel_get_time(time);
        // The entry is made when the item is queued, before the host has confirmed anything. Its
        // text ends at the first zero byte even if the length given is larger.
        MsgHistory_StoreSent(itemLabel, station, time, std::string_view(data, strnlen(data, static_cast<size_t>(length))));
    }
    Kernel_SysDelay(kPostSettleMs);
    return 1;
}

}  // namespace

// Returns 1 when queued, 0 when the link does not run, -1 for a bad argument and -2 when the item
// was not accepted. 1 does not mean that the host has it.
int Kernel_RemotePort_SendBarcode(const char* data, int length, const char* label)
{
    if (!data || length < 1 || length > 2047 || !LabelFits(label)) return -1;
    if (!Task_RemoteLinkRunning()) return 0;
    return Post(data, 0, label, length) ? 1 : -2;
}

int Kernel_RemotePort_SendBarcode_Status()
{
    const int queued = RemoteMsg_QueuedBarcodes();
    // Counts from 0 to 19 are returned as they are; a full queue reads as -1.
    return queued >= 20 ? -1 : queued;
}

void Kernel_RemotePort_SendBarcode_Clr()
{
    // The running link task empties the queue itself at the start of a cycle. An idle cycle sleeps
    // 15 ms, so the 20 ms wait normally covers it.
    RemoteLink_RequestClearOutgoing();
    Kernel_SysDelay(kClearSettleMs);
    // Without the link task nobody else would carry the request out.
    if (!Task_RemoteLinkRunning()) RemoteLink_ApplyClearRequests();
}

// Takes the oldest barcode off the queue. The buffers need 4 bytes for the station, 14 for the
// time and 2048 for the data, and no terminators are added. The length is the one the host
// announced: for 3000, 2048 bytes are copied and 3000 is returned.
int Kernel_RemotePort_ReadBarcode(char* station, char* time, char* data, int* length)
{
    if (!station || !time || !data || !length) return -1;
    REMOTE_BARCODE record{};
    if (!RemoteBarcode_Pop(record)) return 0;
    std::memcpy(station, record.station, 4);
    std::memcpy(time, record.time, 14);
    // The caller's buffer is as large as the record's: a longer announced length is not copied.
    std::memcpy(data, record.data, record.length < sizeof record.data ? record.length : sizeof record.data);
    *length = static_cast<int>(record.length);
    return 1;
}

int Kernel_RemotePort_ReadBarcode_Status() { return RemoteBarcode_Count(); }

void Kernel_RemotePort_ReadBarcode_Clr()
{
    RemoteLink_RequestClearIncoming();
    Kernel_SysDelay(kClearSettleMs);
    if (!Task_RemoteLinkRunning()) RemoteLink_ApplyClearRequests();
}

// Unlike Kernel_RemotePort_SendMsg it does not wait for the host, and the caller gives the length,
// from 1 to 100.
int Kernel_RemotePort_SendMsg_1(const char* text, int length, const char* label)
{
    if (!text || length < 1 || length > 100 || !LabelFits(label)) return -1;
    if (!Task_RemoteLinkRunning()) return 0;
    return Post(text, 1, label, length) ? 1 : -2;
}

int Kernel_RemotePort_SendMsg_Status_1()
{
    const int queued = RemoteMsg_QueuedMessages();
    return queued >= 20 ? -1 : queued;
}

int Kernel_RemotePort_ReadMsg_1(int* listFlag, char* station, char* time, char* text, int* length)
{
    if (!listFlag || !station || !time || !text || !length) return -1;
    CURRENT_MESSAGE* message = Bios_RemoteHostMsg();
    // The record counts as empty only when all four texts begin with a zero byte, so a message
    // with an empty text but a time or station is still delivered.
    if (!message || (message->text[0] == 0 && message->time[0] == 0 && message->label[0] == 0 && message->station[0] == 0)) return 0;
    *listFlag = static_cast<int>(message->listFlag);
    std::memcpy(station, message->station, 4);
    std::memcpy(time, message->time, 14);
    std::memcpy(text, message->text, sizeof message->text);
    // The last byte is forced to zero, so a text filling the whole field loses its final character
    // but stays terminated.
    text[sizeof message->text - 1] = 0;
    *length = static_cast<int>(message->length);
    // Clearing the record makes each message readable once; the next call returns 0 until another
    // arrives.
    std::memset(message, 0, sizeof *message);
    return 1;
}
