// Paths in PC link requests.
#include "terminal/kernel/comms/link_paths.h"

#include <algorithm>
#include <vector>

#include "terminal/kernel/storage/disk_layer.h"

namespace {

// Takes paths and name fields out of link frames and answers questions about them: which volume
// they name, and whether the file may be uploaded. The upload rule first upper-cases the path and
// resolves its "." and ".." parts, so that another spelling of the same path gets the same answer.
// Only the letters a to z are upper-cased; other bytes pass unchanged.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), Upper);
    return text;
}

// The folders and name of a path after its drive, with empty and "." parts dropped and ".."
// taking the part before it away, as the file system resolves them.
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    // Starts behind the two characters of the drive prefix, so the caller must have checked that
    // they are there.
    for (size_t i = 2; i < path.size(); ++i) {
        if (path[i] == '\\' || path[i] == '/') flush();
        else part += path[i];
    }
    flush();
    return parts;
}

}  // namespace

std::optional<std::string> LinkPath_Read(const LINK_FRAME& frame, size_t at, int low, int high, size_t* after)
{
    // A frame length below 17 makes DataLength negative; as a size_t it would turn into a huge
    // number.
    const size_t length = static_cast<size_t>(std::max(frame.DataLength(), 0));
    if (length < at + 2) return std::nullopt;
    const int n = frame.data[at] | frame.data[at + 1] << 8;
    if (n < low || n > high || length < at + 2 + static_cast<size_t>(n)) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(frame.data.data() + at + 2);
    // Counts all n bytes even when a zero byte ends the text sooner, so the next field is found
    // where the sender put it.
    if (after) *after = at + 2 + static_cast<size_t>(n);
    return std::string(text, std::find(text, text + n, '\0'));
}

int LinkPath_Volume(const std::string& path)
{
    if (path.empty()) return -1;
    switch (Upper(path[0])) {
    case 'C': return 0;
    case 'D': return 1;
    // Without a card the drive counts as unknown, the same as a wrong letter.
    case 'E': return Disk_SdCardPresent() ? 2 : -1;
    default: return -1;
    }
}

bool LinkPath_HasDrivePrefix(const std::string& path)
{
    if (path.size() < 2 || path[1] != ':') return false;
    const char drive = Upper(path[0]);
    return drive == 'C' || drive == 'D' || drive == 'E';
}

std::string LinkPath_Field(const BYTE* field, size_t width)
{
    std::string text(reinterpret_cast<const char*>(field), width);
    // Cuts at the first zero byte before the blanks are trimmed, so whatever follows that zero is
    // ignored.
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool LinkPath_UploadRefused(const std::string& path)
{
    if (path.size() < 2 || Upper(path[0]) != 'D' || path[1] != ':') return false;
    const std::vector<std::string> parts = Components(UpperText(path));
    // Needs a folder and a name: "D:\x\..\program\a.exe" resolves to PROGRAM and A.EXE and is
    // refused, while "D:\Program" alone is not.
    if (parts.size() < 2 || parts.front() != "PROGRAM") return false;
    const std::string& name = parts.back();
    const size_t dot = name.rfind('.');
    // Only the part after the last dot counts: A.INF.EXE is refused, A.B.INF is not, and a name
    // without a dot is refused.
    return dot == std::string::npos || name.substr(dot + 1) != "INF";
}
