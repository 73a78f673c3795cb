// Host records (command 22): barcodes and messages to the host and from it, their queues, the
// requested item and the clear requests.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/comms/message_history.h"
#include "terminal/kernel/comms/message_screen.h"
#include "terminal/kernel/comms/remote_barcode_queue.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/display/status_led.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Builds barcodes and messages into records, sends them to the host in numbered pieces, and takes
// in the host's own. RemoteMsg_Queue fills a queue or the single requested slot,
// RemoteLink_SendNextHostRecord sends piece 1 of the next record, and LinkHost_Ack sends each
// further piece or retires the item after the last. A given-up record stays marked in `hs` and is
// picked up by the next send. LinkHost_Receive handles the other direction. The state in `hs` is
// shared under Link_Mutex; the message queue has a lock of its own, taken inside that one.
constexpr int kQueueSize = 20;
constexpr size_t kRecordHeader = 43;
constexpr size_t kFirstPieceData = kLinkPieceSize - kRecordHeader;  // 981
constexpr size_t kBarcodeData = 2048;
constexpr size_t kMessageMax = 100;
constexpr BYTE kRecordMessage = 1;
constexpr BYTE kRecordBarcode = 0;
constexpr const char* kDefaultLabel = "9000";

// A request goes from kRequested to kRequestInFlight when its first piece is sent, then to
// kRequestDone on the last good ack. It becomes kRequestFailed when a send follows a give-up.
enum RequestState : int { kRequestNone = 0, kRequested = 1, kRequestInFlight = 2, kRequestFailed = 3, kRequestDone = 4 };
enum Which : int { kNone = 0, kRequestedItem = 1, kQueuedMessage = 2, kQueuedBarcode = 3 };

struct OutgoingBarcode {
    std::string data;
    char label[16] = {};
    char station[16] = {};
    char time[16] = {};
};

// The common form of a requested item, a queued message and a queued barcode, so that one
// BuildRecord serves all three.
struct HostItem {
    BYTE kind = kRecordBarcode;
    std::string data;
    std::string label;
    std::string station;
    std::string time;
};

// Guarded by Link_Mutex, except that the atomics may also be read or set without it: a caller can
// poll the request or ask for a clear while the link holds the lock.
struct HostState {
    std::array<OutgoingBarcode, kQueueSize> barcodes;
    int barcodeCount = 0;
    int barcodeWrite = 0;
    int barcodeRead = 0;
    HostItem requested;
    std::atomic<int> requestState{kRequestNone};
    // The record in flight.
    int which = kNone;
    bool unfinished = false;
    std::vector<BYTE> record;
    DWORD pieces = 0;
    DWORD piece = 0;
    // A barcode from the host arriving in several pieces.
    bool collecting = false;
    DWORD collectTotal = 0;
    DWORD collectNext = 0;
    REMOTE_BARCODE collected{};
    std::atomic<bool> clearIncoming{false};
    std::atomic<bool> clearOutgoing{false};
};

HostState hs;

std::string Station()
{
    char id[5] = {};
    Bios_GetEquipmentId(id);
    return id;
}

std::string TimeNow()
{
    char text[16] = {};
    Kernel_get_time(text);
    return text;
}

// A field filled to its full width has no zero byte, so the length is bounded by the width.
template <size_t N>
std::string FieldText(const char (&field)[N]) { return std::string(field, strnlen(field, N)); }

std::string FieldText(const BYTE* field, size_t width)
{
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, width));
}

template <size_t N>
void PutText(char (&field)[N], std::string_view text)
{
    // Clearing first and copying at most N - 1 characters leaves the field zero-terminated
    // whatever the length of the text.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

DWORD GetDword(const BYTE* p) { return DWORD{p[0]} | DWORD{p[1]} << 8 | DWORD{p[2]} << 16 | DWORD{p[3]} << 24; }

// Layout: kind at 0, station at 1, label at 13, time at 25, data length at 39, data from 43. Short
// fields are padded with zero bytes, and LinkHost_Receive reads the same offsets.
std::vector<BYTE> BuildRecord(const HostItem& item)
{
    std::vector<BYTE> record(kRecordHeader + item.data.size(), 0);
    record[0] = item.kind;
    std::copy_n(item.station.begin(), std::min<size_t>(item.station.size(), 12), record.begin() + 1);
    std::copy_n(item.label.begin(), std::min<size_t>(item.label.size(), 12), record.begin() + 13);
    std::copy_n(item.time.begin(), std::min<size_t>(item.time.size(), 14), record.begin() + 25);
    const DWORD n = static_cast<DWORD>(item.data.size());
    // The length goes out low byte first: 2047 (0x7FF) becomes FF 07 00 00. GetDword reads it back
    // the same way.
    for (int i = 0; i < 4; ++i) record[39 + static_cast<size_t>(i)] = static_cast<BYTE>(n >> (8 * i));
    std::copy(item.data.begin(), item.data.end(), record.begin() + kRecordHeader);
    return record;
}

DWORD QueuedMessageCount()
{
    const auto queueLock = Bios_LockMsgQueue();
    return Bios_RemoteMsgQueue()->count;
}

HostItem OldestMessage()
{
    const auto queueLock = Bios_LockMsgQueue();
    const MSG_QUEUE* q = Bios_RemoteMsgQueue();
    const MSG_QUEUE_ENTRY& e = q->entries[q->readIndex % kQueueSize];
    return {kRecordMessage, FieldText(e.text), FieldText(e.label), FieldText(e.station), FieldText(e.time)};
}

HostItem OldestBarcode()
{
    const OutgoingBarcode& e = hs.barcodes[static_cast<size_t>(hs.barcodeRead)];
    return {kRecordBarcode, e.data, FieldText(e.label), FieldText(e.station), FieldText(e.time)};
}

// Pieces count from 1, and hs.piece remembers the one sent so that the ack handler knows which
// comes next. The piece must not exceed hs.pieces, or the offset would pass the end of the record.
void SendPiece(DWORD piece)
{
    hs.piece = piece;
    const size_t offset = size_t{piece - 1} * kLinkPieceSize;
    const size_t n = std::min<size_t>(kLinkPieceSize, hs.record.size() - offset);
    Link_SendData(kCmdHost, hs.pieces, piece, std::span(hs.record.data() + offset, n));
}

void Begin(int which, const HostItem& item)
{
    hs.which = which;
    hs.record = BuildRecord(item);
    // Rounds up: a barcode of 2047 bytes makes a record of 2090, sent as 3 pieces of 1024, 1024
    // and 42 bytes. The header keeps the count at 1 or more even without data.
    hs.pieces = static_cast<DWORD>((hs.record.size() + kLinkPieceSize - 1) / kLinkPieceSize);
    SendPiece(1);
}

// The queued item that leaves its queue once the host has it.
void Retire(int which)
{
    // Only the read side moves here; a queue emptied in the meantime is left alone so that its
    // count can't fall below zero. A requested item has no queue and never comes here.
    if (which == kQueuedMessage) {
        const auto queueLock = Bios_LockMsgQueue();
        MSG_QUEUE* q = Bios_RemoteMsgQueue();
        if (q->count == 0) return;
        q->readIndex = (q->readIndex + 1) % kQueueSize;
        --q->count;
    } else if (which == kQueuedBarcode) {
        if (hs.barcodeCount == 0) return;
        hs.barcodeRead = (hs.barcodeRead + 1) % kQueueSize;
        --hs.barcodeCount;
    }
}

// Messages go before barcodes, so a barcode waits until the message queue is empty. The item is
// only copied; it leaves its queue in Retire.
bool TakeQueued()
{
    if (QueuedMessageCount() > 0) {
        Begin(kQueuedMessage, OldestMessage());
        return true;
    }
    if (hs.barcodeCount > 0) {
        Begin(kQueuedBarcode, OldestBarcode());
        return true;
    }
    return false;
}

// Clears hs.which as well, so a caller that still needs to know what was sent must save it first.
void EndExchange()
{
    HOST_CHANNEL& host = Link_Host();
    host.hasLastFrame = false;
    host.pending = false;
    hs.which = kNone;
    hs.record.clear();
}

void ReceiveMessage(const LINK_FRAME& frame, const std::string& label, const std::string& station, const std::string& time,
                    std::string_view text)
{
    // Only a frame marked as a retry can be a duplicate. The same text sent afresh with retry 0 is
    // stored as a new message.
    if (frame.retry > 0 && MsgHistory_IsNewest(label, station, time, text)) {
        Link_Ack(frame, kLinkOk);  // the host resent what is stored already
        return;
    }
    MsgHistory_StoreReceived(label, station, time, text);
    Led_Show(kLedGreen);
    Beeper_PlayDouble();
    Vibrator_Start();
    Link_Delay(15);
    Led_Show(kLedOff);
    Link_Ack(frame, kLinkOk);
    Link_Delay(20);
    // The message task is woken only when the message screen doesn't already own the display.
    if (!RemoteMsg_OwnsScreen()) Task_ResumeWord(kWordHostMessage);
}

void StoreBarcode(REMOTE_BARCODE& barcode, const BYTE* header, DWORD length)
{
    std::memcpy(barcode.station, header + 1, 12);
    std::memcpy(barcode.label, header + 13, 12);
    std::memcpy(barcode.time, header + 25, 14);
    // The entry holds 2048 bytes: a longer barcode is cut to 2047.
    barcode.length = length > kBarcodeData ? kBarcodeData - 1 : length;
}

// Later pieces of a barcode from the host, in order only.
void ReceiveBarcodePiece(const LINK_FRAME& frame)
{
    // A piece without a first piece before it, with another total, or beyond the next expected one
    // is refused, because a gap would leave a hole in the barcode.
    if (!hs.collecting || frame.total != hs.collectTotal || frame.piece > hs.collectNext) {
        Link_Ack(frame, kLinkTransmissionFailed);
        return;
    }
    if (frame.piece < hs.collectNext) {
        Link_Ack(frame, kLinkOk);  // a resent piece that is stored already
        return;
    }
    // Piece 1 carried 43 header bytes, so data offsets lag by that much: piece 2 starts at 1024 -
    // 43 = 981 and piece 3 at 2005.
    const size_t offset = size_t{frame.piece - 1} * kLinkPieceSize - kRecordHeader;
    const size_t stored = hs.collected.length;
    // Bytes beyond the stored length are dropped while the piece is still acknowledged, so an
    // overlong barcode runs to its end. With 2047 bytes stored, piece 3 adds at most 2047 - 2005 =
    // 42.
    if (offset < stored) {
        const size_t n = std::min<size_t>(static_cast<size_t>(frame.DataLength()), stored - offset);
        std::memcpy(hs.collected.data + offset, frame.data.data(), n);
    }
    ++hs.collectNext;
    Link_Ack(frame, kLinkOk);
    if (frame.piece == hs.collectTotal) {
        RemoteBarcode_Push(hs.collected);
        hs.collecting = false;
    }
}

}  // namespace

// Drops both barcode directions, the requested item and the record in flight. The message queue
// keeps its entries.
void RemoteLink_ClearQueues()
{
    std::lock_guard lock(Link_Mutex());
    hs.barcodeCount = hs.barcodeWrite = hs.barcodeRead = 0;
    RemoteBarcode_Clear();
    hs.which = kNone;
    hs.unfinished = false;
    hs.record.clear();
    hs.requested = HostItem{};
    hs.requestState = kRequestNone;
    hs.collecting = false;
}

void LinkHost_Reset()
{
    RemoteLink_ClearQueues();
    hs.clearIncoming = false;
    hs.clearOutgoing = false;
}

// Returns 1 when the item was taken, 0 for null data, a negative length, a stopped link or a full
// queue. Mode 1 bypasses the queues and replaces the one requested item, whose fate
// RemoteMsg_RequestState reports.
int RemoteMsg_Queue(const char* data, int kind, const char* label, int mode, int length)
{
    if (!data || length < 0 || !Task_RemoteLinkRunning()) return 0;
    std::lock_guard lock(Link_Mutex());
    const std::string text(data, static_cast<size_t>(length));
    // At most 4 characters of the label count, and it need not be zero-terminated within them.
    const std::string itemLabel = label ? std::string(label, strnlen(label, 4)) : kDefaultLabel;
    const std::string station = Station();
    const std::string time = TimeNow();
    if (mode == 1) {
        hs.requested = {static_cast<BYTE>(kind == 1 ? kRecordMessage : kRecordBarcode), text, itemLabel, station, time};
        hs.requestState = kRequested;
        return 1;
    }
    if (kind == 1) {
        const auto queueLock = Bios_LockMsgQueue();
        MSG_QUEUE* q = Bios_RemoteMsgQueue();
        // A full queue refuses the new item instead of overwriting the oldest, which may be in
        // flight.
        if (q->count >= kQueueSize) return 0;
        MSG_QUEUE_ENTRY& e = q->entries[q->writeIndex % kQueueSize];
        PutText(e.text, text.substr(0, kMessageMax));
        PutText(e.label, itemLabel);
        PutText(e.station, station);
        PutText(e.time, time);
        q->writeIndex = (q->writeIndex + 1) % kQueueSize;
        ++q->count;
        return 1;
    }
    if (hs.barcodeCount >= kQueueSize) return 0;
    OutgoingBarcode& e = hs.barcodes[static_cast<size_t>(hs.barcodeWrite)];
    e.data = text.substr(0, kBarcodeData - 1);
    PutText(e.label, itemLabel);
    PutText(e.station, station);
    PutText(e.time, time);
    hs.barcodeWrite = (hs.barcodeWrite + 1) % kQueueSize;
    ++hs.barcodeCount;
    return 1;
}

int RemoteMsg_RequestState() { return hs.requestState; }

void RemoteMsg_ClearRequest()
{
    std::lock_guard lock(Link_Mutex());
    hs.requestState = kRequestNone;
}

int RemoteMsg_QueuedBarcodes()
{
    std::lock_guard lock(Link_Mutex());
    return hs.barcodeCount;
}

int RemoteMsg_QueuedMessages()
{
    std::lock_guard lock(Link_Mutex());
    return static_cast<int>(QueuedMessageCount());
}

void RemoteLink_RequestClearOutgoing() { hs.clearOutgoing = true; }
void RemoteLink_RequestClearIncoming() { hs.clearIncoming = true; }

bool LinkHost_HasWork()
{
    std::lock_guard lock(Link_Mutex());
    const int request = hs.requestState;
    return QueuedMessageCount() > 0 || hs.barcodeCount > 0 || request == kRequested || request == kRequestInFlight ||
           hs.unfinished;
}

void RemoteLink_SendNextHostRecord()
{
    std::lock_guard lock(Link_Mutex());
    HOST_CHANNEL& host = Link_Host();
    // Set before Begin, as LinkHost_Ack ignores acks while nothing is pending; taken back below
    // when there was nothing to send.
    host.pending = true;
    host.retries = 0;
    host.waits = 0;
    // After a give-up, a queued item is rebuilt from its queue and sent again from piece 1. The
    // count is checked because a clear may have emptied the queue since.
    if (hs.unfinished) {
        hs.unfinished = false;
        const int which = hs.which;
        hs.which = kNone;
        if (which == kQueuedMessage && QueuedMessageCount() > 0) return Begin(kQueuedMessage, OldestMessage());
        if (which == kQueuedBarcode && hs.barcodeCount > 0) return Begin(kQueuedBarcode, OldestBarcode());
        // A requested item is not repeated: it is reported as failed, and this call goes on to the
        // queues.
        if (which == kRequestedItem) hs.requestState = kRequestFailed;
        if (!TakeQueued()) host.pending = false;
        return;
    }
    if (hs.requestState == kRequested) {
        hs.requestState = kRequestInFlight;
        return Begin(kRequestedItem, hs.requested);
    }
    if (!TakeQueued()) host.pending = false;
}

void LinkHost_GiveUp()
{
    std::lock_guard lock(Link_Mutex());
    HOST_CHANNEL& host = Link_Host();
    host.hasLastFrame = false;
    host.pending = false;
    host.retries = 0;
    // hs.which stays set so that the next send knows which item was cut off; the item is still in
    // its queue.
    hs.unfinished = hs.which != kNone;
}

void LinkHost_Ack(const LINK_FRAME& frame)
{
    std::lock_guard lock(Link_Mutex());
    HOST_CHANNEL& host = Link_Host();
    if (!host.pending) return;
    // The ack must name the piece and total of the last frame and carry kLinkOk; otherwise that
    // frame is sent again under the retry rules of channel 1.
    const bool good = host.hasLastFrame && frame.piece == host.lastFrame.piece && frame.total == host.lastFrame.total &&
                      frame.DataLength() >= 1 && frame.data[0] == kLinkOk;
    if (!good) {
        RemoteLink_RetrySend(1);
        return;
    }
    if (hs.piece < hs.pieces) {
        SendPiece(hs.piece + 1);
        return;
    }
    // Saved because EndExchange clears it. Only now, with every piece acknowledged, does the item
    // leave its queue.
    const int which = hs.which;
    EndExchange();
    if (which == kRequestedItem) hs.requestState = kRequestDone;
    else Retire(which);
}

void LinkHost_Receive(const LINK_FRAME& frame)
{
    std::lock_guard lock(Link_Mutex());
    // Only barcodes continue past piece 1; a message has to fit in its first piece.
    if (frame.piece >= 2) return ReceiveBarcodePiece(frame);
    if (static_cast<size_t>(frame.DataLength()) < kRecordHeader) {
        Link_Ack(frame, kLinkTransmissionFailed);
        return;
    }
    const BYTE* header = frame.data.data();
    const DWORD length = GetDword(header + 39);
    const size_t carried = static_cast<size_t>(frame.DataLength()) - kRecordHeader;
    if (header[0] == kRecordMessage) {
        if (length > kMessageMax) {
            Link_Ack(frame, kLinkMessageTooLong);
            return;
        }
        // The text is the shorter of the stated length and what the frame carries, so a false
        // length can't read beyond the data.
        const std::string text = FieldText(header + kRecordHeader, std::min<size_t>(length, carried));
        ReceiveMessage(frame, FieldText(header + 13, 12), FieldText(header + 1, 12), FieldText(header + 25, 14), text);
        return;
    }
    REMOTE_BARCODE barcode{};
    StoreBarcode(barcode, header, length);
    std::memcpy(barcode.data, header + kRecordHeader, std::min<size_t>({carried, barcode.length, kFirstPieceData}));
    if (frame.total < 2) {
        RemoteBarcode_Push(barcode);
        hs.collecting = false;
    } else {
        // A new first piece replaces any barcode still being collected. It is pushed once its last
        // piece is in.
        hs.collected = barcode;
        hs.collecting = true;
        hs.collectTotal = frame.total;
        hs.collectNext = 2;
    }
    Link_Ack(frame, kLinkOk);
}

void RemoteLink_ApplyClearRequests()
{
    std::lock_guard lock(Link_Mutex());
    HOST_CHANNEL& host = Link_Host();
    // exchange reads and clears the flag in one step, so a request made during the clearing stays
    // for the next call.
    if (hs.clearIncoming.exchange(false)) {
        if (!host.pending) {
            Link_DropReceived([](const LINK_FRAME& f) {
                return f.command == kCmdHost && f.kind == kLinkKindData && f.piece == 1 && f.DataLength() >= 1 &&
                       f.data[0] == kRecordBarcode;
            });
        }
        hs.collecting = false;
        RemoteBarcode_Clear();
    }
    if (hs.clearOutgoing.exchange(false)) {
        // A barcode being sent is abandoned together with acks already received for it; otherwise
        // a late ack could be taken for the next record's.
        if (host.pending && hs.which == kQueuedBarcode) {
            Link_DropReceived([](const LINK_FRAME& f) { return f.command == kCmdHost && f.kind == kLinkKindAck; });
            EndExchange();
        }
        hs.barcodeCount = hs.barcodeWrite = hs.barcodeRead = 0;
    }
}
