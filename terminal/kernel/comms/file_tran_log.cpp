// The two file-transfer logs of the PC link and the transfer-in-progress flag beside them.
#include "terminal/kernel/comms/file_tran_log.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_link_internal.h"

namespace {

constexpr int kEntries = 20;

struct LogEntry {
    char folder[24] = {};
    char name[16] = {};
    char time[16] = {};
};

// A ring of the newest copies: entry i, counted from the oldest, sits at (oldest + i) % kEntries.
// oldest stays 0 until count reaches kEntries; from then on count stands still and oldest moves.
struct Log {
    int oldest = 0;
    int count = 0;
    std::array<LogEntry, kEntries> entries{};
};

// The lock stands for the logs' busy word: callers wait while another task updates them.
std::mutex logMutex;
std::array<Log, 2> logs;
std::atomic<int> transferActive{0};

// Zeroes the whole field before copying, so nothing of an overwritten entry is left behind the new
// text. At most N - 1 bytes are copied, which keeps a closing zero: a folder is cut at 23
// characters, a name at 15.
template <size_t N>
void PutText(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

}  // namespace

void FileTranLog_Append(int log, const std::string& path)
{
    if (log != 1 && log != 2) return;
    const size_t slash = path.rfind('\\');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char time[16] = {};
    Kernel_get_time(time);
    std::lock_guard lock(logMutex);
    Log& l = logs[static_cast<size_t>(log - 1)];
    // In a full ring this is the oldest entry's slot: with oldest 3 and count 20, (3 + 20) % 20 is
    // 3, so slot 3 is overwritten and oldest moves on to 4.
    LogEntry& entry = l.entries[static_cast<size_t>((l.oldest + l.count) % kEntries)];
    PutText(entry.folder, folder);
    PutText(entry.name, name);
    PutText(entry.time, time);
    if (l.count < kEntries) ++l.count;
    else l.oldest = (l.oldest + 1) % kEntries;
}

int FileTranLog_SuccessCount(int log)
{
    if (log != 1 && log != 2) return -2;
    if (!RemoteLink_RealTimeOn()) return -1;
    std::lock_guard lock(logMutex);
    return logs[static_cast<size_t>(log - 1)].count;
}

int FileTranLog_GetInfo(int log, int index, char* folder, char* name, char* time)
{
    if (!folder || !name || !time || (log != 1 && log != 2) || index < 0 || index > kEntries) return -2;
    if (!RemoteLink_RealTimeOn()) return -1;
    std::lock_guard lock(logMutex);
    const Log& l = logs[static_cast<size_t>(log - 1)];
    // An index of 20 passes the range check above but ends here, since count is at most 20.
    if (index + 1 > l.count) return 0;
    const LogEntry& entry = l.entries[static_cast<size_t>((l.oldest + index) % kEntries)];
    std::memcpy(folder, entry.folder, sizeof entry.folder);
    std::memcpy(name, entry.name, sizeof entry.name);
    std::memcpy(time, entry.time, sizeof entry.time);
    return 1;
}

void FileTranLog_Clear()
{
    std::lock_guard lock(logMutex);
    logs = {};
}

void FileTranLog_Reset()
{
    FileTranLog_Clear();
    transferActive = 0;
}

void FileTranLog_SetActive(int active) { transferActive = active ? 1 : 0; }

int FileTranLog_Active()
{
    // The flag is atomic by itself; the lock makes the caller wait until a log update under way
    // has ended.
    std::lock_guard lock(logMutex);
    return transferActive;
}
