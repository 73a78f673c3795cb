// The FAT module: FAT12/16/32 volumes with 8.3 names over a BlockDevice.
//
// Usage: Mount() registers a device with a Volume (the medium is read on first use);
// Open/Read/Write/Seek/Truncate/Sync/Close work on a File, OpenDir/ReadDir/CloseDir list a
// folder, and Stat/Unlink/Rename/MkDir/GetFree/Format work on names and whole volumes.
// Paths are relative to the volume, '/' separated, with an optional leading '/' and an
// optional "<n>:" prefix that must name the volume's own number ("0:/Data/a.txt").
// Names are 8.3: stored upper-cased, matched without regard to case; bytes 0x81-0xFE start a
// double-byte character (Big5, GBK) whose second byte is kept as it is.
//
// Results are Result codes; nothing throws out of the module.
//
// Thread safety: none inside. A Volume and every File and Dir on it must be used by one
// thread at a time (the kernel holds the volume's lock around each call). Different volumes
// may be used from different threads at once.
//
// Sharing: a file open with Write access cannot be opened again, and a file open at all
// cannot be opened with Write access, unlinked or renamed (Result::Locked).
// Format refuses while any file of the volume is open.
#pragma once

#include "terminal/kernel/storage/fat/block_device.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace fat {

// The codes keep the numbers the volume layer expects (0 ok, 4 no file, 6 invalid name, 8 exists).
enum class Result : int {
    Ok = 0,
    DiskError = 1,          // the device failed a read or write
    InternalError = 2,      // damaged chain or entry (loop, cluster out of range, size beyond chain)
    NotReady = 3,
    NoFile = 4,
    NoPath = 5,
    InvalidName = 6,
    Denied = 7,             // wrong access, folder full, folder not empty, read-only
    Exists = 8,
    InvalidObject = 9,      // a File or Dir that is not open (or from before a remount)
    WriteProtected = 10,
    InvalidDrive = 11,
    NotEnabled = 12,        // volume without a device
    NoFileSystem = 13,      // no valid FAT boot sector
    FormatAborted = 14,
    Timeout = 15,
    Locked = 16,            // sharing rule above
    NotEnoughCore = 17,
    TooManyOpenFiles = 18,
    InvalidParameter = 19,
};

enum class FatType : BYTE { None = 0, Fat12 = 1, Fat16 = 2, Fat32 = 3 };

// Attribute bits of a directory entry.
inline constexpr BYTE kAttrReadOnly = 0x01;
inline constexpr BYTE kAttrHidden = 0x02;
inline constexpr BYTE kAttrSystem = 0x04;
inline constexpr BYTE kAttrVolumeLabel = 0x08;
inline constexpr BYTE kAttrDirectory = 0x10;
inline constexpr BYTE kAttrArchive = 0x20;
inline constexpr BYTE kAttrLongName = 0x0F;

// Open modes: an access part and one disposition.
inline constexpr BYTE kModeRead = 0x01;
inline constexpr BYTE kModeWrite = 0x02;
inline constexpr BYTE kModeOpenExisting = 0x00;
inline constexpr BYTE kModeCreateNew = 0x04;     // fails with Exists when the file is there
inline constexpr BYTE kModeCreateAlways = 0x08;  // an existing file is emptied
inline constexpr BYTE kModeOpenAlways = 0x10;    // created when missing

struct FileInfo {
    DWORD size = 0;
    WORD date = 0;     // FAT date word of the last write
    WORD time = 0;     // FAT time word of the last write
    BYTE attrib = 0;
    char name[13] = {};  // "NAME.EXT", zero-terminated; empty at the end of a listing
};

struct Geometry {
    FatType type = FatType::None;
    DWORD sectorSize = 0;
    DWORD sectorsPerCluster = 0;
    DWORD clusterCount = 0;  // data clusters
    DWORD totalSectors = 0;
    DWORD firstDataSector = 0;
    DWORD sectorsPerFat = 0;
    BYTE numberOfFats = 0;
};

// Where one 32-byte directory entry sits on the medium.
struct EntryPos {
    DWORD sector = 0;
    UINT offset = 0;
    friend bool operator==(const EntryPos&, const EntryPos&) = default;
};

// The volume object. Members are the module's; callers only pass it around.
struct Volume {
    BlockDevice* device = nullptr;
    int number = 0;
    DWORD mountId = 0;  // bumped at each mount; stale File and Dir objects are refused
    bool mounted = false;

    FatType type = FatType::None;
    DWORD sectorSize = 512;
    DWORD sectorsPerCluster = 0;
    BYTE numberOfFats = 0;
    DWORD volumeBase = 0;    // first sector of the file system on the medium
    DWORD totalSectors = 0;  // of the file system
    DWORD fatStart = 0;
    DWORD sectorsPerFat = 0;
    DWORD rootStart = 0;     // FAT12/16: first sector of the fixed root directory
    DWORD rootEntries = 0;   // FAT12/16
    DWORD rootCluster = 0;   // FAT32
    DWORD dataStart = 0;
    DWORD clusterCount = 0;
    DWORD freeCount = 0xFFFFFFFF;  // unknown until counted
    DWORD lastAllocated = 1;       // where the next free-cluster search starts
    DWORD fsInfoSector = 0;        // FAT32, 0 when absent
    bool fsInfoDirty = false;

    // One metadata window (FAT and directory sectors). It spans two sectors only while a
    // FAT12 entry that straddles a sector boundary is changed, so that change is one write.
    std::vector<BYTE> window;
    DWORD windowSector = 0xFFFFFFFF;
    UINT windowSpan = 0;
    bool windowDirty = false;

    struct OpenEntry {
        EntryPos pos;
        bool writer = false;
        UINT handles = 0;
    };
    std::vector<OpenEntry> openFiles;
};

struct File {
    Volume* volume = nullptr;  // non-null exactly while open
    DWORD mountId = 0;
    BYTE mode = 0;
    bool modified = false;
    Result error = Result::Ok;  // sticky after a device failure
    DWORD position = 0;
    DWORD size = 0;
    DWORD firstCluster = 0;
    DWORD currentCluster = 0;  // cluster holding currentIndex x cluster size
    DWORD currentIndex = 0;
    EntryPos entry;
    std::vector<BYTE> buffer;  // one data sector
    DWORD bufferSector = 0xFFFFFFFF;
    bool bufferDirty = false;
};

struct Dir {
    Volume* volume = nullptr;
    DWORD mountId = 0;
    DWORD firstCluster = 0;  // 0: the fixed root of FAT12/16
    DWORD cluster = 0;
    DWORD sector = 0;
    UINT index = 0;          // entry index within the folder
    bool ended = false;
};

Result Mount(Volume& volume, BlockDevice& device, int number = 0);
void Unmount(Volume& volume);  // forgets the device; open files on it become invalid
Result Format(Volume& volume);
Result GetFree(Volume& volume, DWORD& freeClusters);
Result GetGeometry(Volume& volume, Geometry& geometry);

Result Open(Volume& volume, File& file, std::string_view path, BYTE mode);
Result Read(File& file, std::span<BYTE> buffer, UINT& bytesRead);
Result Write(File& file, std::span<const BYTE> data, UINT& bytesWritten);  // short count: volume full
Result Seek(File& file, DWORD offset);  // beyond the end: read-only files stop at the end,
                                        // writable files grow, the new bytes zero
Result Truncate(File& file);            // cuts the file at the position
Result Sync(File& file);                // data, directory entry, FAT and the medium's cache
Result Close(File& file);               // always releases the file, reports a failed sync
inline bool IsOpen(const File& file) { return file.volume != nullptr; }
inline DWORD Tell(const File& file) { return file.position; }
inline DWORD Size(const File& file) { return file.size; }

Result OpenDir(Volume& volume, Dir& dir, std::string_view path);
Result ReadDir(Dir& dir, FileInfo& info);  // skips "." and ".."; empty name at the end
Result CloseDir(Dir& dir);

Result Stat(Volume& volume, std::string_view path, FileInfo& info);
Result Unlink(Volume& volume, std::string_view path);  // a file, or an empty folder
Result Rename(Volume& volume, std::string_view oldPath, std::string_view newPath);
Result MkDir(Volume& volume, std::string_view path);
// Sets the last-write date and time of a closed file or folder.
Result SetTime(Volume& volume, std::string_view path, WORD date, WORD time);

} // namespace fat
