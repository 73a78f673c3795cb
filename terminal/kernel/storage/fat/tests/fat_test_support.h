// Test helpers: images on disk for fsck.fat and mtools, and devices that fail or record.
#pragma once

#include "terminal/kernel/storage/fat/fat.h"
#include "terminal/kernel/storage/fat/memory_device.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fattest {

struct Command {
    int status = -1;
    std::string output;  // stdout and stderr together
};

Command Shell(const std::string& command);
bool HaveTools();  // fsck.fat, mkfs.fat, mdir and mcopy all present

// A temporary image file, removed with the object.
class ImageFile {
public:
    explicit ImageFile(const std::string& stem);
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    const std::string& path() const { return path_; }
    void Save(const std::vector<BYTE>& image) const;
    std::vector<BYTE> Load() const;

    Command Fsck() const;                                       // fsck.fat -n
    Command Mdir(const std::string& folder = "/") const;        // mdir -i image ::folder
    Command Mcopy(const std::string& from, const std::string& to) const;  // mcopy -i image from to
    std::vector<BYTE> ReadWithMtools(const std::string& path) const;      // ::path to bytes

private:
    std::string path_;
};

// Fails every write after the first `allowed` ones (counting calls, whole calls fail).
class FailingDevice : public fat::MemoryBlockDevice {
public:
    using fat::MemoryBlockDevice::MemoryBlockDevice;
    fat::DiskResult Write(DWORD sector, UINT count, std::span<const BYTE> buffer) override;
    fat::DiskResult WriteFolderCluster(DWORD sector, UINT count, std::span<const BYTE> buffer) override;

    long allowed = -1;  // -1: no limit
    long writes = 0;
};

std::vector<BYTE> Pattern(size_t size, unsigned seed);

// Reads a whole file through the module.
fat::Result ReadAll(fat::Volume& volume, std::string_view path, std::vector<BYTE>& data);
// Creates (or empties) a file and writes data through the module, closing it.
fat::Result WriteAll(fat::Volume& volume, std::string_view path, std::span<const BYTE> data);

} // namespace fattest
