// Reads and writes the settings file and keeps the recent-file list in it.
#include "platform/os/settings.h"

#include "platform/os/replace_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// Strips spaces, tabs and carriage returns from both ends, so a file with CRLF line ends reads the
// same as one with LF. Text made only of these characters gives an empty string.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Slots count from 1 in the file: index 0 is "File1". ReadFrom and WriteTo both build their keys
// here, so a change would orphan the lists already saved.
std::string recentKey(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

std::string SettingsPath(const std::string& application)
{
    std::string config;
    // A variable that is set but empty counts as unset, and with neither one usable the file goes
    // below the current folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) config = std::string(home) + "/.config";
    else config = ".";
    return config + "/" + application + "/" + application + ".ini";
}

SettingsFile::SettingsFile(std::string path) : m_path(std::move(path))
{
    std::ifstream in(m_path);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        // The empty-line test above must come first, as front() and back() need at least one
        // character.
        if (line.front() == '[' && line.back() == ']') {
            section = trim(line.substr(1, line.size() - 2));
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        // Splits at the first '=' only, so "a=b=c" stores "b=c" under "a". The key is trimmed, but
        // blanks right after the '=' stay in the value. A repeated key keeps its last value, a
        // repeated section header adds to the same section, and keys before the first header land
        // in the section with the empty name.
        m_sections[section][trim(line.substr(0, equals))] = line.substr(equals + 1);
    }
}

std::string SettingsFile::Get(const std::string& section, const std::string& key, const std::string& fallback) const
{
    auto s = m_sections.find(section);
    if (s == m_sections.end()) return fallback;
    auto k = s->second.find(key);
    return k == s->second.end() ? fallback : k->second;
}

void SettingsFile::Set(const std::string& section, const std::string& key, const std::string& value)
{
    // A line break in a value would split it into lines of its own on the next read.
    std::string oneLine = value;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
    m_sections[section][key] = oneLine;
}

void SettingsFile::Remove(const std::string& section, const std::string& key)
{
    // Uses find rather than operator[], which would create an empty section just by asking for it.
    auto s = m_sections.find(section);
    if (s != m_sections.end()) s->second.erase(key);
}

// Rebuilds the file from the map, so sections and keys come out in sorted order, and comments or
// skipped lines of the file that was read are not carried over.
bool SettingsFile::Save(std::string* error) const
{
    std::error_code ec;
    const auto folder = std::filesystem::path(m_path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string text;
    for (const auto& [section, keys] : m_sections) {
        // A section whose last key was removed loses its header too.
        if (keys.empty()) continue;
        text += "[" + section + "]\n";
        for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
        text += "\n";
    }
    return ReplaceFile(m_path, [&text](CFile& file) { file.Write(text.data(), text.size()); }, error);
}

void RecentFileList::Add(const std::string& path)
{
    if (path.empty()) return;
    // Kept absolute: the entry must open from whatever folder the program starts in next.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::string entry = error ? path : absolute.lexically_normal().string();
    // Taking out the old entry before inserting moves a reopened file to the front instead of
    // listing it twice. The comparison works because the path is already normalized: "/a/./b" and
    // "/a/b" are one entry. With a limit of 4, a fifth file pushes out the oldest.
    std::erase(m_files, entry);
    m_files.insert(m_files.begin(), entry);
    if (m_files.size() > m_max) m_files.resize(m_max);
}

void RecentFileList::Remove(std::size_t index)
{
    if (index < m_files.size()) m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecentFileList::ReadFrom(const SettingsFile& settings)
{
    m_files.clear();
    for (std::size_t i = 0; i < m_max; ++i) {
        // Empty slots and repeats are passed over and the rest close up: File1 and File3 without a
        // File2 give a list of two.
        std::string path = settings.Get(kSection, recentKey(i));
        if (!path.empty() && std::find(m_files.begin(), m_files.end(), path) == m_files.end()) m_files.push_back(path);
    }
}

void RecentFileList::WriteTo(SettingsFile& settings) const
{
    // Goes through all m_max slots, not just the used ones, so entries of a longer earlier list
    // disappear: two files with a limit of 4 set File1 and File2 and remove File3 and File4. Only
    // the settings in memory change; Save puts them on disk.
    for (std::size_t i = 0; i < m_max; ++i) {
        if (i < m_files.size()) settings.Set(kSection, recentKey(i), m_files[i]);
        else settings.Remove(kSection, recentKey(i));
    }
}

}  // namespace platform
