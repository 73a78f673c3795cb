// Writes and reads the download package and scrambles its program entry.
#include "designer/commands/download_package.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

// Any fixed values serve, as long as every writer and reader of packages uses these.
constexpr std::array<std::uint8_t, 10> kScrambleKey = {0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x44, 0xB8, 0x6D, 0x0F, 0xE3};

void appendText(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

void appendLine(std::vector<std::uint8_t>& out, std::string_view text)
{
    appendText(out, text);
    appendText(out, package::kLineEnd);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// One "[Info]<path>,<size>" line. The size follows the last comma, so a path may hold commas.
bool parseInfoLine(std::string_view line, CString& path, size_t& size)
{
    line.remove_prefix(std::string_view(package::kInfoPrefix).size());
    const size_t comma = line.rfind(',');
    if (comma == std::string_view::npos || comma == 0) return false;
    const std::string_view digits = line.substr(comma + 1);
    if (digits.empty()) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    path = CString(line.substr(0, comma));
    return true;
}

}  // namespace

CString ReaderCode(DWORD readerType, BOOL rfModule)
{
    if (readerType > 2) return "999999";
    if (rfModule != 0) return readerType == 2 ? "999999" : "000003";
    CString code;
    code.Format("%06u", readerType);
    return code;
}

CString ProgramEntryPath(const CString& projectName) { return "D:\\Program\\" + projectName + ".bas"; }

const PackageEntry* FindProgramEntry(const DownloadPackage& package, const CString& projectName)
{
    const CString path = ProgramEntryPath(projectName);
    for (const PackageEntry& entry : package.entries) {
        if (entry.terminalPath == path) return &entry;
    }
    return nullptr;
}

void ScrambleProgramText(std::span<std::uint8_t> text)
{
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<std::uint8_t>(text[i] + kScrambleKey[i % kScrambleKey.size()]);
}

void UnscrambleProgramText(std::span<std::uint8_t> text)
{
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<std::uint8_t>(text[i] - kScrambleKey[i % kScrambleKey.size()]);
}

std::vector<std::uint8_t> WriteDownloadPackage(const DownloadPackage& package)
{
    std::vector<std::uint8_t> out;
    appendLine(out, package::kVersionLine);
    appendLine(out, std::string(package::kReaderPrefix) + package.readerCode.str());
    appendLine(out, package::kFirmwareLine);
    for (const PackageEntry& entry : package.entries)
        appendLine(out, std::string(package::kInfoPrefix) + entry.terminalPath.str() + "," +
                            std::to_string(entry.bytes.size()));
    for (const PackageEntry& entry : package.entries) out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    return out;
}

bool ReadDownloadPackage(std::span<const std::uint8_t> bytes, DownloadPackage& package)
{
    package = DownloadPackage{};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::pair<CString, size_t>> infos;
    size_t at = 0;
    size_t total = 0;  // the sizes of the "[Info]" lines read so far
    // The header ends after the first "[Info]" line at which the sizes so far add up to exactly
    // the bytes that follow. Nothing marks the end otherwise, and an entry's data may itself
    // begin with an "[Info]" line; an earlier end is impossible, since the header lines still
    // to come would be counted as data as well.
    while (infos.empty() || total != bytes.size() - at) {
        const size_t end = text.find(package::kLineEnd, at);
        if (end == std::string_view::npos) return false;
        const std::string_view line = text.substr(at, end - at);
        at = end + 2;
        if (!startsWith(line, package::kInfoPrefix)) {
            // Before the first "[Info]": only the bracketed lines of the header.
            if (!infos.empty() || !startsWith(line, "[")) return false;
            if (startsWith(line, package::kReaderPrefix))
                package.readerCode = CString(line.substr(std::string_view(package::kReaderPrefix).size()));
            continue;
        }
        CString path;
        size_t size = 0;
        if (!parseInfoLine(line, path, size) || size > bytes.size()) return false;
        infos.emplace_back(std::move(path), size);
        total += size;
        if (total > bytes.size()) return false;
    }
    package.headerLength = at;
    for (auto& [path, size] : infos) {
        package.entries.push_back({std::move(path), {bytes.begin() + at, bytes.begin() + at + size}});
        at += size;
    }
    return true;
}
