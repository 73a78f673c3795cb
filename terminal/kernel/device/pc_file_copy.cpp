// PC file copies: each side is read whole before the other side is written, and every write and
// close is checked, so a failed copy is reported and never leaves a silently truncated file.
#include "terminal/kernel/device/pc_file_copy.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "simdevice.h"
#include "terminal/kernel/device/device_texts.h"
#include "terminal/kernel/device/terminal_files.h"

namespace {

TerminalFiles* terminalFiles = nullptr;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void Report(const char* format, const char* path)
{
    DebugMessageBox(format, path ? path : "");
}
#pragma GCC diagnostic pop

std::optional<std::vector<char>> Allocate(long length)
{
    try {
        return std::vector<char>(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        DebugMessageBox("%s", device_texts::kBufferNotCreated);
    } catch (const std::length_error&) {
        DebugMessageBox("%s", device_texts::kBufferNotCreated);
    }
    return std::nullopt;
}

// The whole PC file, or nothing after a message.
std::optional<std::vector<char>> ReadPcFile(const char* pcPath)
{
    std::FILE* file = std::fopen(pcPath, "rb");
    if (!file) {
        Report(device_texts::kNotOpened, pcPath);
        return std::nullopt;
    }
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        Report(device_texts::kNotRead, pcPath);
        return std::nullopt;
    }
    auto buffer = Allocate(length);
    if (!buffer) {
        std::fclose(file);
        return std::nullopt;
    }
    const size_t got = std::fread(buffer->data(), 1, buffer->size(), file);
    const bool readFailed = got != buffer->size() || std::ferror(file);
    if (std::fclose(file) != 0) Report(device_texts::kNotClosed, pcPath);
    if (readFailed) {
        Report(device_texts::kNotRead, pcPath);
        return std::nullopt;
    }
    return buffer;
}

// The whole terminal file, or nothing after a message.
std::optional<std::vector<char>> ReadTerminalFile(const char* terminalPath)
{
    void* file = terminalFiles ? terminalFiles->Open(terminalPath, "r") : nullptr;
    if (!file) {
        Report(device_texts::kNotOpened, terminalPath);
        return std::nullopt;
    }
    const long length = terminalFiles->Length(file);
    std::optional<std::vector<char>> buffer;
    if (length < 0) Report(device_texts::kNotRead, terminalPath);
    else buffer = Allocate(length);
    bool readFailed = !buffer;
    if (buffer && length > 0 && terminalFiles->Read(buffer->data(), length, file) != length) {
        Report(device_texts::kNotRead, terminalPath);
        readFailed = true;
    }
    if (terminalFiles->Close(file) != 0) {
        Report(device_texts::kNotClosed, terminalPath);
        readFailed = true;
    }
    if (readFailed) return std::nullopt;
    return buffer;
}

// Writes beside the PC file and renames it into place, so a failed write keeps the old file.
void WritePcFile(const char* pcPath, const std::vector<char>& data)
{
    const std::string partPath = std::string(pcPath) + ".part";
    std::FILE* file = std::fopen(partPath.c_str(), "wb");
    if (!file) {
        Report(device_texts::kNotOpened, pcPath);
        return;
    }
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) {
        std::filesystem::rename(partPath, pcPath, error);
        if (!error) return;
    }
    std::filesystem::remove(partPath, error);
    Report(written && !closed ? device_texts::kNotClosed : device_texts::kNotWritten, pcPath);
}

}  // namespace

void PcCopy_SetTerminalFiles(TerminalFiles* files)
{
    terminalFiles = files;
}

void Kernel_CopyFileToTerminal(const char* pcPath, const char* terminalPath)
{
    if (!pcPath || !terminalPath) return;
    // The PC file is read first, so a PC failure leaves the terminal untouched.
    const auto data = ReadPcFile(pcPath);
    if (!data) return;
    void* file = terminalFiles ? terminalFiles->Open(terminalPath, "w") : nullptr;
    if (!file) {
        Report(device_texts::kNotOpened, terminalPath);
        return;
    }
    const long length = static_cast<long>(data->size());
    const bool written = length == 0 || terminalFiles->Write(data->data(), length, file) == length;
    if (!written) Report(device_texts::kNotWritten, terminalPath);
    if (terminalFiles->Close(file) != 0) Report(device_texts::kNotClosed, terminalPath);
}

void Kernel_BackupDataFiletoPC(const char* terminalPath, const char* pcPath)
{
    if (!pcPath || !terminalPath) return;
    const auto data = ReadTerminalFile(terminalPath);
    if (!data) return;
    WritePcFile(pcPath, *data);
}
