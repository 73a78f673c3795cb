// Name operations that run inside an operation already holding the volume's lock.
#pragma once

#include <string>

#include "terminal/kernel/storage/fat/fat.h"

// Deletes a plain file that is not open: kFileErrNone, kFileErrBadHandle (missing, not a plain
// file), kFileErrCannotOpen (open), or kUnlinkModuleFailed.
inline constexpr int kUnlinkModuleFailed = -1;
int Fat_UnlinkLocked(fat::Volume& volume, const char* volumePath, const std::string& key);
