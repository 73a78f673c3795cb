// Terminal paths ("C:\Data\a.txt") to volume paths ("0:/Data/a.txt"), and the open modes.
#pragma once

#include <string>
#include <string_view>

#include "platform/types/types.h"

inline constexpr size_t kFatPathSize = 256;  // volume paths and stored paths, with their zero

// Access flags of an open mode: the FAT module's mode bits; kFatBadMode for a bad mode.
inline constexpr WORD kFatBadMode = 128;

// 1 and the volume path in out (kFatPathSize bytes), or 0. The path must begin with "<letter>:\",
// C, D or E in either case (E: only while the SD card is present); empty components are dropped.
int Fat_MapPath(const char* path, char* out);
// Copies the characters before the last backslash into out (kFatPathSize bytes): 1, or 0 when
// the last backslash is at index 0, there is none, or the path is too long.
int Fat_GetParentPath(const char* path, char* out);
WORD Fat_ParseMode(const char* mode);

// The volume a path names by its first character: C/D/E (either case) or 0/1/2; else -1.
int Fat_VolumeOfPath(std::string_view path);
// The mapped path upper-cased (double-byte characters kept as they are): the form in which two
// paths of one file compare equal. Empty when the path does not map.
std::string Fat_PathKey(const char* path);
// The same for a volume path ("0:/Data/a.txt").
std::string Fat_VolumePathKey(std::string_view volumePath);
