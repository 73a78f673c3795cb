// The volume layer's name operations: delete, rename, make folder, remove a tree, and the queries
// whether a path is open, in use or a plain file.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/fat_names_internal.h"
#include "terminal/kernel/storage/file_errors.h"
#include "terminal/kernel/storage/file_pool.h"
#include "terminal/kernel/storage/volume_internal.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Carries out name operations on a volume by turning a terminal path into a volume path, taking
// the volume's lock and calling the FAT module. The digit that starts the mapped path or key picks
// the volume to lock, so mapping has to succeed before a VolumeOperation is built. Deletes, single
// or within a tree, go through Fat_UnlinkLocked, which expects that lock to be held and refuses
// files the pool has open. Delete and rename report through the shared error word, the other calls
// through their return value alone.
constexpr size_t kLongestPath = kFatPathSize - 1;

// The whole attribute byte is compared, so a file with a further bit beside archive does not count
// as plain and Fat_UnlinkLocked refuses it.
bool IsPlainAttribute(BYTE attrib)
{
    return attrib == 0 || attrib == fat::kAttrArchive;
}

// Equal apart from ASCII letter case.
bool SameFolderText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

// Results without a case of their own, such as a missing folder on the way, end as
// kFileErrCannotOpen.
int RenameCode(fat::Result r)
{
    switch (r) {
    case fat::Result::Ok: return kFileErrNone;
    case fat::Result::NoFile: return kFileErrBadHandle;
    case fat::Result::Exists: return kFileErrExists;
    case fat::Result::InvalidName: return kFileErrBadRename;
    default: return kFileErrCannotOpen;
    }
}

// The names in a folder (volume path), folders or files; false on a module error.
bool NamesIn(fat::Volume& volume, const std::string& folder, bool folders, std::vector<std::string>& names)
{
    // The names are copied out and the listing is closed before the caller deletes anything, so no
    // folder changes while it is being read.
    fat::Dir dir;
    if (fat::OpenDir(volume, dir, folder) != fat::Result::Ok) return false;
    bool ok = true;
    for (;;) {
        fat::FileInfo info;
        // Names gathered before the error stay in the vector, and RemoveFolder still works through
        // them.
        if (fat::ReadDir(dir, info) != fat::Result::Ok) {
            ok = false;
            break;
        }
        if (info.name[0] == '\0') break;
        // Skipping the dot entries keeps RemoveFolder from descending into the folder itself or
        // its parent.
        if (info.name[0] == '.') continue;
        const BYTE wanted = folders ? fat::kAttrDirectory : fat::kAttrArchive;
        // The match is exact: an entry with extra attribute bits lands in neither list, stays on
        // the volume and so keeps its folder from being removed.
        if (info.attrib == wanted) names.emplace_back(info.name);
    }
    fat::CloseDir(dir);
    return ok;
}

// Removes what a folder holds and then the folder; true only when the folder is gone.
bool RemoveFolder(fat::Volume& volume, const std::string& folder)
{
    // Each level holds its own lists while it recurses, so stack and heap use grow with folder
    // depth; the path limit below bounds that depth.
    std::vector<std::string> folders;
    std::vector<std::string> files;
    NamesIn(volume, folder, true, folders);
    NamesIn(volume, folder, false, files);
    for (const std::string& name : folders) {
        const std::string child = folder + '/' + name;
        if (child.size() <= kLongestPath) RemoveFolder(volume, child);
    }
    for (const std::string& name : files) {
        const std::string child = folder + '/' + name;
        // The result can be ignored: a file that is open or not plain simply stays, and the unlink
        // of the folder then fails.
        if (child.size() <= kLongestPath) Fat_UnlinkLocked(volume, child.c_str(), Fat_VolumePathKey(child));
    }
    // The folder goes only when it is empty, so whatever stayed behind makes this fail.
    return fat::Unlink(volume, folder) == fat::Result::Ok;
}

}  // namespace

// The caller holds the volume's lock, so the file cannot change between the checks and the unlink.
// A missing file gives kFileErrBadHandle before the pool is asked about the key.
int Fat_UnlinkLocked(fat::Volume& volume, const char* volumePath, const std::string& key)
{
    fat::FileInfo info;
    if (fat::Stat(volume, volumePath, info) != fat::Result::Ok || !IsPlainAttribute(info.attrib))
        return kFileErrBadHandle;
    if (FilePool_IsKeyOpen(key)) return kFileErrCannotOpen;
    return fat::Unlink(volume, volumePath) == fat::Result::Ok ? kFileErrNone : kUnlinkModuleFailed;
}

int Fat_Unlink(const char* path)
{
    File_ClearError();
    if (!path) {
        File_SetError(kFileErrNoName);
        return -1;
    }
    char mapped[kFatPathSize];
    if (!Fat_MapPath(path, mapped)) {  // E: without the card does not map either
        File_SetError(kFileErrBadHandle);
        return -1;
    }
    VolumeOperation op(mapped[0] - '0');
    const int code = Fat_UnlinkLocked(op.Volume(), mapped, Fat_PathKey(path));
    if (code == kFileErrNone) return 0;
    // When the module itself fails, the error word stays cleared and only the -1 tells the caller.
    if (code != kUnlinkModuleFailed) File_SetError(code);
    return -1;
}

int Fat_Rename(const char* oldPath, const char* newPath)
{
    File_ClearError();
    auto fail = [](int code) {
        File_SetError(code);
        return -1;
    };
    if (!oldPath || !newPath) return fail(kFileErrNoName);
    // Reading stops after 256 characters, so a size of 256 means the path is too long, whatever
    // its real length.
    const std::string_view from(oldPath, ::strnlen(oldPath, kFatPathSize));
    const std::string_view to(newPath, ::strnlen(newPath, kFatPathSize));
    if (from.size() > kLongestPath || to.size() > kLongestPath) return fail(kFileErrNameTooLong);
    if (from.empty() || to.empty() || from.back() == '\\' || to.back() == '\\') return fail(kFileErrBadRename);
    // Both last backslashes must sit at the same index with equal text before them:
    // "C:\Data\a.txt" and "c:\DATA\b.txt" both split at index 7 and pass.
    const size_t slash = from.rfind('\\');
    if (slash == std::string_view::npos || slash != to.rfind('\\') ||
        !SameFolderText(from.substr(0, slash), to.substr(0, slash)))
        return fail(kFileErrBadRename);
    // This has to come before the mapping, which also fails without the card and would report
    // kFileErrBadRename instead. Index 1 exists because the path has a backslash that is not its
    // last character.
    if (Fat_VolumeOfPath(from) == kDriveE && from[1] == ':' && !Disk_SdCardPresent()) return fail(kFileErrBadCount);
    char mappedOld[kFatPathSize];
    char mappedNew[kFatPathSize];
    if (!Fat_MapPath(oldPath, mappedOld) || !Fat_MapPath(newPath, mappedNew)) return fail(kFileErrBadRename);
    if (mappedOld[0] != mappedNew[0]) return fail(kFileErrBadRename);

    VolumeOperation op(mappedOld[0] - '0');
    // The module refuses to rename an open file; the caller checks first for its own code.
    const int code = RenameCode(fat::Rename(op.Volume(), mappedOld, mappedNew));
    return code == kFileErrNone ? 0 : fail(code);
}

int Fat_MkDir(const char* path)
{
    char mapped[kFatPathSize];
    if (!path || !Fat_MapPath(path, mapped)) return 0;
    // Folders only in a root folder or one level below it: "C:\A\B\" yes, "C:\A\B\C" no.
    const std::string_view text(path);
    size_t at = std::string_view::npos;
    for (int seen = 0, i = 0; i < static_cast<int>(text.size()); ++i) {
        if (text[static_cast<size_t>(i)] == '\\' && ++seen == 3) {
            at = static_cast<size_t>(i);
            break;
        }
    }
    // In "C:\A\B\" the third backslash is at index 6 of 7 characters and passes; in "C:\A\B\C" it
    // is at 6 of 8 and is refused. With fewer than three, the index stays npos.
    if (at != std::string_view::npos && at != text.size() - 1) return 0;
    VolumeOperation op(mapped[0] - '0');
    return fat::MkDir(op.Volume(), mapped) == fat::Result::Ok ? 1 : 0;
}

int Fat_SetFileTime(const char* path, WORD date, WORD time)
{
    char mapped[kFatPathSize];
    if (!path || !Fat_MapPath(path, mapped)) return 0;
    VolumeOperation op(mapped[0] - '0');
    return fat::SetTime(op.Volume(), mapped, date, time) == fat::Result::Ok ? 1 : 0;
}

// The whole tree goes under one hold of the lock. Nothing is restored on failure, so 0 can also
// mean that part of the tree is already deleted.
int Fat_RemoveTree(const char* path)
{
    char mapped[kFatPathSize];
    if (!path || !Fat_MapPath(path, mapped)) return 0;
    const std::string folder(mapped);
    // A mapped root such as "0:/" is exactly three characters long.
    if (folder.size() <= 3) return 0;  // a root folder is not removed
    VolumeOperation op(mapped[0] - '0');
    fat::FileInfo info;
    if (fat::Stat(op.Volume(), folder, info) != fat::Result::Ok || info.attrib != fat::kAttrDirectory) return 0;
    return RemoveFolder(op.Volume(), folder) ? 1 : 0;
}

int Fat_IsFileOpen(const char* path)
{
    if (!path) return 0;
    const std::string key = Fat_PathKey(path);
    // An unmappable path gives an empty key, which has no volume digit to read.
    if (key.empty()) return 0;
    VolumeOperation op(key[0] - '0');
    return FilePool_IsKeyOpen(key) ? 1 : 0;
}

int Fat_IsPathInUse(const char* path)
{
    if (!path) return 0;
    const std::string key = Fat_PathKey(path);
    if (key.empty()) return 0;
    // The key starts with the same volume digit as a mapped path, so it selects the lock without a
    // second mapping.
    VolumeOperation op(key[0] - '0');
    return FilePool_IsFolderInUse(key) ? 1 : 0;
}

int Fat_IsPlainFile(const char* path)
{
    // The error word is cleared even for a null path, and no failure here sets a code.
    File_ClearError();
    char mapped[kFatPathSize];
    if (!path || !Fat_MapPath(path, mapped)) return 0;
    VolumeOperation op(mapped[0] - '0');
    fat::FileInfo info;
    return fat::Stat(op.Volume(), mapped, info) == fat::Result::Ok && IsPlainAttribute(info.attrib) ? 1 : 0;
}
