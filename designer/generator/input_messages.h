// The Build output texts of the Input actions and their initial value, used by the writers
// and the tests alike. Every one is formatted with the form's name and the action first.
#pragma once

namespace genmsg {

// Input into a variable.
inline constexpr const char* kInputVariableFormat = "Error -- Form - %s: Action %d input variable is invalid!";
// The third value is the input variable's name.
inline constexpr const char* kInvalidLenGotoFormat =
    "Error -- Form - %s: Action %d Variable--%s input fail goto invalid object!";

// Rodu Duvor.
inline constexpr const char* kDataMagicSetupFormat = "Error -- Form - %s: Action %d Rodu Duvor setup is invalid!";
inline constexpr const char* kDataMagicProfileFormat =
    "Error -- Form - %s: Action %d Rodu Duvor setup profie is invalid!";

// Input into a data file field.
inline constexpr const char* kInputDataFileFormat = "Error -- Form - %s: Action %d input Data File is invalid!";
inline constexpr const char* kInputFieldFormat = "Error -- Form - %s: Action %d input to invalid field!";
inline constexpr const char* kFieldInputFoundGotoFormat =
    "Error -- Form - %s: Action %d would goto fail object, while lookup found!";
inline constexpr const char* kFieldInputUnfoundGotoFormat =
    "Error -- Form - %s: Action %d would goto fail object, while lookup un-found!";

// The initial value.
inline constexpr const char* kInitialFileFormat = "Error -- Form - %s: Action %d initial-Lookup file is invalid!";
inline constexpr const char* kInitialFieldFileFormat = "Error -- Form - %s: Action %d initial is invalid field data!";
inline constexpr const char* kInitialFieldFormat = "Error -- Form - %s: Action %d initial data is invalid field data!";
inline constexpr const char* kInitialRecordVariableFormat =
    "Error -- Form - %s: Action %d initial setting-record variable is invalid!";
inline constexpr const char* kInitialFieldVariableFormat =
    "Error -- Form - %s: Action %d initial setting-field variable is invalid!";
// The third value is the field number.
inline constexpr const char* kInitialFilterVariableFormat =
    "Error -- Form - %s: Action %d initial setting filter field-%d variable is invalid!";
inline constexpr const char* kInitialInvalidFormat = "Warning -- Form - %s: Action %d initial is invalid!";

// Checks of ours: settings the terminal could not run as meant.
inline constexpr const char* kInputSourceFormat = "Error -- Form - %s: Action %d input source %u does not exist!";
inline constexpr const char* kDateTimeFormatFormat =
    "Error -- Form - %s: Action %d date and time format %u does not exist!";
inline constexpr const char* kLockedReInputFormat =
    "Warning -- Form - %s: Action %d can not input again a locked value, an invalid length leaves it empty!";

}  // namespace genmsg
