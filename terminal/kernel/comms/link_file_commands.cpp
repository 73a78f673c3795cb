// The PC link's drive and file commands: disk info, listing, format, folders, rename, delete, copy to the PC.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "terminal/kernel/comms/link_paths.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

constexpr DWORD kToPcSettleMs = 80;
constexpr size_t kListingRecordBytes = 32;
// The length of the zero-filled answer that Listing gives for a folder without entries, so that
// the PC still receives data.
constexpr size_t kEmptyListingBytes = 10;

// Answers a refused request: the acknowledgement, and the result on the link screen.
void Refuse(const LINK_FRAME& frame, BYTE result)
{
    Link_Ack(frame, result);
    RemoteLink_ShowProgress(nullptr, 0, 0, result);
}

// Drive, then readiness: 0 when both pass.
BYTE DriveAndReady(const std::string& path, bool checkReady = true)
{
    const int volume = LinkPath_Volume(path);
    if (volume < 0) return kLinkNoDisk;
    // With checkReady false the one refusal left is kLinkNoDisk, which is why rename and delete
    // answer that code without looking at the result.
    if (checkReady && !Fat_VolumeReady(volume)) return kLinkNotReady;
    return kLinkOk;
}

// Lowest byte first: 0x12345678 goes out as 78 56 34 12.
void PutDword(std::vector<BYTE>& out, DWORD value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<BYTE>(value >> shift));
}

// Writes exactly `digits` characters with leading zeros, so 7 in two digits becomes 07. The modulo
// keeps the number from growing wider than its field; it knows the widths 4 and 2 alone, so
// another width needs a limit of its own and room in text.
void PutDigits(std::vector<BYTE>& out, unsigned value, int digits)
{
    char text[8];
    std::snprintf(text, sizeof text, "%0*u", digits, value % (digits == 4 ? 10000u : 100u));
    out.insert(out.end(), text, text + digits);
}

// Each zero byte becomes a space, wherever it stands in the field, so the record keeps its fixed
// width and holds no zeros in its name.
void PutPadded(std::vector<BYTE>& out, const char* field, size_t width)
{
    for (size_t i = 0; i < width; ++i) out.push_back(field[i] ? static_cast<BYTE>(field[i]) : ' ');
}

// Turns directory entries into fixed-width records: name, extension, a kind byte, fourteen date
// and time digits, the size in four bytes, then carriage return and line feed. The PC can find a
// field by its offset, so a changed width shifts everything after it.
std::vector<BYTE> Listing(const std::vector<FAT_DIR_ENTRY>& entries)
{
    std::vector<BYTE> out;
    for (const FAT_DIR_ENTRY& e : entries) {
        if (e.attrib & 0x08) continue;  // a volume label is no entry of the folder
        PutPadded(out, e.name, sizeof e.name);
        PutPadded(out, e.ext, sizeof e.ext);
        out.push_back((e.attrib & 0x10) ? 1 : 2);
        // Date and time are in the packed FAT form. Date 0x5A21 gives 45 + 1980 = 2025, month 1,
        // day 1; time 0x6B2F gives 13 hours, 25 minutes and 15 two-second units, written as 30
        // seconds.
        PutDigits(out, (e.date >> 9) + 1980u, 4);
        PutDigits(out, (e.date >> 5) & 15u, 2);
        PutDigits(out, e.date & 31u, 2);
        PutDigits(out, e.time >> 11, 2);
        PutDigits(out, (e.time >> 5) & 63u, 2);
        PutDigits(out, (e.time & 31u) * 2, 2);
        PutDword(out, e.size);
        out.push_back(13);
        out.push_back(10);
    }
    if (out.empty()) out.assign(kEmptyListingBytes, 0);
    return out;
}

bool FileExists(const std::string& path) { return Fat_IsPlainFile(path.c_str()) == 1; }
bool FileOpen(const std::string& path) { return Fat_IsFileOpen(path.c_str()) == 1; }

}  // namespace

void LinkCmd_DiskInfo(const LINK_FRAME& frame)
{
    const std::string drive = frame.DataLength() >= 1 ? std::string(1, static_cast<char>(frame.data[0])) : std::string();
    if (const BYTE result = DriveAndReady(drive)) return Refuse(frame, result);
    // The acknowledgement goes out before the data in each command that sends some; a refusal has
    // to be settled before this point, because the request is answered once.
    Link_Ack(frame, kLinkOk);
    const int volume = LinkPath_Volume(drive);
    std::vector<BYTE> sizes;
    PutDword(sizes, Fat_TotalSizeKB(volume));
    PutDword(sizes, Fat_FreeSizeKB(volume));
    Link_StartSending(kCmdDiskInfo, std::move(sizes));
}

void LinkCmd_List(const LINK_FRAME& frame)
{
    const std::optional<std::string> path = LinkPath_Read(frame, 0, kLinkMaxPath);
    if (!path) return Refuse(frame, kLinkPathError);
    if (const BYTE result = DriveAndReady(*path)) return Refuse(frame, result);
    // The first call, without a buffer, just counts the entries so that the array can be sized for
    // the second.
    const int count = Fat_ListDir(path->c_str(), nullptr, 0, kListAll);
    if (count < 0) return Refuse(frame, kLinkPathError);
    std::vector<FAT_DIR_ENTRY> entries(static_cast<size_t>(count));
    const int listed = Fat_ListDir(path->c_str(), entries.data(), count, kListAll);
    if (listed < 0) return Refuse(frame, kLinkPathError);
    // The folder may have changed between the two calls. Taking the smaller count drops unfilled
    // entries when it shrank and keeps to the array's size when it grew.
    entries.resize(static_cast<size_t>(std::min(listed, count)));
    Link_Ack(frame, kLinkOk);
    Link_StartSending(kCmdList, Listing(entries));
}

void LinkCmd_Format(const LINK_FRAME& frame)
{
    const std::string drive = frame.DataLength() >= 1 ? std::string(1, static_cast<char>(frame.data[0])) : std::string();
    const int volume = LinkPath_Volume(drive);
    if (volume < 0) return Refuse(frame, kLinkNoDisk);
    // An open file on the volume stops the format before anything is touched. Readiness is not
    // asked for here, unlike in the disk info and listing commands.
    if (Fat_VolumeHasOpenFile(volume, 0)) return Refuse(frame, kLinkDiskInUse);
    Link_Ack(frame, kLinkOk);
    // The request is already acknowledged when the format runs, so its outcome travels separately,
    // as a single data byte.
    const BYTE result = Fat_FormatVolume(volume) ? kLinkOk : kLinkFormatFailed;
    Link_StartSending(kCmdFormat, {result});
}

void LinkCmd_MkDir(const LINK_FRAME& frame)
{
    const std::optional<std::string> path = LinkPath_Read(frame, 0, kLinkMaxPath);
    if (!path) return Refuse(frame, kLinkMkDirFailed);
    if (const BYTE result = DriveAndReady(*path)) return Refuse(frame, result);
    // The folder is made before the acknowledgement, so here kLinkOk means the work is done, not
    // just accepted.
    if (!Kernel_CreateDIR(path->c_str())) return Refuse(frame, kLinkMkDirFailed);
    Link_Ack(frame, kLinkOk);
}

void LinkCmd_RmDir(const LINK_FRAME& frame)
{
    const std::optional<std::string> path = LinkPath_Read(frame, 0, kLinkMaxPath);
    if (!path) return Refuse(frame, kLinkRmDirFailed);
    if (const BYTE result = DriveAndReady(*path)) return Refuse(frame, result);
    // Asked before the delete so that the PC learns the folder is in use instead of getting the
    // general failure code.
    if (Fat_IsPathInUse(path->c_str())) return Refuse(frame, kLinkFileInUse);
    if (!Kernel_DeleteDIR(path->c_str())) return Refuse(frame, kLinkRmDirFailed);
    Link_Ack(frame, kLinkOk);
}

void LinkCmd_Rename(const LINK_FRAME& frame)
{
    size_t after = 0;
    const std::optional<std::string> path = LinkPath_Read(frame, 0, kLinkMaxPath, &after);
    // `after` is where the path ended in the data; the new name must follow it as 11 bytes, 8 for
    // the name and 3 for the extension. The test comes before those bytes are read below.
    if (!path || static_cast<size_t>(frame.DataLength()) < after + 11) return Refuse(frame, kLinkPathError);
    if (DriveAndReady(*path, false)) return Refuse(frame, kLinkNoDisk);
    if (!FileExists(*path)) return Refuse(frame, kLinkNoFile);
    if (FileOpen(*path)) return Refuse(frame, kLinkFileInUse);
    const std::string name = LinkPath_Field(frame.data.data() + after, 8);
    const std::string ext = LinkPath_Field(frame.data.data() + after + 8, 3);
    const size_t slash = path->rfind('\\');
    // The file stays in its folder, as only the part after the last backslash is replaced:
    // X:\LOG\OLD.TXT with NEW and DAT becomes X:\LOG\NEW.DAT. An empty extension adds no dot.
    const std::string newPath = path->substr(0, slash == std::string::npos ? 0 : slash) + '\\' + name + (ext.empty() ? "" : "." + ext);
    if (name.empty()) return Refuse(frame, kLinkIllegalName);
    // A program must not become a file that may be copied to the PC.
    if (LinkPath_UploadRefused(*path) && !LinkPath_UploadRefused(newPath)) return Refuse(frame, kLinkIllegalName);
    // Renaming a file to the name it already has is refused here too, since the file itself is
    // found under the new path.
    if (Kernel_access(newPath.c_str()) == 1 || Fat_IsPlainFile(newPath.c_str())) return Refuse(frame, kLinkNameExists);
    if (Kernel_rename(path->c_str(), newPath.c_str()) != 1) return Refuse(frame, kLinkIllegalName);
    Link_Ack(frame, kLinkOk);
}

void LinkCmd_Delete(const LINK_FRAME& frame)
{
    const std::optional<std::string> path = LinkPath_Read(frame, 0, kLinkMaxPath);
    if (!path) return Refuse(frame, kLinkPathError);
    if (DriveAndReady(*path, false)) return Refuse(frame, kLinkNoDisk);
    if (!FileExists(*path)) return Refuse(frame, kLinkNoFile);
    if (FileOpen(*path)) return Refuse(frame, kLinkFileInUse);
    if (Kernel_remove(path->c_str()) != 1) return Refuse(frame, kLinkDeleteFailed);
    Link_Ack(frame, kLinkOk);
}

void LinkCmd_ToPc(const LINK_FRAME& frame)
{
    const std::optional<std::string> path = LinkPath_Read(frame, 2, kLinkMaxPath);
    if (!path || !LinkPath_HasDrivePrefix(*path)) return Refuse(frame, kLinkPathError);
    if (const BYTE result = DriveAndReady(*path)) return Refuse(frame, result);
    if (!FileExists(*path)) return Refuse(frame, kLinkNoFile);
    if (FileOpen(*path)) return Refuse(frame, kLinkFileInUse);
    if (LinkPath_UploadRefused(*path)) return Refuse(frame, kLinkCannotUpload);
    // Asked before opening, so that a lack of file objects gets its own code; any other failure to
    // open is answered as a path error.
    if (Fat_AllFilesOpen()) return Refuse(frame, kLinkNoFileObject);
    FAT_FILE* file = Fat_Open(path->c_str(), "r+");
    if (!file) return Refuse(frame, kLinkPathError);
    Link_Ack(frame, kLinkOk);
    Link_Delay(kToPcSettleMs);
    LINK_TRANSFER& t = Link_Transfer();
    // The open file passes to the shared transfer record and is not closed here. File, path and
    // size are set before sending starts, and Link_StartSending gets no data of its own for this
    // command.
    t.file = file;
    t.path = *path;
    t.size = Fat_FileLength(file);
    FileTranLog_SetActive(1);
    Link_StartSending(kCmdToPc, {});
    const size_t slash = path->rfind('\\');
    // t.total is read after Link_StartSending because nothing in this function sets it. The screen
    // shows the bare file name with no piece sent yet.
    RemoteLink_ShowProgress(path->c_str() + (slash == std::string::npos ? 0 : slash + 1), 0, t.total, kLinkOk);
}
