// Operations on names: unlink, rename and make folder.
#include "terminal/kernel/storage/fat/volume_io.h"

#include <vector>

namespace fat {

namespace {

// Changes folder entries for whole names, without opening files. Each operation first mounts the
// volume and checks write protection here, then resolves its path with FindPath and ends with
// SyncVolume. Sector edits pass through the volume's single window, so pointers into it last only
// until the window moves. The steps are ordered so that an interruption costs clusters or leaves a
// double name rather than a broken one.
Result Prepare(Volume& v)
{
    if (Result r = EnsureMounted(v); r != Result::Ok)
        return r;
    return CheckWritable(v);
}

// The folder that holds `folder`, read from its ".." entry.
Result ParentFolder(Volume& v, DWORD folder, DWORD& parent)
{
    if (Result r = MoveWindow(v, ClusterSector(v, folder)); r != Result::Ok)
        return r;
    // ".." is the second entry of a folder's first cluster, hence one entry past the start.
    const BYTE* dotdot = WindowAt(v, ClusterSector(v, folder)) + kEntrySize;
    if (dotdot[0] != '.' || dotdot[1] != '.')
        return Result::InternalError;
    // MkDir and Rename store 0 here for the root, so the raw number goes through FolderOf before
    // it is compared with other folders.
    parent = FolderOf(v, ReadDirEntry(std::span<const BYTE, kEntrySize>(dotdot, kEntrySize)).FirstCluster());
    return Result::Ok;
}

// True when `folder` is `ancestor` or lies somewhere below it.
Result IsWithin(Volume& v, DWORD folder, DWORD ancestor, bool& within)
{
    within = false;
    // Climbs one ".." per step. A sound path cannot pass more folders than there are clusters, so
    // the limit ends a loop in damaged entries with InternalError.
    for (DWORD steps = 0; steps <= v.clusterCount; ++steps) {
        // Tested before the root check, so a folder counts as being within itself.
        if (folder == ancestor) {
            within = true;
            return Result::Ok;
        }
        if (folder == RootFolder(v))
            return Result::Ok;
        if (!IsValidCluster(v, folder))
            return Result::InternalError;
        if (Result r = ParentFolder(v, folder, folder); r != Result::Ok)
            return r;
    }
    return Result::InternalError;
}

} // namespace

Result Unlink(Volume& v, std::string_view path)
{
    if (Result r = Prepare(v); r != Result::Ok)
        return r;
    Found f;
    if (Result r = FindPath(v, path, f); r != Result::Ok)
        return r;
    if (f.isRoot)
        return Result::InvalidName;
    // An open file keeps its entry; removing it would leave the file working on freed clusters.
    if (IsRegistered(v, f.pos))
        return Result::Locked;
    if (f.entry.DIR_Attr & kAttrReadOnly)
        return Result::Denied;
    const DWORD first = f.entry.FirstCluster();
    if (f.entry.DIR_Attr & kAttrDirectory) {
        // A folder always owns a cluster, for "." and "..", so an invalid number here means
        // damage; a file may have 0.
        if (!IsValidCluster(v, first))
            return Result::InternalError;
        bool empty = false;
        if (Result r = IsFolderEmpty(v, first, empty); r != Result::Ok)
            return r;
        if (!empty)
            return Result::Denied;
    }
    // The entry goes before its clusters: an interruption leaves lost clusters, never a
    // name pointing at clusters another file may take.
    if (Result r = RemoveEntry(v, f); r != Result::Ok)
        return r;
    // Without this flush the removed entry could still sit in the window while FreeChain changes
    // the FAT, and the order above would not hold on the medium.
    if (Result r = FlushWindow(v); r != Result::Ok)
        return r;
    // An empty file has no chain to free.
    if (first != 0)
        if (Result r = FreeChain(v, first); r != Result::Ok)
            return r;
    return SyncVolume(v);
}

Result Rename(Volume& v, std::string_view oldPath, std::string_view newPath)
{
    if (Result r = Prepare(v); r != Result::Ok)
        return r;
    Found from;
    if (Result r = FindPath(v, oldPath, from); r != Result::Ok)
        return r;
    if (from.isRoot)
        return Result::InvalidName;
    if (IsRegistered(v, from.pos))
        return Result::Locked;
    Found to;
    Result r = FindPath(v, newPath, to);
    if (r == Result::Ok)
        return to.isRoot ? Result::InvalidName : Result::Exists;
    // NoFile is the wanted answer: the name is free, and `to` carries the target folder and the
    // short name. Renaming something to its present name ends above as Exists.
    if (r != Result::NoFile)
        return r;

    if (to.folder == from.folder) {
        // Same folder: the short name changes in place, one sector write.
        // Long-name parts would no longer match; they go first.
        for (const EntryPos& part : from.longNameParts) {
            if (r = MoveWindow(v, part.sector); r != Result::Ok)
                return r;
            WindowAt(v, part.sector)[part.offset] = kEntryFree;
            // The bytes were changed directly in the window, so it has to be marked for writing by
            // hand.
            v.windowDirty = true;
        }
        DirEntry e = from.entry;
        e.DIR_Name = to.name;
        // These bits can describe the letter case of the old short name, so they must not carry
        // over to the new one.
        e.DIR_NTRes = 0;
        if (r = StoreEntry(v, from.pos, e); r != Result::Ok)
            return r;
        return SyncVolume(v);
    }

    const bool folder = (from.entry.DIR_Attr & kAttrDirectory) != 0;
    const DWORD cluster = from.entry.FirstCluster();
    if (folder) {
        if (!IsValidCluster(v, cluster))
            return Result::InternalError;
        bool within = false;
        // Climbs from the target folder. Moving /A to /A/B/C finds A on the way up and is denied;
        // otherwise A would hang below itself, cut off from the root.
        if (r = IsWithin(v, to.folder, cluster, within); r != Result::Ok)
            return r;
        if (within)
            return Result::Denied;  // a folder cannot move into itself
    }
    // The new entry reaches the medium before the old one goes, so an interruption leaves
    // the file under both names rather than under none.
    DirEntry e = from.entry;
    e.DIR_Name = to.name;
    e.DIR_NTRes = 0;
    EntryPos pos;
    if (r = AddEntry(v, to.folder, e, pos); r != Result::Ok)
        return r;
    if (r = FlushWindow(v); r != Result::Ok)
        return r;
    // A moved folder still names its old parent in "..", and IsWithin relies on that entry, so it
    // is pointed at the new one.
    if (folder) {
        const DWORD sector = ClusterSector(v, cluster);
        if (r = MoveWindow(v, sector); r != Result::Ok)
            return r;
        BYTE* dotdot = WindowAt(v, sector) + kEntrySize;
        if (dotdot[0] == '.' && dotdot[1] == '.') {
            DirEntry d = ReadDirEntry(std::span<const BYTE, kEntrySize>(dotdot, kEntrySize));
            // The root is written as 0 even on FAT32, where it has a real cluster number.
            d.SetFirstCluster(to.folder == RootFolder(v) ? 0 : to.folder);
            WriteDirEntry(d, std::span<BYTE, kEntrySize>(dotdot, kEntrySize));
            v.windowDirty = true;
        }
    }
    if (r = RemoveEntry(v, from); r != Result::Ok)
        return r;
    return SyncVolume(v);
}

// Builds the folder's cluster completely before any entry points to it, so the new name never
// leads to stale data. If writing the cluster or adding the entry fails, the cluster is given
// back.
Result MkDir(Volume& v, std::string_view path)
{
    if (Result r = Prepare(v); r != Result::Ok)
        return r;
    Found f;
    Result r = FindPath(v, path, f);
    if (r == Result::Ok)
        return f.isRoot ? Result::InvalidName : Result::Exists;
    if (r != Result::NoFile)
        return r;

    DWORD cluster = 0;
    if (r = AllocateCluster(v, cluster); r != Result::Ok)
        return r;
    // Success with cluster 0 means that no free cluster was found.
    if (cluster == 0)
        return Result::Denied;
    const DWORD ts = v.device->Timestamp();
    DirEntry e;
    e.DIR_Attr = kAttrDirectory;
    e.DIR_CrtTime = e.DIR_WrtTime = StampTime(ts);
    e.DIR_CrtDate = e.DIR_WrtDate = e.DIR_LstAccDate = StampDate(ts);

    // The whole first cluster, "." and ".." included, goes to the medium in one call.
    std::vector<BYTE> first(static_cast<size_t>(ClusterBytes(v)), 0);
    DirEntry dot = e;
    dot.DIR_Name.fill(' ');
    dot.DIR_Name[0] = '.';
    dot.SetFirstCluster(cluster);
    WriteDirEntry(dot, std::span<BYTE, kEntrySize>(first.data(), kEntrySize));
    DirEntry dotdot = dot;
    // Copied from ".", so only the second character and the cluster differ.
    dotdot.DIR_Name[1] = '.';
    dotdot.SetFirstCluster(f.folder == RootFolder(v) ? 0 : f.folder);
    WriteDirEntry(dotdot, std::span<BYTE, kEntrySize>(first.data() + kEntrySize, kEntrySize));
    const DWORD sector = ClusterSector(v, cluster);
    // The cluster is written past the window, so an overlapping window would go stale and could
    // later overwrite it. For sectors 100 to 107, a window at 107 overlaps and one at 108 does
    // not. It is flushed before being dropped because it may also hold sectors outside the
    // cluster.
    if (v.windowSpan != 0 && v.windowSector < sector + v.sectorsPerCluster && sector < v.windowSector + v.windowSpan) {
        if (r = FlushWindow(v); r != Result::Ok)
            return r;
        v.windowSector = kNoSector;
        v.windowSpan = 0;
    }
    if (v.device->WriteFolderCluster(sector, v.sectorsPerCluster, first) != DiskResult::Ok) {
        // The result is ignored so that the caller sees the first error.
        FreeChain(v, cluster);
        return Result::DiskError;
    }

    e.DIR_Name = f.name;
    e.SetFirstCluster(cluster);
    EntryPos pos;
    if (r = AddEntry(v, f.folder, e, pos); r != Result::Ok) {
        FreeChain(v, cluster);
        return r;
    }
    return SyncVolume(v);
}

} // namespace fat
