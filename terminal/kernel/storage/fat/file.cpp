// Open files: opening with the sharing rule, reading, writing, seeking, truncating, syncing, closing.
#include "terminal/kernel/storage/fat/volume_io.h"

#include <algorithm>
#include <cstring>

namespace fat {

namespace {

// A file is known by the place of its entry, not by its path, so "a.txt" and "/A.TXT" count as the
// same file. The pointer holds only until openFiles changes.
Volume::OpenEntry* FindOpen(Volume& v, const EntryPos& pos)
{
    for (auto& o : v.openFiles)
        if (o.pos == pos)
            return &o;
    return nullptr;
}

// A file open for writing is never open twice, and a file open at all is not opened for writing.
Result Register(Volume& v, const EntryPos& pos, bool writer)
{
    if (Volume::OpenEntry* o = FindOpen(v, pos)) {
        if (writer || o->writer)
            return Result::Locked;
        // Reached by readers only, so a count above 1 always means shared reading.
        ++o->handles;
        return Result::Ok;
    }
    v.openFiles.push_back({pos, writer, 1});
    return Result::Ok;
}

// The record goes with its last handle, which lifts the lock on the file. A position that is not
// registered is ignored.
void Release(Volume& v, const EntryPos& pos)
{
    auto it = std::find_if(v.openFiles.begin(), v.openFiles.end(), [&](const auto& o) { return o.pos == pos; });
    if (it != v.openFiles.end() && --it->handles == 0)
        v.openFiles.erase(it);
}

Result Validate(File& f)
{
    // A remount changes the volume's mount number, so files from before it are refused.
    if (f.volume == nullptr || !f.volume->mounted || f.mountId != f.volume->mountId)
        return Result::InvalidObject;
    if (f.volume->device->Status() & kStatusNotInitialized)
        return Result::NotReady;
    return Result::Ok;
}

// Keeps device failures and damaged chains in the file; other results pass through without
// blocking it. After that, reads, writes, seeks and syncs return the stored error, and Close no
// longer writes.
Result Fail(File& f, Result r)
{
    if (r == Result::DiskError || r == Result::InternalError)
        f.error = r;
    return r;
}

Result FlushBuffer(File& f)
{
    if (!f.bufferDirty)
        return Result::Ok;
    if (Result r = WriteData(*f.volume, f.bufferSector, 1, f.buffer.data()); r != Result::Ok)
        return r;
    // Cleared only after a successful write, so a failed one keeps the data marked as unsaved.
    f.bufferDirty = false;
    return Result::Ok;
}

Result LoadBuffer(File& f, DWORD sector, bool read)
{
    if (f.bufferSector == sector)
        return Result::Ok;
    if (Result r = FlushBuffer(f); r != Result::Ok)
        return r;
    // If the read below fails, the buffer must not pass for the old sector, whose bytes may be
    // partly overwritten.
    f.bufferSector = kNoSector;
    if (read) {
        if (Result r = ReadData(*f.volume, sector, 1, f.buffer.data()); r != Result::Ok)
            return r;
    } else {
        // Otherwise bytes of the previous sector would reach the medium behind the new data.
        std::fill(f.buffer.begin(), f.buffer.end(), BYTE{0});
    }
    f.bufferSector = sector;
    return Result::Ok;
}

// The cluster that holds the byte at the position; with `extend` the chain grows to reach it
// and cluster is 0 when the volume is full.
Result LocateCluster(File& f, bool extend, DWORD& cluster)
{
    Volume& v = *f.volume;
    cluster = 0;
    // With 4096-byte clusters, position 10000 gives index 2, the third cluster of the chain.
    const DWORD index = f.position / ClusterBytes(v);
    if (f.firstCluster == 0) {
        if (!extend)
            return Result::InternalError;
        DWORD c = 0;
        // A full volume returns Ok here while cluster is still 0, which Write turns into a short
        // count.
        if (Result r = AllocateCluster(v, c); r != Result::Ok || c == 0)
            return r;
        f.firstCluster = c;
        f.modified = true;
        f.currentCluster = c;
        f.currentIndex = 0;
    }
    // Links lead forward only, so going back means starting again at the first cluster. Going
    // forward continues from the remembered one, which keeps sequential access cheap.
    if (f.currentCluster == 0 || index < f.currentIndex) {
        f.currentCluster = f.firstCluster;
        f.currentIndex = 0;
    }
    while (f.currentIndex < index) {
        // A chain cannot have more links than the volume has clusters; one that does is a loop.
        if (f.currentIndex >= v.clusterCount)
            return Result::InternalError;
        DWORD next = 0;
        if (Result r = NextInChain(v, f.currentCluster, next); r != Result::Ok)
            return r;
        if (next == 0) {
            if (!extend)
                return Result::InternalError;  // chain shorter than the size
            if (Result r = AllocateCluster(v, next); r != Result::Ok || next == 0)
                return r;
            if (Result r = PutFat(v, f.currentCluster, next); r != Result::Ok)
                return r;
        }
        f.currentCluster = next;
        ++f.currentIndex;
    }
    cluster = f.currentCluster;
    return Result::Ok;
}

// Writes the entry (size, first cluster, time) and everything the volume holds back.
Result SyncFile(File& f)
{
    Volume& v = *f.volume;
    // Data goes out before the entry whose size covers it.
    if (Result r = FlushBuffer(f); r != Result::Ok)
        return r;
    if (f.modified) {
        DirEntry e;
        // The entry is read again and changed in place, so the name, creation time and other
        // attributes survive.
        if (Result r = ReadEntry(v, f.entry, e); r != Result::Ok)
            return r;
        const DWORD ts = v.device->Timestamp();
        e.DIR_Attr |= kAttrArchive;
        e.DIR_FileSize = f.size;
        e.SetFirstCluster(f.firstCluster);
        e.DIR_WrtTime = StampTime(ts);
        e.DIR_WrtDate = StampDate(ts);
        e.DIR_LstAccDate = StampDate(ts);
        if (Result r = StoreEntry(v, f.entry, e); r != Result::Ok)
            return r;
        f.modified = false;
    }
    // Runs for an unmodified file too, because the volume may hold back other changes.
    return SyncVolume(v);
}

// The first cluster and size stay 0; the first write allocates the chain. found must come from a
// FindPath that ended in NoFile, as its folder and name are used.
Result CreateEntry(Volume& v, const Found& found, EntryPos& pos)
{
    const DWORD ts = v.device->Timestamp();
    DirEntry e;
    e.DIR_Name = found.name;
    e.DIR_Attr = kAttrArchive;
    e.DIR_CrtTime = e.DIR_WrtTime = StampTime(ts);
    e.DIR_CrtDate = e.DIR_WrtDate = e.DIR_LstAccDate = StampDate(ts);
    return AddEntry(v, found.folder, e, pos);
}

// Empties an existing file: the entry lets go of the chain on the medium before the chain is freed.
Result EmptyEntry(Volume& v, const Found& found)
{
    // A copy: found keeps the old values, so Open has to reset its own entry afterwards.
    DirEntry e = found.entry;
    const DWORD old = e.FirstCluster();
    const DWORD ts = v.device->Timestamp();
    e.SetFirstCluster(0);
    e.DIR_FileSize = 0;
    e.DIR_Attr |= kAttrArchive;
    e.DIR_WrtTime = StampTime(ts);
    e.DIR_WrtDate = e.DIR_LstAccDate = StampDate(ts);
    if (Result r = StoreEntry(v, found.pos, e); r != Result::Ok)
        return r;
    // StoreEntry changes only the window. Written out now, an interruption can at worst lose
    // clusters, not leave the entry pointing at clusters that another file may take.
    if (Result r = FlushWindow(v); r != Result::Ok)
        return r;
    return old == 0 ? Result::Ok : FreeChain(v, old);
}

} // namespace

bool IsRegistered(const Volume& v, const EntryPos& pos)
{
    return std::any_of(v.openFiles.begin(), v.openFiles.end(), [&](const auto& o) { return o.pos == pos; });
}

Result Open(Volume& v, File& f, std::string_view path, BYTE mode)
{
    // Reusing a live File would drop its unsaved data and leave its registration behind. One from
    // before a remount may be overwritten.
    if (IsOpen(f) && Validate(f) == Result::Ok)
        return Result::InvalidParameter;
    f = File{};
    if (Result r = EnsureMounted(v); r != Result::Ok)
        return r;
    const BYTE disposition = mode & (kModeCreateNew | kModeCreateAlways | kModeOpenAlways);
    const bool writer = (mode & kModeWrite) != 0;
    // Creating or emptying a file changes the medium even when only read access is asked for.
    if (writer || disposition != kModeOpenExisting)
        if (Result r = CheckWritable(v); r != Result::Ok)
            return r;

    Found found;
    Result r = FindPath(v, path, found);
    if (r == Result::Ok && found.isRoot)
        return Result::InvalidName;
    // NoFile goes on, since found then says where the file can be created.
    if (r != Result::Ok && r != Result::NoFile)
        return r;
    const bool exists = r == Result::Ok;
    bool created = false;
    if (exists) {
        if (disposition == kModeCreateNew)
            return Result::Exists;
        // With a creating mode the name is already taken by the folder, hence Denied and not
        // NoFile.
        if (found.entry.DIR_Attr & kAttrDirectory)
            return disposition == kModeOpenExisting ? Result::NoFile : Result::Denied;
        if ((writer || disposition == kModeCreateAlways) && (found.entry.DIR_Attr & kAttrReadOnly))
            return Result::Denied;
        // Must come before EmptyEntry: Register repeats the sharing rule further down, but by then
        // the contents of a file open elsewhere would be gone.
        if (FindOpen(v, found.pos) != nullptr && (writer || FindOpen(v, found.pos)->writer ||
                                                  disposition == kModeCreateAlways))
            return Result::Locked;
        if (disposition == kModeCreateAlways) {
            if (r = EmptyEntry(v, found); r != Result::Ok)
                return r;
            // The checks below read found, which still describes the old contents.
            found.entry.SetFirstCluster(0);
            found.entry.DIR_FileSize = 0;
            created = true;
        }
    } else {
        if (disposition == kModeOpenExisting)
            return Result::NoFile;
        if (r = CreateEntry(v, found, found.pos); r != Result::Ok)
            return r;
        created = true;
    }

    // Refuse a damaged chain now rather than in the middle of a read.
    const DWORD first = found.entry.FirstCluster();
    const DWORD size = found.entry.DIR_FileSize;
    // A file without a cluster must have size 0; any other must start at a valid cluster.
    if (first == 0 ? size != 0 : !IsValidCluster(v, first))
        return Result::InternalError;
    DWORD length = 0;
    if (r = ChainLength(v, first, length); r != Result::Ok)
        return r;
    // Rounds the size up to whole clusters: 10000 bytes at 4096 need (10000 + 4095) / 4096 = 3.
    // The sum is 64-bit because a size near 4 GiB would wrap in 32. A chain longer than needed is
    // accepted.
    if ((size + static_cast<unsigned long long>(ClusterBytes(v)) - 1) / ClusterBytes(v) > length)
        return Result::InternalError;

    // Registered last, after every check that can refuse the file, so none of those exits has to
    // release it.
    if (r = Register(v, found.pos, writer); r != Result::Ok)
        return r;
    f.volume = &v;
    f.mountId = v.mountId;
    f.mode = mode;
    // A new or emptied file gets its entry written at the next sync even if nothing is written to
    // it.
    f.modified = created;
    f.size = size;
    f.firstCluster = first;
    f.entry = found.pos;
    f.buffer.assign(v.sectorSize, 0);
    return Result::Ok;
}

// A valid file, not stopped by an earlier error, opened for the access wanted.
Result CheckAccess(File& f, BYTE wanted)
{
    if (Result r = Validate(f); r != Result::Ok)
        return r;
    if (f.error != Result::Ok)
        return f.error;
    if (!(f.mode & wanted))
        return Result::Denied;
    return Result::Ok;
}

Result Read(File& f, std::span<BYTE> buffer, UINT& bytesRead)
{
    bytesRead = 0;
    if (Result r = CheckAccess(f, kModeRead); r != Result::Ok)
        return r;
    Volume& v = *f.volume;
    const DWORD ss = v.sectorSize;
    // The position never passes the size, so the subtraction cannot wrap. At the end of the file
    // it gives 0, and the call returns Ok with no bytes.
    DWORD remain = static_cast<DWORD>(std::min<unsigned long long>(buffer.size(), f.size - f.position));
    BYTE* out = buffer.data();
    while (remain > 0) {
        DWORD cluster = 0;
        if (Result r = LocateCluster(f, false, cluster); r != Result::Ok)
            return Fail(f, r);
        const DWORD inCluster = f.position % ClusterBytes(v);
        const DWORD sector = ClusterSector(v, cluster) + inCluster / ss;
        const DWORD offset = f.position % ss;
        DWORD n = 0;
        if (offset == 0 && remain >= ss) {
            // Whole sectors go straight to the caller, up to the end of the cluster. With 512-byte
            // sectors, 8 per cluster, position 5120 and 3000 bytes left, this is min(5, 8 - 2) = 5
            // sectors; the last 440 bytes go through the buffer.
            const UINT count = std::min<DWORD>(remain / ss, v.sectorsPerCluster - inCluster / ss);
            // The direct read bypasses the buffer, so newer bytes held there must reach the medium
            // first.
            if (f.bufferDirty && f.bufferSector >= sector && f.bufferSector < sector + count)
                if (Result r = FlushBuffer(f); r != Result::Ok)
                    return Fail(f, r);
            if (Result r = ReadData(v, sector, count, out); r != Result::Ok)
                return Fail(f, r);
            n = count * ss;
        } else {
            if (Result r = LoadBuffer(f, sector, true); r != Result::Ok)
                return Fail(f, r);
            n = std::min(ss - offset, remain);
            std::memcpy(out, f.buffer.data() + offset, n);
        }
        out += n;
        remain -= n;
        // Moved after each piece, so on an error bytesRead still tells how much arrived.
        f.position += n;
        bytesRead += n;
    }
    return Result::Ok;
}

Result Write(File& f, std::span<const BYTE> data, UINT& bytesWritten)
{
    bytesWritten = 0;
    if (Result r = CheckAccess(f, kModeWrite); r != Result::Ok)
        return r;
    Volume& v = *f.volume;
    const DWORD ss = v.sectorSize;
    // A file never grows past 4 GiB - 1.
    DWORD remain = static_cast<DWORD>(std::min<unsigned long long>(data.size(), 0xFFFFFFFFull - f.position));
    const BYTE* in = data.data();
    while (remain > 0) {
        DWORD cluster = 0;
        if (Result r = LocateCluster(f, true, cluster); r != Result::Ok)
            return Fail(f, r);
        if (cluster == 0)
            break;  // volume full: a short count
        const DWORD inCluster = f.position % ClusterBytes(v);
        const DWORD sector = ClusterSector(v, cluster) + inCluster / ss;
        const DWORD offset = f.position % ss;
        DWORD n = 0;
        if (offset == 0 && remain >= ss) {
            const UINT count = std::min<DWORD>(remain / ss, v.sectorsPerCluster - inCluster / ss);
            // Left in place, the old buffer could be flushed later over the new data, or be read
            // back instead of it.
            if (f.bufferSector >= sector && f.bufferSector < sector + count) {
                f.bufferSector = kNoSector;  // overwritten below
                f.bufferDirty = false;
            }
            if (Result r = WriteData(v, sector, count, in); r != Result::Ok)
                return Fail(f, r);
            n = count * ss;
        } else {
            // A sector that starts at or beyond the end holds nothing of the file yet.
            const bool read = !(offset == 0 && f.position >= f.size);
            // A write that covers part of a sector needs the old bytes around it.
            if (Result r = LoadBuffer(f, sector, read); r != Result::Ok)
                return Fail(f, r);
            n = std::min(ss - offset, remain);
            std::memcpy(f.buffer.data() + offset, in, n);
            // The sector stays in memory until another one is loaded or the file is synced, so
            // small writes in a row share one device write.
            f.bufferDirty = true;
        }
        in += n;
        remain -= n;
        f.position += n;
        bytesWritten += n;
        // Overwriting inside the file leaves the size alone.
        if (f.position > f.size)
            f.size = f.position;
        f.modified = true;
    }
    return Result::Ok;
}

Result Seek(File& f, DWORD offset)
{
    if (Result r = Validate(f); r != Result::Ok)
        return r;
    if (f.error != Result::Ok)
        return f.error;
    if (offset <= f.size || !(f.mode & kModeWrite)) {
        // The limit matters for read-only files; a writable one gets here only with an offset
        // inside the file.
        f.position = std::min(offset, f.size);
        return Result::Ok;
    }
    // Growing a file by seeking fills the new part with zeros, not with what the clusters held.
    f.position = f.size;
    static constexpr BYTE kZeros[4096] = {};
    while (f.position < offset) {
        // A gap of 10000 bytes is written as 4096, 4096 and 1808.
        const DWORD n = std::min<DWORD>(offset - f.position, sizeof kZeros);
        UINT written = 0;
        // Write itself moves the position and the size, which is what brings the loop to its end.
        if (Result r = Write(f, {kZeros, n}, written); r != Result::Ok)
            return r;
        // On a full volume Write returns Ok with nothing written, so without this stop the loop
        // would never end.
        if (written < n)
            break;  // volume full: the file ends where the space did
    }
    return Result::Ok;
}

Result Truncate(File& f)
{
    if (Result r = CheckAccess(f, kModeWrite); r != Result::Ok)
        return r;
    if (f.position >= f.size)
        return Result::Ok;
    Volume& v = *f.volume;
    if (Result r = FlushBuffer(f); r != Result::Ok)
        return Fail(f, r);
    // The buffered sector may lie in a cluster that is about to be freed.
    f.bufferSector = kNoSector;

    // The entry is shortened on the medium before any cluster is freed.
    DWORD cut = 0;  // first cluster to free
    DWORD last = 0;
    if (f.position == 0) {
        cut = f.firstCluster;
        f.firstCluster = 0;
    } else {
        const DWORD keep = f.position;
        // Steps back to the last byte kept. With 4096-byte clusters and a cut at 4096, position
        // 4096 would mean the second cluster, while 4095 finds the first, the last one to keep.
        f.position = keep - 1;
        if (Result r = LocateCluster(f, false, last); r != Result::Ok)
            return Fail(f, r);
        f.position = keep;
        if (Result r = NextInChain(v, last, cut); r != Result::Ok)
            return Fail(f, r);
    }
    f.size = f.position;
    f.modified = true;
    // The remembered cluster may be in the part cut off, so the next access starts from the
    // beginning of the chain.
    f.currentCluster = 0;
    if (Result r = SyncFile(f); r != Result::Ok)
        return Fail(f, r);
    // The kept part gets its own end first; otherwise its last link would lead into freed
    // clusters.
    if (last != 0 && cut != 0)
        if (Result r = PutFat(v, last, EndOfChain(v)); r != Result::Ok)
            return Fail(f, r);
    if (cut != 0)
        if (Result r = FreeChain(v, cut); r != Result::Ok)
            return Fail(f, r);
    return Result::Ok;
}

Result Sync(File& f)
{
    if (Result r = Validate(f); r != Result::Ok)
        return r;
    if (f.error != Result::Ok)
        return f.error;
    if (Result r = SyncFile(f); r != Result::Ok)
        return Fail(f, r);
    return Result::Ok;
}

Result Close(File& f)
{
    Result r = Validate(f);
    if (r == Result::Ok) {
        // After a stored error nothing more is written, and that error is returned.
        r = f.error != Result::Ok ? f.error : SyncFile(f);
        // Done even when the sync failed, or the file would stay locked. It needs f.entry, so it
        // comes before the reset.
        Release(*f.volume, f.entry);
    }
    // The object is free again whatever the sync said; a failed sync is still reported.
    f = File{};
    return r;
}

} // namespace fat
