// The file object pool: claims and releases under one pool lock, and the open-file queries.
#include "terminal/kernel/storage/file_pool.h"

#include <array>
#include <cstring>
#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"

namespace {

// Keeps two arrays in step: one holds the objects that callers point to, the other tells at the
// same index whether an object is claimed, for which volume and under which path key. A claim
// takes the first free index, the key may follow later, and a release frees the index for reuse.
// Pointers are turned into indexes by address, which reads no changing state and so needs no lock.
// The queries look only at the second array, under the lock.
struct PoolEntry {
    bool inUse = false;
    int volume = -1;
    std::string key;
};

// Not recursive: code that holds it must not call a pool function that locks, such as
// FilePool_VolumeOf.
std::mutex poolMutex;
// A fixed array, so an object's address and its handle stay the same while the program runs, and a
// later claim can get the same ones again.
std::array<FAT_FILE, kFatFilePoolSize> files;
std::array<PoolEntry, kFatFilePoolSize> entries;

void ResetPool()
{
    std::lock_guard lock(poolMutex);
    for (FAT_FILE& f : files) f = FAT_FILE{};
    entries = {};
}


}  // namespace

FAT_FILE* FilePool_Claim(int volume, const char* path, const std::string& key)
{
    std::lock_guard lock(poolMutex);
    for (int i = 0; i < kFatFilePoolSize; ++i) {
        PoolEntry& e = entries[static_cast<size_t>(i)];
        // Gaps are filled first: with indexes 0 and 2 in use, the next claim gets 1, which is
        // handle 2.
        if (e.inUse) continue;
        e = {true, volume, key};
        FAT_FILE& f = files[static_cast<size_t>(i)];
        std::memset(f.path, 0, sizeof f.path);
        // One byte less than the field is copied after clearing it, so a path that is too long is
        // cut and still ends in zero.
        std::strncpy(f.path, path, sizeof f.path - 1);
        return &f;
    }
    return nullptr;
}

void FilePool_SetKey(FAT_FILE* file, const std::string& key)
{
    const int index = FilePool_IndexOf(file);
    if (index < 0) return;
    std::lock_guard lock(poolMutex);
    entries[static_cast<size_t>(index)].key = key;
}

void FilePool_Release(FAT_FILE* file)
{
    const int index = FilePool_IndexOf(file);
    // A null or foreign pointer has no index and is ignored, before file is dereferenced below.
    if (index < 0) return;
    std::lock_guard lock(poolMutex);
    entries[static_cast<size_t>(index)] = PoolEntry{};
    std::memset(file->path, 0, sizeof file->path);
    file->access = 0;
}

void FilePool_Reset()
{
    ResetPool();
}

int FilePool_IndexOf(const void* address)
{
    // Compares whole addresses, so a pointer into the middle of an object or outside the array
    // gives -1.
    for (int i = 0; i < kFatFilePoolSize; ++i)
        if (address == &files[static_cast<size_t>(i)]) return i;
    return -1;
}

FAT_FILE* FilePool_At(int index)
{
    // Handle 0 arrives as -1 and handle 31 as 30; both end here.
    if (index < 0 || index >= kFatFilePoolSize) return nullptr;
    return &files[static_cast<size_t>(index)];
}

int FilePool_VolumeOf(const FAT_FILE* file)
{
    const int index = FilePool_IndexOf(file);
    if (index < 0) return -1;
    std::lock_guard lock(poolMutex);
    const PoolEntry& e = entries[static_cast<size_t>(index)];
    // The answer holds for the moment of the lock; another task may claim or release the object
    // right after.
    return e.inUse ? e.volume : -1;
}

bool FilePool_IsKeyOpen(const std::string& key)
{
    // An object claimed without a key has an empty one, and must not count as a match for another
    // such claim.
    if (key.empty()) return false;
    std::lock_guard lock(poolMutex);
    for (const PoolEntry& e : entries)
        if (e.inUse && e.key == key) return true;
    return false;
}

bool FilePool_IsFolderInUse(const std::string& key)
{
    // Also needed for back() below, which requires a string that is not empty.
    if (key.empty()) return false;
    // "0:/DATA" holds "0:/DATA/A.TXT" but not "0:/DATAX/B.TXT"; the root key ends in '/'.
    const std::string prefix = key.back() == '/' ? key : key + '/';
    std::lock_guard lock(poolMutex);
    for (const PoolEntry& e : entries)
        if (e.inUse && (e.key == key || e.key.starts_with(prefix))) return true;
    return false;
}

bool FilePool_AllInUse()
{
    std::lock_guard lock(poolMutex);
    for (const PoolEntry& e : entries)
        if (!e.inUse) return false;
    return true;
}

bool FilePool_VolumeHasOpenFile(int volume)
{
    std::lock_guard lock(poolMutex);
    for (const PoolEntry& e : entries)
        if (e.inUse && e.volume == volume) return true;
    return false;
}

void FilePool_ResetGlobals()
{
    ResetPool();
}
