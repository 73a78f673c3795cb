// The transfer channel: starting and ending an exchange, and the pieces the terminal sends.
#include <algorithm>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Runs the one transfer channel: it starts an exchange, sends piece after piece as acks arrive,
// and resets the shared LINK_TRANSFER at the end. Link_StartSending sends piece 1 and
// LinkCmd_TransferAck each following one, read from the open file or from the bytes kept;
// Link_StartReceiving only prepares the bookkeeping for pieces from the host. Counts round up with
// a minimum of 1, so 1025 bytes take two pieces and an empty answer still goes out as one frame.
DWORD PiecesFor(size_t bytes) { return std::max<DWORD>(1, static_cast<DWORD>((bytes + kLinkPieceSize - 1) / kLinkPieceSize)); }

// Piece k (1-based) of what the terminal sends: from the file, else from the bytes kept.
std::vector<BYTE> PieceBytes(DWORD piece)
{
    LINK_TRANSFER& t = Link_Transfer();
    const DWORD offset = (piece - 1) * kLinkPieceSize;
    if (t.file) {
        std::vector<BYTE> bytes(std::min<DWORD>(kLinkPieceSize, t.size > offset ? t.size - offset : 0));
        if (bytes.empty() || Fat_Seek(t.file, offset, 0) != 0) return {};
        // Shrinks to what was really read, so a short read sends fewer bytes and no padding.
        bytes.resize(Fat_Read(bytes.data(), 1, static_cast<UINT>(bytes.size()), t.file));
        return bytes;
    }
    if (offset >= t.outgoing.size()) return {};
    const size_t n = std::min<size_t>(kLinkPieceSize, t.outgoing.size() - offset);
    return {t.outgoing.begin() + offset, t.outgoing.begin() + static_cast<std::ptrdiff_t>(offset + n)};
}

void SendPiece(DWORD piece)
{
    LINK_TRANSFER& t = Link_Transfer();
    t.piece = piece;
    const std::vector<BYTE> bytes = PieceBytes(piece);
    Link_SendData(t.command, t.total, piece, bytes);
}

const char* ProgressName(BYTE command)
{
    switch (command) {
    case kCmdDump: return "DUMP Memory";
    default: return nullptr;
    }
}

}  // namespace

void RemoteLink_CloseTransfer()
{
    LINK_TRANSFER& t = Link_Transfer();
    // The file is closed before it is unlinked, and both steps need the command and path that are
    // cleared below. Whoever completes a download must have closed the file and cleared t.file
    // beforehand, or it is deleted here.
    if (t.file) {
        Fat_Close(t.file);
        // A download that did not end keeps nothing of itself.
        if (t.command == kCmdFromPc) Fat_Unlink(t.path.c_str());
        t.file = nullptr;
    }
    if (t.writeBuffer) Kernel_Tfree(t.writeBuffer);
    t.writeBuffer = nullptr;
    t.active = false;
    t.waitsForAcks = false;
    t.piece = t.total = t.received = 0;
    t.command = 0;
    t.path.clear();
    t.pieceMap.clear();
    t.percent = -1;
    t.retries = 0;
    t.waits = 0;
    t.hasLastFrame = false;
    t.outgoing.clear();
    t.size = 0;
    t.bufferStart = t.bufferFill = 0;
    t.writeFailed = false;
}

void Link_EndTransfer()
{
    RemoteLink_CloseTransfer();
    FileTranLog_SetActive(0);
    RemoteLink_ShowTitle();
}

// To send a file, the caller sets t.file and t.size first and the bytes passed are not used.
void Link_StartSending(BYTE command, std::vector<BYTE> outgoing)
{
    LINK_TRANSFER& t = Link_Transfer();
    t.active = true;
    t.waitsForAcks = true;
    t.command = command;
    // Counted before the move below, which empties `outgoing`.
    t.total = PiecesFor(t.file ? t.size : outgoing.size());
    t.outgoing = std::move(outgoing);
    t.retries = 0;
    t.waits = 0;
    t.percent = -1;
    SendPiece(1);
}

void Link_StartReceiving(BYTE command, DWORD total)
{
    LINK_TRANSFER& t = Link_Transfer();
    t.active = true;
    t.waitsForAcks = false;
    t.command = command;
    t.total = total;
    // Indexed by piece number from 1, so entry 0 is unused. Piece 1 is marked at once because its
    // arrival is what starts the transfer; total must therefore be at least 1.
    t.pieceMap.assign(static_cast<size_t>(total) + 1, 0);
    t.pieceMap[1] = 1;
    t.received = 1;
    t.retries = 0;
    t.waits = 0;
    t.percent = -1;
}

void LinkCmd_TransferAck(const LINK_FRAME& frame)
{
    LINK_TRANSFER& t = Link_Transfer();
    if (!t.active) return;
    // While receiving, waitsForAcks is false, so no ack counts as good. A good one must match the
    // last frame's piece and total, which keeps a late ack for an earlier piece from skipping one.
    const bool good = t.waitsForAcks && t.hasLastFrame && frame.command == t.command &&
                      frame.piece == t.lastFrame.piece && frame.total == t.lastFrame.total && frame.DataLength() >= 1 &&
                      frame.data[0] == kLinkOk;
    if (!good) {
        RemoteLink_RetrySend(0);
        return;
    }
    if (t.piece >= t.total) {
        // Logged before closing, which clears the path.
        if (t.command == kCmdToPc) FileTranLog_Append(1, t.path);
        RemoteLink_CloseTransfer();
        FileTranLog_SetActive(0);
        return;
    }
    // With 3 pieces this shows 33 and 66; the ack of the last piece ends the transfer above
    // without drawing 100.
    const int percent = static_cast<int>(uint64_t{t.piece} * 100 / t.total);
    if (percent != t.percent) {
        t.percent = percent;
        if (t.command == kCmdToPc) {
            const size_t slash = t.path.rfind('\\');
            RemoteLink_ShowProgress(t.path.c_str() + (slash == std::string::npos ? 0 : slash + 1), t.piece, t.total, kLinkOk);
        } else if (const char* name = ProgressName(t.command)) {
            RemoteLink_ShowProgress(name, t.piece, t.total, kLinkOk);
        }
    }
    SendPiece(t.piece + 1);
}
