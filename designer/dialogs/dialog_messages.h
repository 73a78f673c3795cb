// The texts the form and action editors show, used by the code and the tests alike.
#pragma once

namespace dlg_msg {

// Form Setup.
inline constexpr const char* kFormSetupCaption = "Form Setup";
inline constexpr const char* kOutputFileSpaceFormat = "Action %d output file name connot involve SPACE!";
inline constexpr const char* kCaptionInvalid = "The caption is invalid!\r\nModify the name.";
inline constexpr const char* kPromptTooLong = "Prompt data are over 100, it will be cut off!";
inline constexpr const char* kFileNameAgainstRule = "File name is against the rule!";
inline constexpr const char* kFileNameSpace = "File name connot involve SPACE!";
inline constexpr const char* kRfModuleNotSelected = "RF module is not selected!\r\nSet RF module is enable in Startup first.";
inline constexpr const char* kRecordFileInvalid = "The Selected Record File is invalid!";
inline constexpr const char* kOutputFileFilter = "All File (*.*)|*.*||";

// Record field binding.
inline constexpr const char* kKeyFieldWithoutVariableFormat = "Field %d is set to be key field, the variable must be Set!";
inline constexpr const char* kNoKeyField = "It must be set at least one Key field!";

// Data File Setup.
inline constexpr const char* kDataFileCaptionEmpty = "The Data File caption can not be empty!";
inline constexpr const char* kDataFileEmpty = "The Data File can not be empty!";
inline constexpr const char* kFieldLengthRange = "Please enter an integer between 1 and 255";
inline constexpr const char* kDataFileDialogTitle = "Data file";
inline constexpr const char* kDataFileFilter = "Text File (*.txt;*.dat)|*.txt; *.dat||";

// Rodu Duvor Setup.
inline constexpr const char* kDataMagicFileEmpty = "The Rodu Duvor File can not be empty!";
inline constexpr const char* kDataMagicDialogTitle = "Rodu Duvor file";
inline constexpr const char* kDataMagicFilter = "DataMagic File (*.dmf;)|*.dmf; ||";

// Convert Table.
inline constexpr const char* kEmptyTableCaption = "Can't input a empty string!";

// Variable names, wherever a variable is named.
inline constexpr const char* kVariableNameCharFormat = "The %d char.(%c) in name is invalid!\r\nModify the name.";
inline constexpr const char* kVariableNameUsed = "The variable name is using!\r\nModify the name.";
// The generated program declares no variable without a name.
inline constexpr const char* kVariableNameEmpty = "The variable name can not be empty!\r\nModify the name.";

// Input Setup, Field Input Setup and Initial Setting.
inline constexpr const char* kInputSetupCaption = "Input Setup";
inline constexpr const char* kInitialSettingCaption = "Initial Setting";
inline constexpr const char* kDataFileInvalid = "The Data File is invalid!";
inline constexpr const char* kInvalidData = "Invalid Data";

// Password Setting.
inline constexpr const char* kPasswordSettingCaption = "Password Setting";

// Menu Setup, Option Menu Setup, Data Manager and Transmission Form.
inline constexpr const char* kMenuSetupCaption = "Menu Setup";
inline constexpr const char* kOptionMenuSetupCaption = "Option Menu Setup";
inline constexpr const char* kDataManagerCaption = "Data Manager";
inline constexpr const char* kTransmissionFormCaption = "Transmission Form";
inline constexpr const char* kDataFileAlreadyAdded = "Data File Already added!";

// Variable table.
inline constexpr const char* kDeleteVariableQuestion = "Are you sure to delete this variable?";

// Key define, Error Indication and Startup.
inline constexpr const char* kKeyValueRefused = "Can not access this key value, please refer the table!";
inline constexpr const char* kNewIndicationItem = "New...";
inline constexpr const char* kNewIndicationCaptionFormat = "Indication %d";
inline constexpr const char* kRemoveIndicationQuestion =
    "If you delete this indication,\r\nThe relative setup will be set to \"default\".\r\nAre you Sure!";
// The project's font when this machine does not have it: face and script.
inline constexpr const char* kFontNotInstalledFormat = "%s (%s) - not installed";

}  // namespace dlg_msg
