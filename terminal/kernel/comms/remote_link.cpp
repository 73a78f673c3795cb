// The PC link's core: slots, pumps, the link task's cycle, dispatch, resending and the transfer channel.
#include "terminal/kernel/comms/remote_link.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/os/clock.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/comms/file_tran_log.h"
#include "terminal/kernel/comms/message_screen.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/remote_barcode_queue.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/comms/remote_port_io.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Moves frames between the remote port and the command handlers through two receive and two send
// slots, each handed over by an atomic state instead of a lock. RemoteLink_ReceiveFrame fills a
// receive slot, Cycle empties it and dispatches the frame by command, and an answer goes through
// Link_Queue into a send slot that RemoteLink_SendStep writes out. Host records and transfers keep
// separate retry and wait counters, so either can time out on its own. RemoteLink_Start has to
// come first, because it allocates the frame buffers and sets the active flag.
constexpr DWORD kFrameBufferBytes = 1536;
constexpr int kSlotFree = 0;
constexpr int kReceiveFilling = 1;
constexpr int kReceiveReady = 2;
// The numbers are swapped against the receive states: 1 means ready here but filling there, so the
// two sets must not be mixed.
constexpr int kSendReady = 1;
constexpr int kSendFilling = 2;
constexpr size_t kSerialChunk = 512;
constexpr int kMaxShortWrites = 15;

// The state says who may touch the frame: the task that moved it from free to filling, and after
// ready the task that consumes it.
struct LINK_SLOT {
    std::atomic<int> state{kSlotFree};
    LINK_FRAME frame;
};

struct LinkState {
    std::array<LINK_SLOT, 2> receive;
    std::array<LINK_SLOT, 2> send;
    BYTE* receiveBuffer = nullptr;
    BYTE* sendBuffer = nullptr;
    std::atomic<bool> active{false};
    std::atomic<int> busy{0};
    std::array<char, 4> station{};
    std::atomic<int> realTime{0};
};

LinkState state;
LINK_TRANSFER transfer;
HOST_CHANNEL host;

// The receiver's bytes come from the remote port; its waits are the link's 15 ms steps, timed
// on the millisecond tick count.
class PortSource : public LinkByteSource {
public:
    // A negative result from the port becomes 0, so the receiver sees a port error as no bytes
    // yet.
    int Read(BYTE* buffer, int n) override { return std::max(RemotePort_Read(buffer, n), 0); }
    void Pause() override { Link_Delay(15); }
    void Flush() override { RemotePort_Flush(); }
    DWORD NowMs() override { return os::TickCountMs(); }
};

void FreeSlots()
{
    for (auto& slot : state.receive) slot.state = kSlotFree;
    for (auto& slot : state.send) slot.state = kSlotFree;
}

// Forgets the file and the write buffer without closing or freeing them, so whoever owns them must
// have released them before.
void ResetTransfer()
{
    transfer.active = false;
    transfer.waitsForAcks = false;
    transfer.piece = transfer.total = 0;
    transfer.command = 0;
    transfer.file = nullptr;
    transfer.path.clear();
    transfer.pieceMap.clear();
    transfer.received = 0;
    transfer.percent = -1;
    transfer.retries = 0;
    transfer.waits = 0;
    transfer.hasLastFrame = false;
    transfer.outgoing.clear();
    transfer.size = 0;
    transfer.date = transfer.time = 0;
    transfer.writeBuffer = nullptr;
    transfer.bufferStart = transfer.bufferFill = 0;
    transfer.writeFailed = false;
}

void ResetHostChannel()
{
    host.pending = false;
    host.retries = 0;
    host.waits = 0;
    host.hasLastFrame = false;
}

// RemoteLink_ResetState: transfer and host channel cleared, the station taken from the equipment ID.
void ResetState()
{
    ResetTransfer();
    ResetHostChannel();
    RemoteLink_RefreshStation();
    RemoteLink_ClearQueues();
}

// Builds the frame in the send buffer and writes it; the slot is freed by the caller either way.
void SendFrame(const LINK_FRAME& frame)
{
    const std::vector<BYTE> bytes = LinkFrame_Encode(frame);
    // An encoded frame that does not fit the buffer is dropped here, before a byte reaches the
    // port.
    if (!state.sendBuffer || bytes.size() > kFrameBufferBytes) return;
    std::copy(bytes.begin(), bytes.end(), state.sendBuffer);
    const size_t n = bytes.size();
    PORT_SETTING record{};
    RemotePort_GetSetting(&record);
    size_t at = 0;
    // The interface is read again for each frame. On WIFI the whole rest is offered at once and a
    // write of 0 already abandons the frame; the other interfaces get pieces of at most 512 bytes
    // and tolerate short writes.
    if (record.interface == kIfWifi) {
        while (at < n) {
            const int written = RemotePort_Write(state.sendBuffer + at, static_cast<int>(n - at));
            if (written <= 0) return;
            at += static_cast<size_t>(written);
            RemoteLink_RestartWaits();
            if (at < n) Link_Delay(20);
        }
        return;
    }
    // A frame of 1200 bytes goes out as 512, 512 and 176. Progress sets the failure count back to
    // 0, so only a stalled port uses it up: 15 writes of 0 in a row, about 300 ms at 20 ms each,
    // abandon the frame.
    for (int failures = 0; at < n;) {
        const size_t piece = std::min(kSerialChunk, n - at);
        const int written = RemotePort_Write(state.sendBuffer + at, static_cast<int>(piece));
        if (written < 0) return;
        if (written > 0) {
            failures = 0;
            RemoteLink_RestartWaits();
            at += static_cast<size_t>(written);
        }
        if (static_cast<size_t>(written) < piece) {
            Link_Delay(20);
            if (++failures >= kMaxShortWrites) return;
        }
    }
}

// Sending rank, lowest first: host frames of either kind, then acknowledgements, then transfer
// data, so that bulk pieces do not hold up short answers.
int SendOrder(const LINK_FRAME& frame)
{
    if (frame.command == kCmdHost) return 0;
    return frame.kind == kLinkKindAck ? 1 : 2;
}

void Dispatch(const LINK_FRAME& frame)
{
    const bool request = frame.kind == kLinkKindData;
    switch (frame.command) {
    case kCmdHost: request ? LinkHost_Receive(frame) : LinkHost_Ack(frame); break;
    case kCmdDiskInfo: request ? LinkCmd_DiskInfo(frame) : LinkCmd_TransferAck(frame); break;
    case kCmdList: request ? LinkCmd_List(frame) : LinkCmd_TransferAck(frame); break;
    case kCmdFormat: request ? LinkCmd_Format(frame) : LinkCmd_TransferAck(frame); break;
    case kCmdToPc: request ? LinkCmd_ToPc(frame) : LinkCmd_TransferAck(frame); break;
    case kCmdStart: request ? LinkCmd_Start(frame) : LinkCmd_TransferAck(frame); break;
    case kCmdInfo: request ? LinkCmd_Info(frame) : LinkCmd_TransferAck(frame); break;
    case kCmdDump: request ? LinkCmd_Dump(frame) : LinkCmd_TransferAck(frame); break;
    // These send no data frames: an acknowledgement for them is dropped.
    case kCmdMkDir: if (request) LinkCmd_MkDir(frame); break;
    case kCmdRmDir: if (request) LinkCmd_RmDir(frame); break;
    case kCmdRename: if (request) LinkCmd_Rename(frame); break;
    case kCmdDelete: if (request) LinkCmd_Delete(frame); break;
    case kCmdFromPc: if (request) LinkCmd_FromPc(frame); break;
    case kCmdClock: if (request) LinkCmd_Clock(frame); break;
    case kCmdFirmware: if (request) LinkCmd_Firmware(frame); break;
    default: break;  // unknown commands get no answer
    }
}

LINK_SLOT* ReadySlot()
{
    for (auto& slot : state.receive)
        if (slot.state == kReceiveReady) return &slot;
    return nullptr;
}

// Step 3 of the cycle when no frame waits: count the channels' waits.
void CountWaits()
{
    // The wait count is compared after counting, so the 333rd idle cycle of 15 ms, after about 5
    // s, triggers the resend. The host channel is counted whether or not a transfer runs.
    if (host.pending && ++host.waits >= kLinkWaitCount) RemoteLink_RetrySend(1);
    if (!transfer.active) return;
    // A sending terminal repeats its last frame after 333 cycles. A receiving one has nothing to
    // repeat and ends the exchange after 999 cycles, about 15 s.
    if (transfer.waitsForAcks) {
        if (++transfer.waits >= kLinkWaitCount) RemoteLink_RetrySend(0);
    } else if (++transfer.waits >= kLinkReceiveTimeout) {
        Link_EndTransfer();
    }
}

// One cycle of the link task; the time to sleep afterwards.
DWORD Cycle()
{
    RemoteLink_ApplyClearRequests();
    // A waiting host record starts before received frames are looked at, but only one is in flight
    // at a time, so an unanswered record cannot starve the receive slots.
    if (!host.pending && LinkHost_HasWork()) {
        RemoteLink_SendNextHostRecord();
        return 20;
    }
    LINK_SLOT* slot = ReadySlot();
    if (!slot) {
        CountWaits();
        return 15;
    }
    // The frame is copied and its slot freed before the dispatch, so the receive pump can go on
    // filling slots while a handler runs or waits for an acknowledgement.
    const LINK_FRAME frame = slot->frame;
    slot->state = kSlotFree;
    PowerTimer_RestartAutoOff();
    if (frame.command == kCmdHost) {
        if (host.pending && frame.kind == kLinkKindAck) host.waits = 0;
        host.retries = 0;
        host.waits = 0;
    } else {
        if (transfer.active) {
            transfer.waits = 0;
            // Piece 1 of a data frame opens a new exchange, so the running one is ended first and
            // the frame is then dispatched as a fresh request.
            if (frame.kind == kLinkKindData && frame.piece == 1) Link_EndTransfer();
        } else if (frame.piece != 1) {
            return 0;
        }
        transfer.retries = 0;
        transfer.waits = 0;
    }
    Dispatch(frame);
    return 0;
}

void ResetGlobals()
{
    FreeSlots();
    state.receiveBuffer = state.sendBuffer = nullptr;
    state.active = false;
    state.busy = 0;
    state.realTime = 0;
    state.station = {};
    ResetTransfer();
    ResetHostChannel();
    LinkHost_Reset();
    FileTranLog_Reset();
    RemoteMsg_ClearArrivalList();
    RemoteMsg_ResetOwners();
    RemoteLink_ShowScreen(0);
}

}  // namespace

LINK_TRANSFER& Link_Transfer() { return transfer; }
HOST_CHANNEL& Link_Host() { return host; }

// Recursive, so a task that already holds it may call RemoteLink_RefreshStation or Link_Queue,
// which lock it again. As a function-local static it exists by its first use, whatever the
// start-up order of other files.
std::recursive_mutex& Link_Mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

void Link_Delay(DWORD ms) { Task_DelayHMSM(0, 0, 0, ms); }

void Link_DropReceived(bool (*match)(const LINK_FRAME&))
{
    // A slot that is still filling belongs to the receive pump and is left alone.
    for (auto& slot : state.receive)
        if (slot.state == kReceiveReady && match(slot.frame)) slot.state = kSlotFree;
}

// Lets a caller pick an acknowledgement out of the slots itself instead of through Dispatch. Only
// kind and command are compared, not the piece number; other frames stay for the cycle.
bool Link_TakeAck(BYTE command)
{
    for (auto& slot : state.receive) {
        if (slot.state != kReceiveReady) continue;
        const bool match = slot.frame.kind == kLinkKindAck && slot.frame.command == command;
        if (match) slot.state = kSlotFree;
        if (match) return true;
    }
    return false;
}

void RemoteLink_Start()
{
    FreeSlots();
    // A buffer kept from an earlier start is reused. If the allocation gives null, its direction
    // stays silent: RemoteLink_ReceiveFrame returns at once and SendFrame drops its frame.
    if (!state.receiveBuffer) state.receiveBuffer = static_cast<BYTE*>(Kernel_Tmalloc(kFrameBufferBytes));
    if (!state.sendBuffer) state.sendBuffer = static_cast<BYTE*>(Kernel_Tmalloc(kFrameBufferBytes));
    ResetState();
    RemotePort_Open();
    // Set last, because RemoteLink_ReceiveFrame reads the port as soon as it sees this flag.
    state.active = true;
}

void RemoteLink_Shutdown()
{
    FreeSlots();
    state.active = false;
    RemotePort_Flush();
    RemotePort_Close();
    RemoteLink_CloseTransfer();
    FileTranLog_SetActive(0);
    host.hasLastFrame = false;
    // The pumps use these buffers without a lock, so they may be freed only once the link tasks
    // are gone.
    Kernel_Tfree(state.receiveBuffer);
    Kernel_Tfree(state.sendBuffer);
    state.receiveBuffer = state.sendBuffer = nullptr;
}

void RemoteLink_RefreshStation()
{
    // Four characters and a terminator; the station in a frame is the four characters alone.
    char id[5] = {};
    Bios_GetEquipmentId(id);
    std::lock_guard lock(Link_Mutex());
    std::memcpy(state.station.data(), id, 4);
}

int RemoteLink_IsBusy() { return state.busy; }
int RemoteLink_IsActive() { return state.active ? 1 : 0; }

// The send pump calls this while the link task counts, which is why both counters are atomic. A
// slow but moving port therefore does not run into a resend.
void RemoteLink_RestartWaits()
{
    transfer.waits = 0;
    host.waits = 0;
}

void RemoteLink_ReceiveFrame()
{
    if (!state.active || !state.receiveBuffer) return;
    PortSource source;
    LINK_FRAME frame;
    if (LinkFrame_Receive(source, std::span(state.receiveBuffer, kFrameBufferBytes), frame) != LinkReceive::Frame) return;
    for (;;) {
        for (auto& slot : state.receive) {
            // Set anew for each slot, because a failed exchange overwrites it with the state it
            // found.
            int expected = kSlotFree;
            if (!slot.state.compare_exchange_strong(expected, kReceiveFilling)) continue;
            slot.frame = frame;
            slot.state = kReceiveReady;
            return;
        }
        // Both slots are taken: the frame is held here and no further bytes are read until the
        // link task frees one.
        Link_Delay(15);
    }
}

void RemoteLink_SendStep()
{
    for (int order = 0; order < 3; ++order) {
        for (auto& slot : state.send) {
            // Only ready slots are sent; one still being filled waits for a later step.
            if (slot.state != kSendReady || SendOrder(slot.frame) != order) continue;
            SendFrame(slot.frame);
            slot.state = kSlotFree;
        }
    }
}

// Stamps the station and places the frame in a free send slot. The wait for a slot has no limit
// and ends when RemoteLink_SendStep empties one, so the send pump must be running. A frame with a
// length out of range is dropped silently.
void Link_Queue(const LINK_FRAME& request)
{
    if (request.length < kLinkMinLength || request.length > kLinkMaxLength) return;
    LINK_FRAME frame = request;
    {
        // The supervisor's equipment ID screen may be renewing it.
        std::lock_guard lock(Link_Mutex());
        frame.station = state.station;
    }
    frame.sum = 0;
    for (;;) {
        for (auto& slot : state.send) {
            int expected = kSlotFree;
            if (!slot.state.compare_exchange_strong(expected, kSendFilling)) continue;
            slot.frame = frame;
            // Data frames are remembered per channel for RemoteLink_RetrySend. Acknowledgements
            // are not, as nothing answers them.
            if (frame.kind == kLinkKindData) {
                if (frame.command == kCmdHost) {
                    host.lastFrame = frame;
                    host.hasLastFrame = true;
                } else {
                    transfer.lastFrame = frame;
                    transfer.hasLastFrame = true;
                }
            }
            PowerTimer_RestartAutoOff();
            slot.state = kSendReady;
            return;
        }
        Link_Delay(15);
    }
}

void Link_Ack(const LINK_FRAME& request, BYTE result, BYTE command)
{
    const BYTE data[1] = {result};
    // Total, piece and retry number are echoed from the request, so the PC can tell which frame is
    // being answered.
    Link_Queue(LinkFrame_Make(kLinkKindAck, command, request.total, request.piece, request.retry, data));
}

void Link_SendData(BYTE command, DWORD total, DWORD piece, std::span<const BYTE> data)
{
    Link_Queue(LinkFrame_Make(kLinkKindData, command, total, piece, 0, data));
}

void RemoteLink_RetrySend(int channel)
{
    if (channel == 0) {
        if (!transfer.active) return;
        // The limit of 3 is tested after counting: the first and second time-outs resend, the
        // third ends the exchange.
        if (++transfer.retries >= kLinkMaxRetries) {
            Link_EndTransfer();
            return;
        }
        transfer.waits = 0;
        if (!transfer.hasLastFrame) return;
        LINK_FRAME again = transfer.lastFrame;
        // Link_Queue stores the resent frame as the last one, so the retry number grows from 0 to
        // 1 and then 2.
        ++again.retry;
        Link_Queue(again);
        return;
    }
    if (!host.pending) return;
    if (++host.retries >= kLinkMaxRetries) {
        LinkHost_GiveUp();
        return;
    }
    host.waits = 0;
    if (!host.hasLastFrame) return;
    LINK_FRAME again = host.lastFrame;
    ++again.retry;
    Link_Queue(again);
}

void RemoteLink_Task()
{
    for (;;) {
        // Raised only around the cycle and down during the sleep, so a 0 from RemoteLink_IsBusy
        // means the task is not in the middle of a frame.
        state.busy = 1;
        const DWORD sleep = Cycle();
        state.busy = 0;
        // A zero sleep still yields, so that a stop request is seen between cycles.
        Link_Delay(sleep);
    }
}

void RemoteLink_ResetGlobals()
{
    ResetGlobals();
}

void RemoteLink_SetRealTimeFlag(int on) { state.realTime = on; }

int RemoteLink_RealTimeOn() { return state.realTime; }
