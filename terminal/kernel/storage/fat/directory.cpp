// Walking folders: path lookup, adding and removing entries, and folder listings.
#include "terminal/kernel/storage/fat/volume_io.h"

#include <algorithm>

namespace fat {

namespace {

// A position in a folder: the fixed FAT12/16 root (first == 0) or a cluster chain.
struct Cursor {
    // Stays the same while the cursor moves, and 0 also makes CursorNext use the fixed root's
    // limits instead of a chain.
    DWORD first = 0;
    DWORD cluster = 0;
    DWORD sector = 0;
    // Counts from the start of the folder, not of the sector. With 512-byte sectors, entry 35 is
    // in the folder's third sector (35 / 16 = 2) at byte offset (35 % 16) * 32 = 96.
    UINT index = 0;
};

UINT EntriesPerSector(const Volume& v) { return v.sectorSize / kEntrySize; }

Result CursorStart(Volume& v, Cursor& c, DWORD first)
{
    c = Cursor{};
    c.first = first;
    if (first == 0) {
        // A FAT32 root is a cluster chain as well, so 0 cannot name a folder there.
        if (v.type == FatType::Fat32)
            return Result::InternalError;
        c.sector = v.rootStart;
        return Result::Ok;
    }
    if (!IsValidCluster(v, first))
        return Result::InternalError;
    c.cluster = first;
    c.sector = ClusterSector(v, first);
    return Result::Ok;
}

// Moves to the next entry. NoFile at the end of the folder unless `extend`, which adds a
// zeroed cluster (Denied when the folder cannot grow).
Result CursorNext(Volume& v, Cursor& c, bool extend)
{
    const UINT next = c.index + 1;
    if (next >= kMaxFolderEntries) {
        // No folder holds more entries: a chain that goes on is damaged (a loop, most likely).
        if (c.first != 0) {
            // A chain that ends exactly at the limit is a full folder, not a damaged one, so the
            // next link decides between the two results.
            DWORD following = 0;
            if (Result r = NextInChain(v, c.cluster, following); r != Result::Ok)
                return r;
            if (following != 0)
                return Result::InternalError;
        }
        return extend ? Result::Denied : Result::NoFile;
    }
    // Still inside the same sector, so only the index moves.
    if (next % EntriesPerSector(v) != 0) {
        c.index = next;
        return Result::Ok;
    }
    if (c.first == 0) {
        // The fixed root has no chain to grow. With 512 entries, the step from 511 to 512 ends the
        // folder.
        if (next >= v.rootEntries)
            return extend ? Result::Denied : Result::NoFile;
        ++c.sector;
        c.index = next;
        return Result::Ok;
    }
    // With 16 entries per sector and 4 sectors per cluster, entry 48 starts sector 3 of the same
    // cluster, while entry 64 gives 4 % 4 = 0 and needs the next cluster.
    if ((next / EntriesPerSector(v)) % v.sectorsPerCluster != 0) {
        ++c.sector;
        c.index = next;
        return Result::Ok;
    }
    DWORD following = 0;
    if (Result r = NextInChain(v, c.cluster, following); r != Result::Ok)
        return r;
    if (following == 0) {
        if (!extend)
            return Result::NoFile;
        // The new cluster is zeroed before the folder's chain links to it.
        if (Result r = AllocateCluster(v, following); r != Result::Ok)
            return r;
        // A full volume comes back as Ok with cluster 0, not as an error.
        if (following == 0)
            return Result::Denied;
        // Zeroed entries read as kEntryEnd; leftover data would be taken for names. If the zeroing
        // fails, the cluster is given back and the write error is what the caller sees.
        if (Result r = WriteZeros(v, ClusterSector(v, following), v.sectorsPerCluster); r != Result::Ok) {
            FreeChain(v, following);
            return r;
        }
        if (Result r = PutFat(v, c.cluster, following); r != Result::Ok)
            return r;
    }
    // The cursor changes only once a step has succeeded, so after an error or NoFile it still
    // stands on the old entry.
    c.cluster = following;
    c.sector = ClusterSector(v, following);
    c.index = next;
    return Result::Ok;
}

// The entry pointer leads into the volume's one metadata window and holds only until the window
// moves, which reading the FAT in CursorNext can do. pos stays usable after that.
Result CursorEntry(Volume& v, const Cursor& c, BYTE*& entry, EntryPos& pos)
{
    if (Result r = MoveWindow(v, c.sector); r != Result::Ok)
        return r;
    pos.sector = c.sector;
    pos.offset = (c.index % EntriesPerSector(v)) * kEntrySize;
    entry = WindowAt(v, c.sector) + pos.offset;
    return Result::Ok;
}

// The low six attribute bits must be exactly 0x0F. That value contains the volume label bit, so
// callers need this test to tell name parts from labels. Deleted parts keep their attribute byte,
// hence the check of the first byte.
bool IsLongNamePart(const BYTE* e) { return (e[11] & 0x3F) == kAttrLongName && e[0] != kEntryFree; }
// The first byte alone covers both "." and "..".
bool IsDotEntry(const BYTE* e) { return e[0] == '.'; }

// Looks for f.name, which the caller must have set. Positions of long-name parts are gathered on
// the way, so that the run directly before the match can be removed together with it.
Result SearchFolder(Volume& v, DWORD folder, Found& f)
{
    Cursor c;
    if (Result r = CursorStart(v, c, folder); r != Result::Ok)
        return r;
    f.longNameParts.clear();
    for (;;) {
        BYTE* e = nullptr;
        EntryPos pos;
        if (Result r = CursorEntry(v, c, e, pos); r != Result::Ok)
            return r;
        if (e[0] == kEntryEnd)
            return Result::NoFile;
        if (e[0] == kEntryFree) {
            // A free slot breaks the run: parts before it do not belong to the next short entry.
            f.longNameParts.clear();
        } else if (IsLongNamePart(e)) {
            // When the list is full the oldest part is dropped, which keeps those nearest to the
            // short entry.
            if (f.longNameParts.size() == kMaxLongNameParts)
                f.longNameParts.erase(f.longNameParts.begin());
            f.longNameParts.push_back(pos);
        } else if ((e[11] & kAttrVolumeLabel) == 0 && !IsDotEntry(e) && SameShortName(e, f.name)) {
            f.pos = pos;
            f.entry = ReadDirEntry(std::span<const BYTE, kEntrySize>(e, kEntrySize));
            return Result::Ok;
        } else {
            // These parts belonged to another entry and must not be deleted with the one found
            // later.
            f.longNameParts.clear();
        }
        if (Result r = CursorNext(v, c, false); r != Result::Ok)
            return r;
    }
}

} // namespace

// NoFile means that only the last component is missing; f.folder and f.name then say where and
// under what name to create it. NoPath means an earlier component is missing or is not a folder.
Result FindPath(Volume& v, std::string_view path, Found& f)
{
    f = Found{};
    if (path.size() >= 2 && path[1] == ':') {
        // One digit only: "3:" gives 3, which must equal the volume's number.
        if (path[0] < '0' || path[0] > '9' || path[0] - '0' != v.number)
            return Result::InvalidDrive;
        path.remove_prefix(2);
    }
    DWORD folder = RootFolder(v);
    f.folder = folder;
    bool any = false;
    while (!path.empty()) {
        const size_t start = path.find_first_not_of('/');
        // Only slashes are left, as after "/Data/". For "/" or an empty path no component was
        // seen, and the result is the root.
        if (start == std::string_view::npos)
            break;
        path.remove_prefix(start);
        // Without a further slash, find returns npos and min turns it into the rest of the path.
        const size_t end = std::min(path.find('/'), path.size());
        const std::string_view component = path.substr(0, end);
        path.remove_prefix(end);
        const bool last = path.find_first_not_of('/') == std::string_view::npos;

        if (any) {
            // The previous component must be a folder to go on.
            if (!(f.entry.DIR_Attr & kAttrDirectory))
                return Result::NoPath;
            // A result of 0 stands for the fixed root and skips the cluster check.
            folder = FolderOf(v, f.entry.FirstCluster());
            if (folder != 0 && !IsValidCluster(v, folder))
                return Result::InternalError;
        }
        f.folder = folder;
        if (Result r = MakeShortName(component, f.name); r != Result::Ok)
            return r;
        // Clears what the parent folder left here. Open takes the first cluster and size of a new
        // file from this entry and would otherwise get the folder's chain.
        f.entry = DirEntry{};
        f.pos = EntryPos{};
        const Result r = SearchFolder(v, folder, f);
        if (r == Result::NoFile)
            return last ? Result::NoFile : Result::NoPath;
        if (r != Result::Ok)
            return r;
        any = true;
    }
    if (!any)
        f.isRoot = true;
    return Result::Ok;
}

// Does not look for duplicates; the caller must have searched the folder first. The entry is
// changed in the window only and reaches the medium with a later flush.
Result AddEntry(Volume& v, DWORD folder, const DirEntry& entry, EntryPos& pos)
{
    Cursor c;
    if (Result r = CursorStart(v, c, folder); r != Result::Ok)
        return r;
    for (;;) {
        BYTE* e = nullptr;
        if (Result r = CursorEntry(v, c, e, pos); r != Result::Ok)
            return r;
        // Taking the end slot moves the end on by one entry, which relies on new folder clusters
        // being zeroed.
        if (e[0] == kEntryEnd || e[0] == kEntryFree) {
            WriteDirEntry(entry, std::span<BYTE, kEntrySize>(e, kEntrySize));
            v.windowDirty = true;
            return Result::Ok;
        }
        if (Result r = CursorNext(v, c, true); r != Result::Ok)
            return r;
    }
}

// Marks the entries free by their first byte only. The cluster chain is left alone, and f must
// come from a successful lookup.
Result RemoveEntry(Volume& v, const Found& f)
{
    // Long-name parts go first: an interruption leaves the short entry whole.
    for (const EntryPos& part : f.longNameParts) {
        if (Result r = MoveWindow(v, part.sector); r != Result::Ok)
            return r;
        WindowAt(v, part.sector)[part.offset] = kEntryFree;
        v.windowDirty = true;
    }
    if (Result r = MoveWindow(v, f.pos.sector); r != Result::Ok)
        return r;
    WindowAt(v, f.pos.sector)[f.pos.offset] = kEntryFree;
    v.windowDirty = true;
    return Result::Ok;
}

// On an error empty stays false, so a folder that could not be read is not reported as empty.
Result IsFolderEmpty(Volume& v, DWORD folder, bool& empty)
{
    empty = false;
    Cursor c;
    if (Result r = CursorStart(v, c, folder); r != Result::Ok)
        return r;
    for (;;) {
        BYTE* e = nullptr;
        EntryPos pos;
        if (Result r = CursorEntry(v, c, e, pos); r != Result::Ok)
            return r;
        if (e[0] == kEntryEnd)
            break;
        if (e[0] != kEntryFree && !IsLongNamePart(e) && !IsDotEntry(e) && !(e[11] & kAttrVolumeLabel))
            return Result::Ok;
        const Result r = CursorNext(v, c, false);
        // A folder that fills its last cluster has no end marker; the end of the chain counts the
        // same.
        if (r == Result::NoFile)
            break;
        if (r != Result::Ok)
            return r;
    }
    empty = true;
    return Result::Ok;
}

Result ReadEntry(Volume& v, const EntryPos& pos, DirEntry& entry)
{
    if (Result r = MoveWindow(v, pos.sector); r != Result::Ok)
        return r;
    entry = ReadDirEntry(std::span<const BYTE, kEntrySize>(WindowAt(v, pos.sector) + pos.offset, kEntrySize));
    return Result::Ok;
}

Result StoreEntry(Volume& v, const EntryPos& pos, const DirEntry& entry)
{
    if (Result r = MoveWindow(v, pos.sector); r != Result::Ok)
        return r;
    WriteDirEntry(entry, std::span<BYTE, kEntrySize>(WindowAt(v, pos.sector) + pos.offset, kEntrySize));
    v.windowDirty = true;
    return Result::Ok;
}

namespace {

bool DirValid(const Dir& d)
{
    // The mount number catches a Dir opened before a remount of the same volume.
    return d.volume != nullptr && d.volume->mounted && d.mountId == d.volume->mountId;
}

} // namespace

Result OpenDir(Volume& v, Dir& d, std::string_view path)
{
    d = Dir{};
    if (Result r = EnsureMounted(v); r != Result::Ok)
        return r;
    Found f;
    const Result r = FindPath(v, path, f);
    // The whole path must name a folder, so a missing last component is a missing path here.
    if (r == Result::NoFile)
        return Result::NoPath;
    if (r != Result::Ok)
        return r;
    DWORD first = RootFolder(v);
    if (!f.isRoot) {
        if (!(f.entry.DIR_Attr & kAttrDirectory))
            return Result::NoPath;
        first = FolderOf(v, f.entry.FirstCluster());
    }
    Cursor c;
    if (Result r2 = CursorStart(v, c, first); r2 != Result::Ok)
        return r2;
    // Filled in only after every check, so a failed open leaves a Dir that ReadDir refuses.
    d.volume = &v;
    d.mountId = v.mountId;
    d.firstCluster = c.first;
    d.cluster = c.cluster;
    d.sector = c.sector;
    d.index = 0;
    return Result::Ok;
}

// Returns one entry per call and stores the position after it in d. The end is reported as Ok with
// an empty name, which is why info is cleared first.
Result ReadDir(Dir& d, FileInfo& info)
{
    info = FileInfo{};
    if (!DirValid(d))
        return Result::InvalidObject;
    Volume& v = *d.volume;
    if (Result r = EnsureMounted(v); r != Result::Ok)
        return r;
    // The values must follow the order of the fields in Cursor.
    Cursor c{d.firstCluster, d.cluster, d.sector, d.index};
    while (!d.ended) {
        BYTE* e = nullptr;
        EntryPos pos;
        if (Result r = CursorEntry(v, c, e, pos); r != Result::Ok)
            return r;
        if (e[0] == kEntryEnd) {
            d.ended = true;
            break;
        }
        const bool shown = e[0] != kEntryFree && !IsLongNamePart(e) && !IsDotEntry(e) && !(e[11] & kAttrVolumeLabel);
        if (shown) {
            // Copied before the step below, which may move the window and leave e pointing at
            // other data.
            const DirEntry entry = ReadDirEntry(std::span<const BYTE, kEntrySize>(e, kEntrySize));
            ShortNameText(e, info.name);
            info.attrib = entry.DIR_Attr;
            info.size = entry.DIR_FileSize;
            info.date = entry.DIR_WrtDate;
            info.time = entry.DIR_WrtTime;
        }
        const Result r = CursorNext(v, c, false);
        // An entry in the folder's last slot is still returned; the next call then reports the
        // end.
        if (r == Result::NoFile)
            d.ended = true;
        else if (r != Result::Ok)
            return r;
        d.cluster = c.cluster;
        d.sector = c.sector;
        d.index = c.index;
        if (shown)
            return Result::Ok;
    }
    return Result::Ok;
}

Result CloseDir(Dir& d)
{
    const bool valid = DirValid(d);
    d = Dir{};
    return valid ? Result::Ok : Result::InvalidObject;
}

Result Stat(Volume& v, std::string_view path, FileInfo& info)
{
    info = FileInfo{};
    if (Result r = EnsureMounted(v); r != Result::Ok)
        return r;
    Found f;
    if (Result r = FindPath(v, path, f); r != Result::Ok)
        return r;
    // The root has no directory entry to describe.
    if (f.isRoot)
        return Result::InvalidName;
    ShortNameText(f.entry.DIR_Name.data(), info.name);
    info.attrib = f.entry.DIR_Attr;
    info.size = f.entry.DIR_FileSize;
    info.date = f.entry.DIR_WrtDate;
    info.time = f.entry.DIR_WrtTime;
    return Result::Ok;
}

Result SetTime(Volume& v, std::string_view path, WORD date, WORD time)
{
    if (Result r = EnsureMounted(v); r != Result::Ok)
        return r;
    if (Result r = CheckWritable(v); r != Result::Ok)
        return r;
    Found f;
    if (Result r = FindPath(v, path, f); r != Result::Ok)
        return r;
    if (f.isRoot)
        return Result::InvalidName;
    // A writer with unsaved changes would replace the new time at its next sync.
    if (IsRegistered(v, f.pos))
        return Result::Locked;
    f.entry.DIR_WrtDate = date;
    f.entry.DIR_WrtTime = time;
    if (Result r = StoreEntry(v, f.pos, f.entry); r != Result::Ok)
        return r;
    return SyncVolume(v);
}

} // namespace fat
