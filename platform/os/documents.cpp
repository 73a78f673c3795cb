// Finds the documents folder the XDG way, with an override for tests.
#include "platform/os/documents.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace platform {
namespace {

// Looks for the folder from the most specific source to the most general and stops at the first
// that is not empty: two environment variables, the user-dirs file, then a fixed name under the
// home folder. An unset variable and an empty one count the same.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A lone "/" is kept, since removing it would turn the root into an empty path.
std::string withoutTrailingSeparator(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string homeFolder()
{
    std::string home = environment("HOME");
    return home.empty() ? std::string("/") : home;
}

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from the user-dirs file.
std::string fromUserDirsFile()
{
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty()) config = homeFolder() + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        // The key must start the line, so indented lines and comments are passed over. The first
        // match decides.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        constexpr std::string_view homeVariable = "$HOME";
        // The quotes are gone by now, so with HOME=/home/u the value "$HOME/Docs" becomes
        // /home/u/Docs.
        if (value.rfind(homeVariable, 0) == 0) value = homeFolder() + value.substr(homeVariable.size());
        return value;
    }
    return {};
}

}  // namespace

std::string DocumentsFolder()
{
    for (const char* name : {kDocumentsOverrideVariable, "XDG_DOCUMENTS_DIR"}) {
        std::string value = environment(name);
        if (!value.empty()) return withoutTrailingSeparator(value);
    }
    std::string fromFile = fromUserDirsFile();
    if (!fromFile.empty()) return withoutTrailingSeparator(fromFile);
    return withoutTrailingSeparator(homeFolder() + "/Documents");
}

}  // namespace platform
