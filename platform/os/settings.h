// The designer's settings and recent-file list, kept in an INI-like text file under the
// user's configuration folder.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace platform {

// "<config>/<application>/<application>.ini", config being XDG_CONFIG_HOME or ~/.config.
std::string SettingsPath(const std::string& application);

// Sections of key=value lines. Reading a missing or unreadable file gives empty settings;
// lines that are neither a section header nor key=value are skipped.
class SettingsFile {
public:
    explicit SettingsFile(std::string path);

    const std::string& Path() const { return m_path; }
    std::string Get(const std::string& section, const std::string& key, const std::string& fallback = {}) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void Remove(const std::string& section, const std::string& key);
    // Writes the whole file (creating its folder); false with a reason when it failed.
    bool Save(std::string* error = nullptr) const;

private:
    std::string m_path;
    std::map<std::string, std::map<std::string, std::string>> m_sections;
};

// Most recent first, no duplicates, at most a fixed number of entries; paths are kept absolute.
class RecentFileList {
public:
    static constexpr const char* kSection = "Recent File List";

    explicit RecentFileList(std::size_t maxEntries = 4) : m_max(maxEntries) {}

    void Add(const std::string& path);
    void Remove(std::size_t index);
    const std::vector<std::string>& Files() const { return m_files; }

    void ReadFrom(const SettingsFile& settings);
    void WriteTo(SettingsFile& settings) const;

private:
    std::size_t m_max;
    std::vector<std::string> m_files;
};

}  // namespace platform
