// The pool of 30 open file objects, shared by the stream and handle calls, and its queries.
#pragma once

#include <string>

#include "platform/types/types.h"
#include "terminal/kernel/storage/fat/fat.h"
#include "terminal/kernel/storage/fat_paths.h"

inline constexpr int kFatFilePoolSize = 30;

// One open file. The module's file object is used under its volume's lock; the rest is the pool's.
struct FAT_FILE {
    fat::File file;
    WORD access = 0;                 // Fat_ParseMode's flags
    char path[kFatPathSize] = {};    // as the caller gave it; empty while closed
    BYTE spare[2] = {};
};

// Takes the first free object for a file of the volume, recording the caller's path and its key;
// nullptr when all 30 are in use. The pool's own lock covers the claim, never a volume's lock.
FAT_FILE* FilePool_Claim(int volume, const char* path, const std::string& key);
// Sets the key under which the claimed object counts as open (claims may start without one).
void FilePool_SetKey(FAT_FILE* file, const std::string& key);
void FilePool_Release(FAT_FILE* file);
void FilePool_Reset();

// The index 0..29 of an object's address, or -1 for anything else.
int FilePool_IndexOf(const void* address);
FAT_FILE* FilePool_At(int index);
// The volume of an open object, or -1 when it is not open.
int FilePool_VolumeOf(const FAT_FILE* file);

// Queries on the open objects, by path key (Fat_PathKey).
bool FilePool_IsKeyOpen(const std::string& key);
// True when an open file lies at or below the folder key.
bool FilePool_IsFolderInUse(const std::string& key);
bool FilePool_AllInUse();
bool FilePool_VolumeHasOpenFile(int volume);
