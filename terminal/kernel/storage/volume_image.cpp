// Reading terminal files whole and volume images sector by sector, under the volumes' locks.
#include "terminal/kernel/storage/volume_image.h"

#include <fstream>

#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/volume_internal.h"
#include "terminal/kernel/storage/volumes.h"

// Gives the whole file or nothing: a short read or a failed close drops the bytes already
// gathered.
std::optional<std::string> Volume_ReadFile(const char* terminalPath)
{
    FAT_FILE* file = Fat_Open(terminalPath, "r");
    if (!file) return std::nullopt;
    std::string data(Fat_FileLength(file), '\0');
    // An empty file skips the read, because Fat_Read's 0 would look the same as an error.
    const bool read = data.empty() || Fat_Read(data.data(), 1, static_cast<UINT>(data.size()), file) == data.size();
    // The close runs before the read's result is looked at, so a failed read still gives the file
    // object back.
    const bool closed = Fat_Close(file) == 0;
    if (!read || !closed) return std::nullopt;
    return data;
}

std::vector<BYTE> Volume_Image(int volume)
{
    if (!Fat_ValidVolume(volume)) return {};
    // Held for the whole copy, so operations that take this lock cannot change sectors between two
    // runs.
    VolumeOperation op(volume);
    DWORD sectors = 0;
    if (Disk_Ioctl(volume, kDiskGetSectorCount, &sectors) != kDiskOk) return {};
    std::vector<BYTE> image(size_t{sectors} * kDiskSectorSize);
    constexpr DWORD kRun = 256;
    for (DWORD s = 0; s < sectors; s += kRun) {
        // The last run is cut to what is left: 600 sectors are read as 256, 256 and 88.
        const DWORD n = std::min(kRun, sectors - s);
        if (Disk_Read(volume, image.data() + size_t{s} * kDiskSectorSize, s, n) != kDiskOk) return {};
    }
    return image;
}

bool Volume_WriteImage(int volume, const std::string& pcPath)
{
    const std::vector<BYTE> image = Volume_Image(volume);
    if (image.empty()) return false;
    std::ofstream out(pcPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // Closing writes out buffered bytes, so the stream is tested only afterwards to include a
    // failure there.
    out.close();
    return static_cast<bool>(out);
}
