// The simulator's imager engine: acknowledges packets, answers the revision request, and turns
// the window's barcode into decode data packets while scanning is enabled.
#include "terminal/scan/imager_sim_engine.h"

#include <algorithm>
#include <cstring>

#include "terminal/scan/imager_packet.h"
#include "terminal/scan/sim_input.h"

namespace {

// Plays the engine's side of the serial line. Bytes from the terminal gather until a packet is
// complete, and its answer joins the outgoing queue that ToTerminal empties byte by byte. When
// that queue is empty and scanning is on, a read fetches the next barcode. A barcode stays in hand
// until its last byte is read, so clearing the receive side delays it instead of losing it.
constexpr BYTE kSourceEngine = 0x00;
constexpr BYTE kOpNak = 0xD1;
constexpr BYTE kNakResend = 0x01;
constexpr BYTE kOpRevisionReply = 0xA4;
constexpr BYTE kOpScanEnable = 0xE9;
constexpr BYTE kOpScanDisable = 0xEA;
constexpr BYTE kMoreFollows = 0x01;
constexpr std::size_t kDataPerPacket = 200;

SimulatedImagerEngine engine;

}  // namespace

SimulatedImagerEngine& Imager_SimulatedEngine() { return engine; }

void SimulatedImagerEngine::Reset() { *this = SimulatedImagerEngine{}; }

void SimulatedImagerEngine::PowerOn()
{
    // Reset replaces the whole object, so the flags must be set after it; half-received packets
    // and waiting barcodes are gone.
    Reset();
    powered_ = true;
    scanning_ = true;
}

void SimulatedImagerEngine::PowerOff() { Reset(); }

void SimulatedImagerEngine::FromTerminal(BYTE value)
{
    if (!powered_) return;
    incoming_.push_back(value);
    // The first byte leaves out the two checksum bytes: a packet starting with 4 is complete at
    // six bytes.
    if (incoming_.size() < std::size_t{incoming_[0]} + 2) return;
    const std::vector<BYTE> packet = std::move(incoming_);
    incoming_.clear();
    Answer(packet);
}

void SimulatedImagerEngine::Answer(const std::vector<BYTE>& packet)
{
    if (!EngineChecksumOk(packet)) {
        Queue(kOpNak, 0, {kNakResend});
        return;
    }
    const BYTE opcode = packet.size() > 1 ? packet[1] : 0;
    switch (opcode) {
    // An acknowledgement gets no answer, or each side would keep acknowledging the other.
    case kImagerOpAck:
        return;
    case kImagerOpRevisionRequest:
        Queue(kOpRevisionReply, 0,
              std::vector<BYTE>(kSimEngineRevision, kSimEngineRevision + std::strlen(kSimEngineRevision)));
        return;
    case kOpScanEnable:
        scanning_ = true;
        break;
    case kOpScanDisable:
        scanning_ = false;
        break;
    default:
        break;
    }
    Queue(kImagerOpAck, 0, {});
}

void SimulatedImagerEngine::Queue(BYTE opcode, BYTE status, const std::vector<BYTE>& data)
{
    // The 4 counts length, opcode, source and status. A full barcode packet has 201 data bytes and
    // so length 205, within one byte.
    std::vector<BYTE> packet = {static_cast<BYTE>(4 + data.size()), opcode, kSourceEngine, status};
    packet.insert(packet.end(), data.begin(), data.end());
    packet.resize(packet.size() + 2);
    EngineAppendChecksum(packet, static_cast<int>(packet.size() - 2));
    outgoing_.insert(outgoing_.end(), packet.begin(), packet.end());
}

// The barcode goes out in packets of at most 200 data bytes after the symbology id, each but the
// last marked as followed by more. A new hand-over replaces a barcode waiting to be sent again.
void SimulatedImagerEngine::QueueHandedOverBarcode()
{
    std::string text;
    if (const std::optional<SimBarcode> taken = Scan_TakeSimData(); taken && !taken->pending.empty()) {
        text = taken->pending;
    } else {
        text = std::move(barcodeToResend_);
    }
    barcodeToResend_.clear();
    if (text.empty()) return;
    // A text of 450 characters leaves as 200, 200 and 50, with status 1, 1 and 0.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = std::min(kDataPerPacket, text.size() - at);
        std::vector<BYTE> data = {kSimEngineSymbology};
        data.insert(data.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                    text.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        Queue(kImagerOpDecodeData, at < text.size() ? kMoreFollows : 0, data);
    }
    // The queue was empty on entry, so its size is exactly the barcode's bytes, 471 for those 450
    // characters.
    barcodeBytesUnread_ = outgoing_.size();
    barcodeInFlight_ = std::move(text);
}

void SimulatedImagerEngine::DropPending()
{
    // A partly read barcode is sent again from its start. With nothing unread the waiting text is
    // left alone, so a second clear in a row does not erase it.
    if (barcodeBytesUnread_ > 0) barcodeToResend_ = std::move(barcodeInFlight_);
    barcodeInFlight_.clear();
    barcodeBytesUnread_ = 0;
    outgoing_.clear();
}

int SimulatedImagerEngine::ToTerminal()
{
    if (outgoing_.empty() && powered_ && scanning_) QueueHandedOverBarcode();
    if (outgoing_.empty()) return -1;
    const BYTE value = outgoing_.front();
    outgoing_.pop_front();
    // Barcode bytes sit ahead of replies queued later, so counting reads finds the barcode's end;
    // from then on it cannot be sent again.
    if (barcodeBytesUnread_ > 0 && --barcodeBytesUnread_ == 0) barcodeInFlight_.clear();
    return value;
}
