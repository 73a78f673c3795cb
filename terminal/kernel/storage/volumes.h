// The FAT volumes C:, D: and E: (volumes 0, 1, 2): mounting, formatting, sizes, and the volume
// operations that the file calls, the record database, the program layer and the remote link use.
// Every operation that touches a volume takes that volume's lock for its duration.
#pragma once

#include "platform/types/types.h"
#include "terminal/kernel/storage/fat_paths.h"
#include "terminal/kernel/storage/fat_time.h"

inline constexpr int kFatVolumes = 3;

struct FAT_FILE;

// Start-up: clears locks, pool and D:'s cache state; mounts the volumes (installing them for the
// PC copies); loads D:'s cache.
int Fat_ResetPool();
int Fat_MountAll();
void Disk_LoadCacheD();
// 1 when the volume's free clusters can be counted (which mounts it).
int Fat_VolumeReady(int volume);
// Makes a new file system with the standard folders: C:\Data; D:\Program, D:\Fonts, D:\Lookup.
// 0 when a file of the volume is open, E: has no card, or formatting fails.
int Fat_FormatVolume(int volume);
DWORD Fat_TotalSizeKB(int volume);
DWORD Fat_UsedSizeKB(int volume);
DWORD Fat_FreeSizeKB(int volume);
DWORD Fat_FreeSizeKBByLetter(char letter);

// Files. Fat_Open: the object, or nullptr (no 1-3 character extension, path over 255 characters,
// bad mode, unmappable path, 30 files open, or the module refused).
FAT_FILE* Fat_Open(const char* path, const char* mode);
FAT_FILE* Fat_OpenStream(const char* path, const char* mode);
int Fat_Close(FAT_FILE* file);  // 0, or -1
// size x count bytes at the position: the bytes moved, 0 on an error.
UINT Fat_Read(void* buffer, UINT size, UINT count, FAT_FILE* file);
UINT Fat_Write(const void* buffer, UINT size, UINT count, FAT_FILE* file);
// Origin 0 from the start, 1 from the position (modulo 2^32), anything else to the end; never
// beyond the end. 0, or -1.
int Fat_Seek(FAT_FILE* file, DWORD offset, int origin);
int Fat_Truncate(FAT_FILE* file, DWORD size);  // cuts or extends; 1, or 0
DWORD Fat_FileLength(FAT_FILE* file);
DWORD Fat_FilePosition(FAT_FILE* file);
// 0 for one of the 30 objects, -1 for any other address.
int File_ValidateHandle(const void* address);

// One entry of a listing, 28 bytes.
struct FAT_DIR_ENTRY {
    char name[8];
    char ext[3];
    BYTE attrib;
    WORD time;
    WORD date;
    DWORD reserved1;
    DWORD size;
    DWORD reserved2;
};
static_assert(sizeof(FAT_DIR_ENTRY) == 28);

inline constexpr int kListAll = 1;
inline constexpr int kListFiles = 2;    // attribute exactly 0x20
inline constexpr int kListFolders = 3;  // attribute exactly 0x10

// Counts the folder's entries that pass the mode and writes up to capacity of them into entries
// (none with a null array); -1 for a bad path, a missing SD card or a module error.
int Fat_ListDir(const char* folder, FAT_DIR_ENTRY* entries, int capacity, int mode);

// Names. Fat_Unlink and Fat_Rename set the file API's error word.
int Fat_Unlink(const char* path);                      // a plain file: 0, or -1
int Fat_Rename(const char* oldPath, const char* newPath);  // within one folder: 0, or -1
int Fat_MkDir(const char* path);
// The last-write date and time of a closed file, as FAT date and time words: 1, or 0.
int Fat_SetFileTime(const char* path, WORD date, WORD time);       // in a root folder or one level below: 1, or 0
int Fat_RemoveTree(const char* path);  // 1 when the folder and all it held are gone, else 0
int Fat_IsFileOpen(const char* path);
int Fat_IsPathInUse(const char* path);  // an open file at or below the folder
int Fat_IsPlainFile(const char* path);  // an existing file with attribute 0 or 0x20
int Fat_AllFilesOpen();
// An open file on the volume; with a drive letter, the volume it names instead.
int Fat_VolumeHasOpenFile(int volume, char letter);
