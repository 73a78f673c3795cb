// Help > Help: opening the user guide with the desktop's handler, and the message for a
// failure to open it.
#pragma once

#include <functional>
#include <string>

// Results as the shell reports them: 0 to 31 a failure, above 32 success.
inline constexpr int kHelpOpened = 42;
inline constexpr int kHelpFileMissing = 2;
inline constexpr int kHelpNoHandler = 31;

// Opens "<programFolder>/Help/Bramblex.html" with opener (false when no handler took it). A
// guide that is not there, its folder included, is reported as missing.
int OpenHelpFile(const std::string& programFolder, const std::function<bool(const std::string&)>& opener);
// The message for a result, nullptr when none is shown.
const char* HelpFailureText(int result);
