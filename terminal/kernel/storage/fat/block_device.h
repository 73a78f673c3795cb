// The block-device interface the FAT module reads and writes a medium through, with its two hooks.
#pragma once

#include "platform/types/types.h"

#include <span>

namespace fat {

// Status bits answered by Initialize() and Status(); 0 means ready.
inline constexpr BYTE kStatusNotInitialized = 0x01;
inline constexpr BYTE kStatusNoMedium = 0x02;
inline constexpr BYTE kStatusWriteProtected = 0x04;

enum class DiskResult : int {
    Ok = 0,
    Error = 1,
    WriteProtected = 2,
    NotReady = 3,
    ParameterError = 4,
};

// Control codes. Sync and the three queries are what every medium answers; the last two are
// the format hook: a medium that keeps its first sectors in a cache (drive D:) learns from them
// how far the boot sector, FAT and root directory reach.
enum class ControlCode : BYTE {
    Sync = 0,
    GetSectorCount = 1,
    GetSectorSize = 2,
    GetBlockSize = 3,        // erase block in sectors; the data area is aligned to it at format
    AddCachedSectors = 30,   // format: after the FATs, value = root directory sectors (or one cluster)
    SetCachedSectors = 31,   // format: before the boot sector, value = sectors of one FAT
};

// A FAT time stamp: bits 25-31 year since 1980, 21-24 month, 16-20 day, 11-15 hour,
// 5-10 minute, 0-4 seconds / 2. 2020-01-01 00:00:00 when the medium has no clock.
inline constexpr DWORD kDefaultTimestamp = (40u << 25) | (1u << 21) | (1u << 16);

// One medium. Sector numbers are absolute on the medium; buffers hold count x sector size bytes.
// The module calls these from the thread that called it; it never calls two at once for one volume.
class BlockDevice {
public:
    virtual ~BlockDevice() = default;

    virtual BYTE Initialize() = 0;
    virtual BYTE Status() = 0;
    virtual DiskResult Read(DWORD sector, UINT count, std::span<BYTE> buffer) = 0;
    virtual DiskResult Write(DWORD sector, UINT count, std::span<const BYTE> buffer) = 0;
    // value: in for the hook codes, out for the queries, ignored by Sync.
    virtual DiskResult Control(ControlCode code, DWORD& value) = 0;

    // Folder hook: the whole first cluster of a new folder (zeros with its "." and ".." entries)
    // in one call, so a flash medium can write it in one piece.
    virtual DiskResult WriteFolderCluster(DWORD sector, UINT count, std::span<const BYTE> buffer)
    {
        return Write(sector, count, buffer);
    }

    // Time request for the stamps of created and written entries and the format's serial number.
    virtual DWORD Timestamp() { return kDefaultTimestamp; }
};

} // namespace fat
