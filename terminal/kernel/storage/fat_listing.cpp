// Folder listings of the volume layer: counted entries in the 28-byte listing form.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "terminal/kernel/storage/volume_internal.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

bool Passes(BYTE attrib, int mode)
{
    switch (mode) {
    case kListFiles: return attrib == fat::kAttrArchive;
    case kListFolders: return attrib == fat::kAttrDirectory;
    default: return true;
    }
}

// Folders and names without an extension keep the whole name; files split at the '.'.
FAT_DIR_ENTRY MakeEntry(const fat::FileInfo& info)
{
    FAT_DIR_ENTRY e{};
    const std::string_view name(info.name);
    const size_t dot = name.find('.');
    const bool split = !(info.attrib & fat::kAttrDirectory) && dot != std::string_view::npos;
    const std::string_view base = split ? name.substr(0, dot) : name;
    std::memcpy(e.name, base.data(), std::min(base.size(), sizeof e.name));
    if (split) {
        const std::string_view ext = name.substr(dot + 1);
        std::memcpy(e.ext, ext.data(), std::min(ext.size(), sizeof e.ext));
    }
    e.attrib = info.attrib;
    e.time = info.time;
    e.date = info.date;
    e.size = info.size;
    return e;
}

}  // namespace

int Fat_ListDir(const char* folder, FAT_DIR_ENTRY* entries, int capacity, int mode)
{
    char mapped[kFatPathSize];
    if (!folder || !Fat_MapPath(folder, mapped)) return -1;
    VolumeOperation op(mapped[0] - '0');
    fat::Dir dir;
    if (fat::OpenDir(op.Volume(), dir, mapped) != fat::Result::Ok) return -1;
    int count = 0;
    for (;;) {
        fat::FileInfo info;
        if (fat::ReadDir(dir, info) != fat::Result::Ok) {
            fat::CloseDir(dir);
            return -1;
        }
        if (info.name[0] == '\0') break;
        if (info.name[0] == '.' || !Passes(info.attrib, mode)) continue;
        // The array holds capacity entries; later ones are only counted.
        if (entries && count < capacity) entries[count] = MakeEntry(info);
        ++count;
    }
    fat::CloseDir(dir);
    return count;
}
