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

// Names a copy to the terminal uses in the target's folder while it is made.
constexpr const char* kCopyName = "~COPYNEW.TMP";
constexpr const char* kKeptName = "~COPYOLD.TMP";

TerminalFiles* terminalFiles = nullptr;

void Report(const char* format, const char* path) { device_texts::Show(format, path); }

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
    // An empty file has no buffer to hand to fwrite.
    const bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) {
        std::filesystem::rename(partPath, pcPath, error);
        if (!error) return;
    }
    std::filesystem::remove(partPath, error);
    Report(written && !closed ? device_texts::kNotClosed : device_texts::kNotWritten, pcPath);
}

// The folder part of a terminal path, up to and with its last '\\' (or the drive's ':').
std::string TerminalFolderOf(const char* path)
{
    const std::string p(path);
    const size_t cut = p.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
}

// The whole data into a new terminal file; false (after a message naming `shownPath`) when it
// could not be written whole, in which case the part written is removed again.
bool WriteTerminalFile(const std::string& path, const std::vector<char>& data, const char* shownPath)
{
    void* file = terminalFiles->Open(path.c_str(), "w");
    if (!file) {
        Report(device_texts::kNotOpened, shownPath);
        return false;
    }
    const long length = static_cast<long>(data.size());
    const bool written = length == 0 || terminalFiles->Write(data.data(), length, file) == length;
    const bool closed = terminalFiles->Close(file) == 0;
    if (written && closed) return true;
    terminalFiles->Remove(path.c_str());
    Report(written ? device_texts::kNotClosed : device_texts::kNotWritten, shownPath);
    return false;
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
    if (!terminalFiles) {
        Report(device_texts::kNotOpened, terminalPath);
        return;
    }
    if (!terminalFiles->Exists(terminalPath)) {
        WriteTerminalFile(terminalPath, *data, terminalPath);
        return;
    }
    // A file is replaced by a copy written under a name of its own, which takes the file's name
    // only when whole: a copy that does not fit (or fails otherwise) leaves the file as it was.
    const std::string folder = TerminalFolderOf(terminalPath);
    const std::string fresh = folder + kCopyName;
    const std::string kept = folder + kKeptName;
    if (!WriteTerminalFile(fresh, *data, terminalPath)) return;
    terminalFiles->Remove(kept.c_str());  // left by a copy that was cut off, if any
    if (terminalFiles->Rename(terminalPath, kept.c_str()) != 0) {
        // The file is held open (or otherwise cannot be let go): it is not replaced.
        terminalFiles->Remove(fresh.c_str());
        Report(device_texts::kNotOpened, terminalPath);
        return;
    }
    if (terminalFiles->Rename(fresh.c_str(), terminalPath) != 0) {
        terminalFiles->Rename(kept.c_str(), terminalPath);
        terminalFiles->Remove(fresh.c_str());
        Report(device_texts::kNotWritten, terminalPath);
        return;
    }
    terminalFiles->Remove(kept.c_str());
}

void Kernel_BackupDataFiletoPC(const char* terminalPath, const char* pcPath)
{
    if (!pcPath || !terminalPath) return;
    const auto data = ReadTerminalFile(terminalPath);
    if (!data) return;
    WritePcFile(pcPath, *data);
}
