// Stores and restores PC paths relative to the documents folder.
#include "designer/project/personal_path.h"

#include <algorithm>

namespace {

bool isSeparator(char ch) { return ch == '/' || ch == '\\'; }

// Does path begin with folder, followed by a separator or the end? Windows paths use
// backslashes and ours slashes, so the two separators count as the same.
bool startsWithFolder(std::string_view path, std::string_view folder)
{
    if (folder.empty() || path.size() < folder.size()) return false;
    for (size_t i = 0; i < folder.size(); ++i) {
        bool same = path[i] == folder[i] || (isSeparator(path[i]) && isSeparator(folder[i]));
        if (!same) return false;
    }
    return path.size() == folder.size() || isSeparator(path[folder.size()]) || isSeparator(folder.back());
}

}  // namespace

CString ToStoredPath(const CString& path, std::string_view documentsFolder)
{
    // Only a path that lies inside the folder is made relative: a path that merely holds
    // the folder's text further in would come back as a different path.
    if (!startsWithFolder(path.view(), documentsFolder)) return path;
    return CString(std::string(kPersonalMarker) + std::string(path.view().substr(documentsFolder.size())));
}

CString FromStoredPath(const CString& stored, std::string_view documentsFolder)
{
    if (stored.view().substr(0, kPersonalMarker.size()) != kPersonalMarker) return stored;
    std::string rest(stored.view().substr(kPersonalMarker.size()));
    // Files written on Windows carry backslashes after the marker.
    std::replace(rest.begin(), rest.end(), '\\', '/');
    return CString(std::string(documentsFolder) + rest);
}
