// The user's documents folder: where the designer keeps its work folder and where
// project paths are made portable between users.
#pragma once

#include <string>

namespace platform {

// Environment variable that overrides the documents folder (tests, portable setups).
inline constexpr const char* kDocumentsOverrideVariable = "QV_DOCUMENTS_DIR";

// The documents folder without a trailing separator: the override variable when set,
// else XDG_DOCUMENTS_DIR (environment, then ~/.config/user-dirs.dirs), else ~/Documents.
std::string DocumentsFolder();

}  // namespace platform
