// Test helpers shared by the FAT module's tests.
#include "fat_test_support.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <unistd.h>

namespace fattest {

// Lets tests compare the FAT code with independent tools and provoke write failures. An image goes
// to a temporary file with Save, and fsck.fat and mtools are run on it through Shell, which
// collects output and exit status. FailingDevice cuts off writes after a set number, while ReadAll
// and WriteAll move whole files through the module's own calls.
Command Shell(const std::string& command)
{
    Command result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> chunk{};
    size_t n = 0;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        result.output.append(chunk.data(), n);
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code and reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool HaveTools()
{
    return Shell("command -v fsck.fat && command -v mkfs.fat && command -v mdir && command -v mcopy").status == 0;
}

ImageFile::ImageFile(const std::string& stem)
{
    // The process number separates parallel test runs, and the object's address separates images
    // alive at the same time.
    path_ = (std::filesystem::temp_directory_path() /
             (stem + "-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".img"))
                .string();
}

ImageFile::~ImageFile()
{
    std::error_code ec;
    // The error_code form does not throw, which matters in a destructor, and a file that was never
    // saved is no problem.
    std::filesystem::remove(path_, ec);
}

void ImageFile::Save(const std::vector<BYTE>& image) const
{
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

std::vector<BYTE> ImageFile::Load() const
{
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With -n the checker only reports, so the image stays as the module wrote it. The path stands in
// single quotes and must not contain one.
Command ImageFile::Fsck() const { return Shell("fsck.fat -n '" + path_ + "'"); }

Command ImageFile::Mdir(const std::string& folder) const
{
    return Shell("MTOOLS_NO_VFAT=1 mdir -i '" + path_ + "' '::" + folder + "'");
}

Command ImageFile::Mcopy(const std::string& from, const std::string& to) const
{
    return Shell("mcopy -n -o -i '" + path_ + "' '" + from + "' '" + to + "'");
}

std::vector<BYTE> ImageFile::ReadWithMtools(const std::string& path) const
{
    const std::string out = path_ + ".out";
    // Clears an earlier copy, so a failed Mcopy gives empty data, not old data. A missing file and
    // an empty one therefore look alike to the caller.
    std::filesystem::remove(out);
    Mcopy("::" + path, out);
    std::ifstream in(out, std::ios::binary);
    std::vector<BYTE> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(out);
    return data;
}

fat::DiskResult FailingDevice::Write(DWORD sector, UINT count, std::span<const BYTE> buffer)
{
    // Counts calls, not sectors: with allowed = 3 the fourth write fails and leaves the image
    // unchanged. A negative value sets no limit.
    if (allowed >= 0 && writes >= allowed)
        return fat::DiskResult::Error;
    ++writes;
    return MemoryBlockDevice::Write(sector, count, buffer);
}

fat::DiskResult FailingDevice::WriteFolderCluster(DWORD sector, UINT count, std::span<const BYTE> buffer)
{
    // Goes through the counted Write, so a whole folder cluster uses up one allowed write.
    return Write(sector, count, buffer);
}

std::vector<BYTE> Pattern(size_t size, unsigned seed)
{
    // The standard fixes this generator's sequence, so a seed gives the same bytes everywhere.
    std::mt19937 random(seed);
    std::vector<BYTE> data(size);
    for (auto& b : data)
        b = static_cast<BYTE>(random());
    return data;
}

fat::Result ReadAll(fat::Volume& volume, std::string_view path, std::vector<BYTE>& data)
{
    fat::File file;
    if (fat::Result r = fat::Open(volume, file, path, fat::kModeRead); r != fat::Result::Ok)
        return r;
    data.assign(fat::Size(file), 0);
    UINT read = 0;
    fat::Result r = fat::Read(file, data, read);
    // The buffer has exactly the file's size, so a short read that reports Ok is still an error.
    if (r == fat::Result::Ok && read != data.size())
        r = fat::Result::InternalError;
    const fat::Result closed = fat::Close(file);
    // The file is closed even after a failure, and the earlier error wins over the one from Close.
    return r != fat::Result::Ok ? r : closed;
}

fat::Result WriteAll(fat::Volume& volume, std::string_view path, std::span<const BYTE> data)
{
    fat::File file;
    if (fat::Result r = fat::Open(volume, file, path, fat::kModeWrite | fat::kModeCreateAlways); r != fat::Result::Ok)
        return r;
    UINT written = 0;
    fat::Result r = fat::Write(file, data, written);
    // Fewer bytes written without an error are reported as Denied, so a full volume cannot pass
    // for success.
    if (r == fat::Result::Ok && written != data.size())
        r = fat::Result::Denied;
    const fat::Result closed = fat::Close(file);
    return r != fat::Result::Ok ? r : closed;
}

} // namespace fattest
