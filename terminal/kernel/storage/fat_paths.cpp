// Path mapping from terminal paths to volume paths, path keys for comparisons, and mode parsing.
#include "terminal/kernel/storage/fat_paths.h"

#include <cstring>

#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/fat/fat.h"

namespace {

// Longer inputs cannot map into kFatPathSize bytes unless they are mostly empty components.
constexpr size_t kLongestInput = kFatPathSize * 4;

// Turns terminal paths into the volume paths the FAT module takes, and into upper-cased keys for
// comparing them. MapToString does the parsing for both Fat_MapPath and Fat_PathKey, and an empty
// string is its one sign of failure, which becomes 0 or an empty key. Mode parsing, the parent
// path and the volume lookup work on the text alone and do not look at the SD card.
bool IsDoubleByteLead(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The volume path of a terminal path, or empty.
std::string MapToString(const char* path)
{
    if (!path) return {};
    const size_t length = ::strnlen(path, kLongestInput + 1);
    if (length > kLongestInput) return {};
    const std::string_view text(path, length);
    if (text.size() < 3 || text[1] != ':' || text[2] != '\\') return {};
    int volume = -1;
    switch (UpperAscii(text[0])) {
    case 'C': volume = kDriveC; break;
    case 'D': volume = kDriveD; break;
    // The card is checked on each call, so the same E: path can map at one moment and fail at the
    // next.
    case 'E': volume = Disk_SdCardPresent() ? kDriveE : -1; break;
    default: break;
    }
    if (volume < 0) return {};
    std::string out = std::to_string(volume) + ":/";
    std::string_view rest = text.substr(3);
    bool first = true;
    // For "C:\Data\\a.txt" the loop appends "Data", skips the empty component, then appends
    // "/a.txt", giving "0:/Data/a.txt". A trailing backslash leaves no trailing slash.
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\\'), rest.size());
        const std::string_view component = rest.substr(0, end);
        rest.remove_prefix(end == rest.size() ? end : end + 1);
        if (component.empty()) continue;
        if (!first) out += '/';
        out += component;
        first = false;
        // At most 255 characters pass, which leaves room for the zero that Fat_MapPath copies into
        // the caller's buffer.
        if (out.size() >= kFatPathSize) return {};
    }
    return out;
}

}  // namespace

int Fat_MapPath(const char* path, char* out)
{
    if (!out) return 0;
    const std::string mapped = MapToString(path);
    if (mapped.empty()) return 0;
    std::memcpy(out, mapped.c_str(), mapped.size() + 1);
    return 1;
}

int Fat_GetParentPath(const char* path, char* out)
{
    if (!path || !out) return 0;
    const std::string_view text(path, ::strnlen(path, kFatPathSize));
    if (text.size() >= kFatPathSize) return 0;
    const size_t last = text.rfind('\\');
    // "C:\Data\a.txt" gives "C:\Data", while "C:\a.txt" gives "C:" without its backslash.
    if (last == std::string_view::npos || last == 0) return 0;
    std::memcpy(out, text.data(), last);
    out[last] = '\0';
    return 1;
}

WORD Fat_ParseMode(const char* mode)
{
    if (!mode) return kFatBadMode;
    const std::string_view text(mode);
    if (text.find_first_not_of("arwbtcn+e") != std::string_view::npos) return kFatBadMode;
    struct Choice {
        const char* text;
        BYTE flags;
    };
    // The first of these that occurs anywhere in the mode decides.
    static constexpr Choice kChoices[] = {
        {"r+", fat::kModeRead | fat::kModeWrite | fat::kModeOpenExisting},
        {"r", fat::kModeRead | fat::kModeOpenExisting},
        {"w+", fat::kModeRead | fat::kModeWrite | fat::kModeCreateAlways},
        {"w", fat::kModeWrite | fat::kModeCreateAlways},
        {"a+", fat::kModeRead | fat::kModeWrite | fat::kModeOpenAlways},
        {"a", fat::kModeWrite | fat::kModeOpenAlways},
        {"e", fat::kModeRead | fat::kModeWrite | fat::kModeCreateAlways},
        {"c", fat::kModeOpenExisting},
    };
    // Order matters: "r+" comes before "r", since a search for "r" alone would also match "r+" and
    // lose write access. An empty mode matches nothing and is bad.
    for (const Choice& c : kChoices)
        if (text.find(c.text) != std::string_view::npos) return c.flags;
    return kFatBadMode;
}

// Only the first character is looked at, so callers check the colon and the card themselves.
int Fat_VolumeOfPath(std::string_view path)
{
    if (path.empty()) return -1;
    switch (UpperAscii(path[0])) {
    case 'C': case '0': return kDriveC;
    case 'D': case '1': return kDriveD;
    case 'E': case '2': return kDriveE;
    default: return -1;
    }
}

std::string Fat_PathKey(const char* path)
{
    return Fat_VolumePathKey(MapToString(path));
}

std::string Fat_VolumePathKey(std::string_view volumePath)
{
    std::string key(volumePath);
    for (size_t i = 0; i < key.size(); ++i) {
        // A trail byte can fall in the range of 'a' to 'z': in the pair 0x81 0x61, upper-casing
        // the second byte would give 0x41, a different character, and two different names could
        // then compare equal.
        if (IsDoubleByteLead(static_cast<unsigned char>(key[i])) && i + 1 < key.size()) {
            ++i;  // the trail byte stays as it is, as the volume stores it
            continue;
        }
        key[i] = UpperAscii(key[i]);
    }
    return key;
}
