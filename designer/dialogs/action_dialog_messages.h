// The texts the action setup dialogs show, used by the code and the tests alike.
#pragma once

namespace dlg_msg {

// Record Setup.
inline constexpr const char* kRecordKeyWithoutVariableFormat = "The variable for key field %d must be Set";
inline constexpr const char* kRecordNoKeyField = "There must be at least one key field!";

// Import.
inline constexpr const char* kImportFileNameFormat = "File name must be FAT16(8.3) format!";
inline constexpr const char* kImportLengthTimeoutInvalid = "Data length or timeout setting is invalid!";

// Input Rodu Duvor Setup.
inline constexpr const char* kDataMagicFileError = "Rodu Duvor file is error!\r\nCheck the file is fine!";

// Value Compare: the constant the generated program turns into a number.
inline constexpr const char* kCompareConstantEmpty = "The constant can not be empty!";

// RF Tag Calling: the one prefix of a full tag ID, as the generated program checks it.
inline constexpr const char* kRfTagPrefix = "%$VOSK-";
inline constexpr const char* kRfTagHint = "(%$VOSK-HHHHHH), \"000000\" for all";

}  // namespace dlg_msg
