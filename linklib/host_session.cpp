// The host side of the PC link's commands: terminal information, make folder, file to the
// terminal (command 9) and file from the terminal (command 8).
#include "linklib/host_session.h"

#include "wirlane.h"

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace wirlane {
namespace {

constexpr std::uint8_t kCmdFromTerminal = 8;
constexpr std::uint8_t kCmdToTerminal = 9;
constexpr std::uint8_t kCmdMakeFolder = 4;
constexpr std::uint8_t kCmdInformation = 17;
constexpr size_t kMaxPath = 256;
constexpr size_t kInfoBytes = 160;
// Where each text of the terminal information starts, and how long it may be.
constexpr std::pair<size_t, size_t> kInfoFields[8] = {{0, 20},  {20, 20},  {40, 12}, {60, 20},
                                                       {80, 5}, {100, 12}, {120, 12}, {140, 12}};

std::vector<std::uint8_t> PathData(const std::string& path)
{
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(path.size()), static_cast<std::uint8_t>(path.size() >> 8)};
    data.insert(data.end(), path.begin(), path.end());
    return data;
}

// "YYYYMMDDhhmmss" of the file's modification time, in local time.
std::string StampOf(const std::string& pcPath)
{
    struct stat info {};
    std::time_t when = ::stat(pcPath.c_str(), &info) == 0 ? info.st_mtime : std::time(nullptr);
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

}  // namespace

int TerminalResultCode(int result) { return result == 0 ? WIRLANE_OK : WIRLANE_TERMINAL_BASE + result; }

bool HostSession::Send(const HostFrame& frame) { return m_line->Write(EncodeFrame(frame)); }

void HostSession::Acknowledge(const HostFrame& frame)
{
    HostFrame ack{kKindAck, frame.command, frame.total, frame.piece, frame.retry, {0}};
    Send(ack);
}

std::optional<HostFrame> HostSession::NextFrame(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (std::optional<HostFrame> frame = m_reader.Next()) return frame;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        m_reader.Add(m_line->Read(static_cast<int>(left.count())));
    }
}

int HostSession::Exchange(const HostFrame& request)
{
    HostFrame frame = request;
    for (int send = 0; send < m_timing.sends; ++send) {
        frame.retry = static_cast<std::uint8_t>(send);
        if (!Send(frame)) return -1;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timing.answerMs);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            std::optional<HostFrame> answer = NextFrame(static_cast<int>(left.count()));
            if (!answer) break;
            // Host records and the answers of earlier exchanges are not this exchange's. An
            // acknowledgement without its result byte confirms nothing: the terminal takes such a
            // frame as no answer, and so does the host.
            if (answer->kind == kKindAck && answer->command == frame.command && answer->piece == frame.piece &&
                answer->total == frame.total && !answer->data.empty())
                return answer->data[0];
        }
    }
    return -1;
}

int HostSession::Collect(std::uint8_t command, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    std::uint32_t expected = 1;
    std::uint32_t total = 0;
    // The terminal resends a piece whose acknowledgement it missed: its wait is longer than ours.
    const int waitMs = m_timing.answerMs * m_timing.sends;
    for (;;) {
        std::optional<HostFrame> frame = NextFrame(waitMs);
        if (!frame) return WIRLANE_TIMEOUT;
        if (frame->kind != kKindData || frame->command != command) continue;
        // Pieces run 1..total, with the total of the first piece throughout. Anything else would
        // end the exchange early or never: what came so far is no whole file.
        if (frame->piece < 1 || frame->piece > frame->total || (expected > 1 && frame->total != total))
            return WIRLANE_PROTOCOL_ERROR;
        if (frame->piece < expected) {  // a piece we have: our acknowledgement went missing
            Acknowledge(*frame);
            continue;
        }
        // The terminal sends a piece only after ours acknowledged the one before it.
        if (frame->piece != expected) return WIRLANE_PROTOCOL_ERROR;
        total = frame->total;
        bytes.insert(bytes.end(), frame->data.begin(), frame->data.end());
        Acknowledge(*frame);
        if (frame->piece == total) return WIRLANE_OK;
        ++expected;
    }
}

int HostSession::DeviceInfo(std::array<std::string, 8>& fields)
{
    m_reader.Clear();
    // The terminal answers this request with the command byte itself in place of a result.
    const int result = Exchange({kKindData, kCmdInformation, 1, 1, 0, {}});
    if (result < 0) return WIRLANE_TIMEOUT;
    if (result != 0 && result != kCmdInformation) return TerminalResultCode(result);
    std::vector<std::uint8_t> info;
    if (const int collected = Collect(kCmdInformation, info); collected != WIRLANE_OK) return collected;
    if (info.size() < kInfoBytes) return WIRLANE_INFO_FAIL;
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto [at, most] = kInfoFields[i];
        std::string text(info.begin() + static_cast<std::ptrdiff_t>(at), info.begin() + static_cast<std::ptrdiff_t>(at + most));
        fields[i] = text.substr(0, text.find('\0'));
    }
    return WIRLANE_OK;
}

int HostSession::MakeFolder(const std::string& terminalFolder)
{
    if (terminalFolder.size() > kMaxPath) return WIRLANE_INVALID_PARAMETER;
    m_reader.Clear();
    const int result = Exchange({kKindData, kCmdMakeFolder, 1, 1, 0, PathData(terminalFolder)});
    return result < 0 ? WIRLANE_TIMEOUT : TerminalResultCode(result);
}

int HostSession::PutFile(const std::string& pcPath, const std::string& terminalPath, bool overwrite)
{
    if (terminalPath.size() < 2 || terminalPath.size() > kMaxPath) return WIRLANE_INVALID_PARAMETER;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(pcPath, ec)) return WIRLANE_INVALID_FILE;
    std::ifstream in(pcPath, std::ios::binary);
    if (!in) return WIRLANE_OPEN_FILE_FAIL;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.size() > UINT32_MAX) return WIRLANE_OPEN_FILE_FAIL;

    // The first frame announces the file; the pieces of 1024 bytes follow it.
    const auto total = static_cast<std::uint32_t>(1 + (bytes.size() + kMaxData - 1) / kMaxData);
    std::vector<std::uint8_t> header(21, 0);
    for (int i = 0; i < 4; ++i) header[static_cast<size_t>(i)] = static_cast<std::uint8_t>(bytes.size() >> (8 * i));
    const std::string stamp = StampOf(pcPath);
    std::copy(stamp.begin(), stamp.end(), header.begin() + 4);
    header[18] = overwrite ? 1 : 0;
    header.resize(19);
    const std::vector<std::uint8_t> path = PathData(terminalPath);
    header.insert(header.end(), path.begin(), path.end());

    m_reader.Clear();
    int result = Exchange({kKindData, kCmdToTerminal, total, 1, 0, header});
    for (std::uint32_t piece = 2; result == 0 && piece <= total; ++piece) {
        const size_t at = size_t{piece - 2} * kMaxData;
        const size_t n = std::min<size_t>(kMaxData, bytes.size() - at);
        HostFrame frame{kKindData, kCmdToTerminal, total, piece, 0,
                        std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                  bytes.begin() + static_cast<std::ptrdiff_t>(at + n))};
        result = Exchange(frame);
    }
    return result < 0 ? WIRLANE_TIMEOUT : TerminalResultCode(result);
}

int HostSession::ReceiveFile(const std::string& terminalPath, const std::string& pcPath)
{
    if (terminalPath.size() < 2 || terminalPath.size() > kMaxPath) return WIRLANE_INVALID_PARAMETER;
    // The PC file is written under another name and takes its own only when whole.
    const std::string partial = pcPath + ".part";
    {
        std::ofstream probe(partial, std::ios::binary);
        if (!probe) return WIRLANE_OPEN_FILE_FAIL;
    }
    m_reader.Clear();
    const int result = Exchange({kKindData, kCmdFromTerminal, 1, 1, 0, PathData(terminalPath)});
    const int code = result < 0 ? WIRLANE_TIMEOUT : TerminalResultCode(result);
    std::vector<std::uint8_t> bytes;
    const int collected = code == WIRLANE_OK ? Collect(kCmdFromTerminal, bytes) : code;
    std::error_code ec;
    if (collected != WIRLANE_OK) {
        std::filesystem::remove(partial, ec);
        return collected;
    }
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::filesystem::remove(partial, ec);
        return WIRLANE_OPEN_FILE_FAIL;
    }
    std::filesystem::rename(partial, pcPath, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return WIRLANE_OPEN_FILE_FAIL;
    }
    return WIRLANE_OK;
}

}  // namespace wirlane
