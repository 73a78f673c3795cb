// Writes a file so that a failure never leaves it half written: the bytes go to a
// temporary file in the same folder, which replaces the target only when complete.
#pragma once

#include "platform/archive/file.h"

#include <functional>
#include <string>

namespace platform {

// Calls write with the temporary file open for writing; on success renames it over
// path. On any failure (write throws, flush or rename fails) the temporary file is
// removed, the target stays as it was, error gets the reason and the result is false.
bool ReplaceFile(const std::string& path, const std::function<void(CFile&)>& write, std::string* error = nullptr);

}  // namespace platform
