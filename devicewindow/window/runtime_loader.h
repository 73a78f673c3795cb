// Loads the terminal runtime by name and binds its three entries.
#pragma once

#include <string>

#include "devicewindow/device/device_state.h"

namespace mimbrel {

inline constexpr const char* kRuntimeLibraryName = "libtervane.so";

// What loading found: the entries, or the message that says what is missing.
struct RuntimeLoad {
    RuntimeEntries entries;
    std::string failure;  // empty on success
};

// Loads the runtime: a name is looked for beside this library, then on the library search path;
// a path is taken as it is. On any failure the library is unloaded again and no entry is bound.
// A loaded runtime is never unloaded.
RuntimeLoad LoadRuntimeLibrary(const std::string& name);

// The name the window loads (kRuntimeLibraryName unless a test chose another).
const std::string& RuntimeLibraryName();
void SetRuntimeLibraryName(std::string name);

}  // namespace mimbrel
