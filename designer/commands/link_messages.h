// The texts the link commands show (Download project, File Transmission, Connect Setup).
#pragma once

namespace link_msg {

// The link commands take their message texts from these shared constants. Two are format strings
// and need exactly one matching argument, a C string for %s here and an int for %d in
// kUnknownCodeFormat; the others contain no placeholders.
inline constexpr const char* kUsbPortNotFoundFormat = "Can't not find the USB port:%s!";
inline constexpr const char* kPortOpenFail = "Communication port open fail!!\r\nCheck your port is connect!";
inline constexpr const char* kBuildProjectFail = "Build project fail!";
inline constexpr const char* kConnectDeviceFail = "Connect device fail!";
// Asked only when ModelSuitsProject returns false; yes continues the download, no closes the link
// with nothing sent.
inline constexpr const char* kModelQuestion =
    "This project cannot work well in current device!\r\nThere may be some error in program!\r\n"
    "Would you want to continue download?";
inline constexpr const char* kUnknownCodeFormat = "Unknow error code:%d";
inline constexpr const char* kSelectPort = "Please select a communication port.";
inline constexpr const char* kFileNameRule = "File name is against the rule!";
inline constexpr const char* kFileNameSpace = "File name connot involve SPACE!";
inline constexpr const char* kInvalidFile = "Invalid File!";
inline constexpr const char* kNoFolderAccess = "No folder can be accessed.";
inline constexpr const char* kNoUploadFolder = "Please choose the folder to upload to.";

}  // namespace link_msg
