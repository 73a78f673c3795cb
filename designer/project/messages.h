// The texts the project model shows the user, used by the code and the tests alike.
#pragma once

namespace msg {

inline constexpr const char* kUnknownDocument = "Unknow document!\nIt may be damaged!";
inline constexpr const char* kUnknownTemplate = "Unknow Template!\nIt may be damaged!";
inline constexpr const char* kNewerVersionFormat =
    "The file version is %d.%d.%d.%d -- newer than this version can read!\r\n"
    "Try Upgrade new Version application and Re-open it!";
inline constexpr const char* kFileNameTooLong =
    "Invalid file name!\nIt will run error int terminal.\nMax file name length is 8 digit.";
inline constexpr const char* kFileNameNotEnglish =
    "Invalid file name!\nIt will run error int terminal.\nMake file name in English.";
inline constexpr const char* kSaveChangesFormat = "Save changes to %s?";
inline constexpr const char* kSaveFailedFormat = "Failed to save document %s.";
inline constexpr const char* kOpenFailedFormat = "Cannot open the file %s.";

inline constexpr const char* kProjectFilter = "Bramblex Files(*.dvp) | *.dvp||";
inline constexpr const char* kProjectExtension = ".dvp";

// Build > Compile and Build > Simulator.
inline constexpr const char* kCompileFail = "Compile Fail!";
// The Build output window's last line after a package was written.
inline constexpr const char* kPackageWrittenFormat = "Download package: %s";
inline constexpr const char* kBuildProjectFail = "Build project fail!\r\n";
inline constexpr const char* kSimulatorCloseFailed = "Simulator execute error!";
inline constexpr const char* kSimulatorStartFailed = "Can't run simulator.\nContact the programer.";
inline constexpr const char* kSimulatorNoWindow = "Simulator execute error. Retry again!";

}  // namespace msg
