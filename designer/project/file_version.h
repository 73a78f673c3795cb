// g_FileVersion: the version words of the project or template file being read, which
// every record serializer consults to know which fields the file holds.
#pragma once

#include "platform/types/types.h"

struct FileVersion {
    DWORD major = 1;
    DWORD minor = 0;
    DWORD build = 3;
    DWORD revision = 0;

    // True when the file is at least major.minor.build (any revision).
    bool AtLeast(DWORD atLeastMajor, DWORD atLeastMinor, DWORD atLeastBuild) const
    {
        if (major != atLeastMajor) return major > atLeastMajor;
        if (minor != atLeastMinor) return minor > atLeastMinor;
        return build >= atLeastBuild;
    }
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// The version this program writes, and the one a reset restores.
inline constexpr FileVersion kCurrentFileVersion{1, 0, 3, 0};

extern FileVersion g_FileVersion;

// Readable: 1.0.0.0 to 1.0.0.2 and 1.0.1.x to 1.0.3.x.
bool CheckFileVersion(DWORD major, DWORD minor, DWORD build, DWORD revision);

class CString;
// "The file version is ... newer than this version can read!" for a refused version.
CString NewerVersionMessage(const FileVersion& version);
