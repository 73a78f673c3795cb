// Module-internal helpers shared by the operation files: mounting, the metadata window,
// data-sector I/O, the FAT table and folder walking.
#pragma once

#include "terminal/kernel/storage/fat/dir_entry.h"
#include "terminal/kernel/storage/fat/fat.h"

#include <string_view>
#include <vector>

namespace fat {

inline constexpr DWORD kNoSector = 0xFFFFFFFF;
inline constexpr DWORD kUnknownFree = 0xFFFFFFFF;
inline constexpr UINT kMaxFolderEntries = 65536;
inline constexpr UINT kMaxLongNameParts = 20;

// mount.cpp
Result EnsureMounted(Volume& v);
Result CheckWritable(Volume& v);
void ResetWindow(Volume& v);

// volume_io.cpp: the metadata window
Result FlushWindow(Volume& v);
Result MoveWindow(Volume& v, DWORD sector, UINT span = 1);
BYTE* WindowAt(Volume& v, DWORD sector);
Result SyncVolume(Volume& v);  // window, FSInfo, then the medium's own cache

// volume_io.cpp: data sectors, bypassing the window
Result ReadData(Volume& v, DWORD sector, UINT count, BYTE* buffer);
Result WriteData(Volume& v, DWORD sector, UINT count, const BYTE* buffer);
Result WriteZeros(Volume& v, DWORD sector, UINT count);

// volume_io.cpp: the FAT
inline DWORD ClusterBytes(const Volume& v) { return v.sectorsPerCluster * v.sectorSize; }
inline bool IsValidCluster(const Volume& v, DWORD c) { return c >= 2 && c < v.clusterCount + 2; }
inline DWORD ClusterSector(const Volume& v, DWORD c) { return v.dataStart + (c - 2) * v.sectorsPerCluster; }
DWORD EndOfChain(const Volume& v);
Result GetFat(Volume& v, DWORD cluster, DWORD& value);
Result PutFat(Volume& v, DWORD cluster, DWORD value);
// next = 0 at the end of the chain; InternalError for a free, reserved or out-of-range link.
Result NextInChain(Volume& v, DWORD cluster, DWORD& next);
// A free cluster marked end-of-chain, not yet linked; 0 when the volume is full.
Result AllocateCluster(Volume& v, DWORD& cluster);
Result FreeChain(Volume& v, DWORD first);
// Counts the clusters of a chain; InternalError for a loop or a bad link.
Result ChainLength(Volume& v, DWORD first, DWORD& length);

// directory.cpp
inline DWORD RootFolder(const Volume& v) { return v.type == FatType::Fat32 ? v.rootCluster : 0; }
// The folder a directory entry's cluster names (0 in an entry means the root).
inline DWORD FolderOf(const Volume& v, DWORD cluster) { return cluster == 0 ? RootFolder(v) : cluster; }

struct Found {
    bool isRoot = false;           // the path named the root folder
    DWORD folder = 0;              // folder holding the entry (RootFolder for the root)
    ShortName name{};              // last component, also when it was not found
    EntryPos pos;
    DirEntry entry;
    std::vector<EntryPos> longNameParts;  // long-name entries just before the entry
};

// Ok: found. NoFile: the last component is missing (folder and name are set).
// NoPath: a folder on the way is missing. InvalidName, InvalidDrive, or an I/O error.
Result FindPath(Volume& v, std::string_view path, Found& found);
Result AddEntry(Volume& v, DWORD folder, const DirEntry& entry, EntryPos& pos);
Result RemoveEntry(Volume& v, const Found& found);
Result IsFolderEmpty(Volume& v, DWORD folder, bool& empty);
Result ReadEntry(Volume& v, const EntryPos& pos, DirEntry& entry);
Result StoreEntry(Volume& v, const EntryPos& pos, const DirEntry& entry);

// open-file registry (file.cpp)
bool IsRegistered(const Volume& v, const EntryPos& pos);

inline WORD StampTime(DWORD ts) { return static_cast<WORD>(ts); }
inline WORD StampDate(DWORD ts) { return static_cast<WORD>(ts >> 16); }

} // namespace fat
