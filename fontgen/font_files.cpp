// Whole-file reads and writes for the font generator's work files.
#include "fontgen/font_files.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fontgen {

namespace {
// Moves whole files between disk and memory, and replaces one file by another's content.
// ReplaceFileWith reads the source completely before it touches the disk, then writes and renames
// a staging file. File errors are reported as false.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    std::error_code error;
    // On some systems fopen also opens a directory for reading, so anything but a regular file is
    // refused first.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    std::uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 at the end and on an error alike; ferror tells them apart. After an error,
    // bytes may hold the part read so far.
    return std::ferror(file.get()) == 0;
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::FILE* raw = std::fopen(path.c_str(), "wb");
    if (raw == nullptr) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
    // Buffered data may reach the disk only on closing, so a failed fclose counts as a failed
    // write.
    const bool closed = std::fclose(raw) == 0;
    return written && closed;
}

bool ReplaceFileWith(const std::string& source, const std::string& target)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(source, bytes)) return false;
    // Written beside the target first, then renamed over it, so a failed write leaves the
    // target as it was.
    const std::string staging = target + ".new";
    if (!WriteWholeFile(staging, bytes)) {
        std::remove(staging.c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::rename(staging, target, error);
    if (error) {
        std::remove(staging.c_str());
        return false;
    }
    return true;
}

}  // namespace fontgen
