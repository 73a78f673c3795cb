// The folder of the running program's executable, where its companion programs are installed.
#pragma once

#include <string>

namespace os {

// The folder holding the running executable, without a trailing separator; empty when it
// cannot be found.
std::string RunningProgramFolder();

}  // namespace os
