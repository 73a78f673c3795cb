// Whole-file reads and writes over stdio.
#include "designer/project/whole_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

}  // namespace

FileRead ReadWholeFile(const CString& path, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    // A folder opens for reading on Linux but is no file.
    std::error_code error;
    if (std::filesystem::is_directory(path.str(), error)) return FileRead::CannotOpen;
    FileHandle file(std::fopen(path.GetString(), "rb"), std::fclose);
    if (!file) return FileRead::CannotOpen;
    std::uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    return std::ferror(file.get()) ? FileRead::CannotRead : FileRead::Ok;
}

bool WriteWholeFile(const CString& path, std::span<const std::uint8_t> bytes)
{
    FileHandle file(std::fopen(path.GetString(), "wb"), std::fclose);
    if (!file) return false;
    // An empty file has no buffer to hand over.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    return std::fclose(file.release()) == 0 && written;
}
