// The process-wide file version and the rule for which versions can be read.
#include "designer/project/file_version.h"

#include "designer/project/messages.h"
#include "platform/archive/cstring.h"

// Holds the version shared by the whole process, starting at the one the program writes, and
// decides which file versions are readable.
FileVersion g_FileVersion = kCurrentFileVersion;

bool CheckFileVersion(DWORD major, DWORD minor, DWORD build, DWORD revision)
{
    if (major != 1 || minor != 0) return false;
    if (build == 0) return revision <= 2;
    return build >= 1 && build <= 3;
}

CString NewerVersionMessage(const FileVersion& version)
{
    CString text;
    text.Format(msg::kNewerVersionFormat, static_cast<int>(version.major), static_cast<int>(version.minor),
                static_cast<int>(version.build), static_cast<int>(version.revision));
    return text;
}
