// Command 9: a file copied from the PC to the terminal, written piece by piece at its own offset.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/comms/link_paths.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

constexpr DWORD kWriteBehindBytes = 65536;
constexpr DWORD kAnswerSettleMs = 100;
constexpr size_t kHeaderBytes = 21;  // size, date and time digits, overwrite flag, path length

DWORD GetDword(const BYTE* p) { return DWORD{p[0]} | DWORD{p[1]} << 8 | DWORD{p[2]} << 16 | DWORD{p[3]} << 24; }

int Digits(const BYTE* p, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) value = value * 10 + (p[i] >= '0' && p[i] <= '9' ? p[i] - '0' : 0);
    return value;
}

DWORD PiecesFor(DWORD size) { return 1 + (size + kLinkPieceSize - 1) / kLinkPieceSize; }

// The checks of the first frame, in order; 0 when the copy may start.
BYTE Check(const LINK_FRAME& frame, const std::string& path, DWORD size)
{
    if (!LinkPath_HasDrivePrefix(path)) return kLinkPathError;
    const int volume = LinkPath_Volume(path);
    if (volume < 0) return kLinkNoDisk;
    if (!Fat_VolumeReady(volume)) return kLinkNotReady;
    const bool overwrite = frame.data[18] != 0;
    if (Fat_IsFileOpen(path.c_str())) return overwrite ? kLinkFileInUse : kLinkFileExists;
    uint64_t room = uint64_t{Fat_FreeSizeKB(volume)} * 1024;
    if (Fat_IsPlainFile(path.c_str())) {
        if (!overwrite) return kLinkFileExists;
        if (FAT_FILE* old = Fat_Open(path.c_str(), "r")) {
            room += Fat_FileLength(old);
            Fat_Close(old);
        }
    }
    if (room < size) return kLinkDiskFull;
    if (Fat_AllFilesOpen()) return kLinkNoFileObject;
    // Pieces that cannot make up the announced size would leave a damaged file behind.
    if (frame.total != PiecesFor(size)) return kLinkTransmissionFailed;
    return kLinkOk;
}

bool FlushBuffer(LINK_TRANSFER& t)
{
    if (t.bufferFill == 0) return true;
    const bool ok = Fat_Seek(t.file, t.bufferStart, 0) == 0 &&
                    Fat_Write(t.writeBuffer, 1, t.bufferFill, t.file) == t.bufferFill;
    t.bufferFill = 0;
    if (!ok) t.writeFailed = true;
    return ok;
}

// Keeps the piece's bytes for the file at their offset; false when writing failed.
bool Store(LINK_TRANSFER& t, DWORD offset, std::span<const BYTE> bytes)
{
    const DWORD n = static_cast<DWORD>(bytes.size());
    if (t.bufferFill > 0 && (offset != t.bufferStart + t.bufferFill || t.bufferFill + n >= kWriteBehindBytes)) {
        if (!FlushBuffer(t)) return false;
    }
    if (t.bufferFill == 0) t.bufferStart = offset;
    std::copy(bytes.begin(), bytes.end(), t.writeBuffer + t.bufferFill);
    t.bufferFill += n;
    return true;
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

// The last piece is in: the file is closed, checked and logged, or deleted. True when it was written whole.
bool Finish(LINK_TRANSFER& t)
{
    const bool written = FlushBuffer(t) && !t.writeFailed && Fat_FileLength(t.file) == t.size;
    Fat_Close(t.file);
    t.file = nullptr;
    if (written) {
        Fat_SetFileTime(t.path.c_str(), t.date, t.time);
        FileTranLog_Append(2, t.path);
        RemoteLink_ShowProgress(NameOf(t.path).c_str(), t.total, t.total, kLinkOk);
    } else {
        Fat_Unlink(t.path.c_str());
        RemoteLink_ShowProgress(nullptr, 0, 0, kLinkTransmissionFailed);
    }
    RemoteLink_CloseTransfer();
    FileTranLog_SetActive(0);
    return written;
}

void FirstPiece(const LINK_FRAME& frame)
{
    LINK_TRANSFER& t = Link_Transfer();
    std::optional<std::string> path;
    if (static_cast<size_t>(frame.DataLength()) >= kHeaderBytes) path = LinkPath_Read(frame, 19, 2, kLinkMaxPath);
    const DWORD size = frame.DataLength() >= 4 ? GetDword(frame.data.data()) : 0;
    const BYTE result = path ? Check(frame, *path, size) : BYTE{kLinkPathError};
    FAT_FILE* file = result == kLinkOk ? Fat_Open(path->c_str(), "w") : nullptr;
    const BYTE answer = result != kLinkOk ? result : BYTE{file ? kLinkOk : kLinkPathError};
    // An empty file is whole at once; its answer waits for the check that it was written.
    if (answer != kLinkOk || frame.total != 1) {
        Link_Ack(frame, answer);
        Link_Delay(kAnswerSettleMs);
        RemoteLink_ShowProgress(nullptr, 0, 0, answer);
    }
    if (answer != kLinkOk) return;
    FileTranLog_SetActive(1);
    Link_StartReceiving(kCmdFromPc, frame.total);
    t.file = file;
    t.path = *path;
    t.size = size;
    const BYTE* p = frame.data.data();
    t.date = Fat_PackDate(Digits(p + 4, 4), Digits(p + 8, 2), Digits(p + 10, 2));
    t.time = Fat_PackTime(Digits(p + 12, 2), Digits(p + 14, 2), Digits(p + 16, 2));
    // The file takes its whole size at once, so every piece has its place in it.
    if (Fat_Truncate(file, size) != 1) {
        if (t.total == 1) Link_Ack(frame, kLinkDiskFull);
        Link_EndTransfer();
        return;
    }
    if (t.total == 1) {
        Link_Ack(frame, Finish(t) ? kLinkOk : kLinkTransmissionFailed);
        return;
    }
    t.writeBuffer = static_cast<BYTE*>(Kernel_Tmalloc(kWriteBehindBytes));
    if (!t.writeBuffer) Link_EndTransfer();
}

void LaterPiece(const LINK_FRAME& frame)
{
    LINK_TRANSFER& t = Link_Transfer();
    if (!t.active || t.command != kCmdFromPc || !t.file || !t.writeBuffer) return;
    // A piece with no place in the file is refused and not stored; the copy goes on.
    const DWORD offset = (frame.piece - 1) * kLinkPieceSize - kLinkPieceSize;
    const bool placed = frame.piece >= 2 && frame.piece <= t.total && frame.total == t.total;
    const DWORD expected = placed ? std::min<DWORD>(kLinkPieceSize, t.size - offset) : 0;
    if (!placed || static_cast<DWORD>(frame.DataLength()) != expected) {
        Link_Ack(frame, kLinkTransmissionFailed);
        return;
    }
    if (!t.pieceMap[frame.piece]) {
        if (!Store(t, offset, frame.Data())) {
            Link_Ack(frame, kLinkDiskFull);
            RemoteLink_ShowProgress(nullptr, 0, 0, kLinkDiskFull);
            Link_EndTransfer();
            return;
        }
        t.pieceMap[frame.piece] = 1;
        ++t.received;
        const int percent = static_cast<int>(uint64_t{t.received} * 100 / t.total);
        if (t.received == 2 || percent != t.percent) {
            t.percent = percent;
            RemoteLink_ShowProgress(NameOf(t.path).c_str(), t.received, t.total, kLinkOk);
        }
    }
    if (t.received == t.total) Link_Ack(frame, Finish(t) ? kLinkOk : kLinkTransmissionFailed);
    else Link_Ack(frame, kLinkOk);
}

}  // namespace

void LinkCmd_FromPc(const LINK_FRAME& frame)
{
    if (frame.piece == 1) FirstPiece(frame);
    else LaterPiece(frame);
}
