// A block device over a byte buffer in memory: RAM drives, images in tests and benchmarks.
#pragma once

#include "terminal/kernel/storage/fat/block_device.h"

#include <vector>

namespace fat {

class MemoryBlockDevice : public BlockDevice {
public:
    MemoryBlockDevice(DWORD sectorCount, DWORD sectorSize = 512, DWORD blockSize = 1);
    // Takes an image; its size is rounded down to whole sectors.
    MemoryBlockDevice(std::vector<BYTE> image, DWORD sectorSize = 512, DWORD blockSize = 1);

    BYTE Initialize() override { return writeProtected_ ? kStatusWriteProtected : 0; }
    BYTE Status() override { return writeProtected_ ? kStatusWriteProtected : 0; }
    DiskResult Read(DWORD sector, UINT count, std::span<BYTE> buffer) override;
    DiskResult Write(DWORD sector, UINT count, std::span<const BYTE> buffer) override;
    DiskResult Control(ControlCode code, DWORD& value) override;
    DWORD Timestamp() override { return timestamp_; }

    void SetWriteProtected(bool on) { writeProtected_ = on; }
    void SetTimestamp(DWORD timestamp) { timestamp_ = timestamp; }
    const std::vector<BYTE>& Image() const { return image_; }
    std::vector<BYTE>& Image() { return image_; }
    DWORD SectorCount() const { return sectorCount_; }

private:
    bool InRange(DWORD sector, UINT count, size_t bufferSize) const;

    std::vector<BYTE> image_;
    DWORD sectorSize_;
    DWORD sectorCount_;
    DWORD blockSize_;
    bool writeProtected_ = false;
    DWORD timestamp_ = kDefaultTimestamp;
};

} // namespace fat
