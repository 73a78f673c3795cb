// Fuzzes the download package reader: whatever it accepts must write again and read back equal.
#include "designer/commands/download_package.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    DownloadPackage read;
    if (!ReadDownloadPackage(std::span<const std::uint8_t>(data, size), read)) return 0;
    DownloadPackage again;
    if (!ReadDownloadPackage(WriteDownloadPackage(read), again)) std::abort();
    if (again.readerCode != read.readerCode || again.entries.size() != read.entries.size()) std::abort();
    for (size_t i = 0; i < read.entries.size(); ++i)
        if (again.entries[i].terminalPath != read.entries[i].terminalPath || again.entries[i].bytes != read.entries[i].bytes)
            std::abort();
    return 0;
}
