// The in-memory block device.
#include "terminal/kernel/storage/fat/memory_device.h"

#include <cstring>

namespace fat {

// Serves sector reads, writes and geometry queries from one byte vector that the device owns. Read
// and Write share InRange, which refuses a bad request before a byte is copied, so a transfer
// happens whole or not at all. This constructor starts with a zeroed image, the other adopts an
// existing one.
MemoryBlockDevice::MemoryBlockDevice(DWORD sectorCount, DWORD sectorSize, DWORD blockSize)
    : image_(static_cast<size_t>(sectorCount) * sectorSize, 0), sectorSize_(sectorSize), sectorCount_(sectorCount),
      blockSize_(blockSize)
{
}

// The count comes from image_, already filled because it is declared first; the parameter has been
// moved from by then. 1300 bytes at 512 give 2 sectors, and the last 276 bytes stay out of reach.
// The sector size must not be 0.
MemoryBlockDevice::MemoryBlockDevice(std::vector<BYTE> image, DWORD sectorSize, DWORD blockSize)
    : image_(std::move(image)), sectorSize_(sectorSize),
      sectorCount_(static_cast<DWORD>(image_.size() / sectorSize)), blockSize_(blockSize)
{
}

bool MemoryBlockDevice::InRange(DWORD sector, UINT count, size_t bufferSize) const
{
    // Subtracting instead of adding sector + count avoids wrapping: with 10 sectors, a request for
    // 3 at sector 8 fails as 3 > 2.
    return count > 0 && sector < sectorCount_ && count <= sectorCount_ - sector &&
           bufferSize >= static_cast<size_t>(count) * sectorSize_;
}

DiskResult MemoryBlockDevice::Read(DWORD sector, UINT count, std::span<BYTE> buffer)
{
    if (!InRange(sector, count, buffer.size()))
        return DiskResult::ParameterError;
    std::memcpy(buffer.data(), image_.data() + static_cast<size_t>(sector) * sectorSize_,
                static_cast<size_t>(count) * sectorSize_);
    return DiskResult::Ok;
}

DiskResult MemoryBlockDevice::Write(DWORD sector, UINT count, std::span<const BYTE> buffer)
{
    if (writeProtected_)
        return DiskResult::WriteProtected;
    if (!InRange(sector, count, buffer.size()))
        return DiskResult::ParameterError;
    std::memcpy(image_.data() + static_cast<size_t>(sector) * sectorSize_, buffer.data(),
                static_cast<size_t>(count) * sectorSize_);
    return DiskResult::Ok;
}

DiskResult MemoryBlockDevice::Control(ControlCode code, DWORD& value)
{
    switch (code) {
    // Writes land in image_ at once, so there is nothing to flush.
    case ControlCode::Sync: return DiskResult::Ok;
    case ControlCode::GetSectorCount: value = sectorCount_; return DiskResult::Ok;
    case ControlCode::GetSectorSize: value = sectorSize_; return DiskResult::Ok;
    case ControlCode::GetBlockSize: value = blockSize_; return DiskResult::Ok;
    default: return DiskResult::ParameterError;
    }
}

} // namespace fat
