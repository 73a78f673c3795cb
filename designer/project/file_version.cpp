// The process-wide file version and the rule for which versions can be read.
#include "designer/project/file_version.h"

FileVersion g_FileVersion = kCurrentFileVersion;

bool CheckFileVersion(DWORD major, DWORD minor, DWORD build, DWORD revision)
{
    if (major != 1 || minor != 0) return false;
    if (build == 0) return revision <= 2;
    return build >= 1 && build <= 3;
}
