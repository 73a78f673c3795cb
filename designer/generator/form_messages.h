// The Build output texts of the form routines, used by the writers and the tests alike.
// Every one is formatted with the form's name first.
#pragma once

namespace genmsg {

// Action forms.
inline constexpr const char* kDisplayInvalidFieldFormat = "Error -- Form - %s: Action %d display invalid field data!";
inline constexpr const char* kInvalidSetupFormat = "Error -- Form - %s: Invalid setup in Action %d!";

// A Re-Action that runs an action of kind None: form name, the action, the referring action.
inline constexpr const char* kReActionLookupFoundFormat =
    "Waring -- Form - %s: Action %d is invalid, Action %d Lookup up will run it!";
inline constexpr const char* kReActionLookupFailFormat =
    "Waring -- Form - %s: Action %d is invalid, Action %d Lookup fail will run it!";
inline constexpr const char* kReActionVerifyFormat =
    "Waring -- Form - %s: Action %d is invalid, Action %d varify will run it!";
inline constexpr const char* kReActionVerifyFailFormat =
    "Waring -- Form - %s: Action %d is invalid, Action %d varify fail will run it!";
inline constexpr const char* kReActionCompareTrueFormat =
    "Waring -- Form - %s: Action %d is invalid, Action %d compare true will run it!";
inline constexpr const char* kReActionCompareFalseFormat =
    "Waring -- Form - %s: Action %d is invalid, Action %d compare false will run it!";

// Record actions: form name, n (and the field number k).
inline constexpr const char* kRecordFileFormat = "Error -- Form - %s: Action %d Record Lookup file is invalid!";
inline constexpr const char* kRecordFieldVariableFormat = "Error -- Form - %s: Action %d Record Field %d variable is invalid";
// A PC path that cannot stand in the backup line (a quote, CR or LF in it).
inline constexpr const char* kRecordBackupPathFormat =
    "Error -- Form - %s: Action %d Record backup path \"%s\" can not be written into the program!";

// Menu and Transmission forms.
inline constexpr const char* kExitOnKeyFormat = "Warning -- Form - %s would exit if press \"%d\"!";
inline constexpr const char* kEscToExitFormat = "Warning -- Form - %s would ESC to exit!";

// Checks of ours: settings that would leave the program stuck or writing nonsense.
inline constexpr const char* kNextFormMissingFormat = "Error -- Form - %s: the next form (id %u) does not exist!";
inline constexpr const char* kEscFormMissingFormat = "Error -- Form - %s: the ESC target (id %u) does not exist!";
inline constexpr const char* kItemFormMissingFormat =
    "Error -- Form - %s: item %d would goto a form (id %u) that does not exist!";
inline constexpr const char* kPasswordFormMissingFormat =
    "Error -- Form - %s: the password %s entry would goto a form (id %u) that does not exist!";
inline constexpr const char* kPasswordEmptyFormat =
    "Error -- Form - %s: the password is on but empty, no entry could ever be right!";
// Parts this version does not generate: the program runs without them, so the build says so.
inline constexpr const char* kFormNotGeneratedFormat =
    "Warning -- Form - %s: %s forms are not generated yet, the form does nothing!";
inline constexpr const char* kActionNotGeneratedFormat =
    "Warning -- Form - %s: Action %d %s is not generated yet, the action does nothing!";
inline constexpr const char* kSystemFunctionFormat =
    "Error -- Form - %s: item %d calls system function %u, which does not exist!";
inline constexpr const char* kReActionRangeFormat =
    "Error -- Form - %s: Action %d would go back to action %u, which is not 1 to 20!";
inline constexpr const char* kLineBreakFormat =
    "Error -- Form - %s: the text \"%s\" holds a line break, which a program line can not hold!";

}  // namespace genmsg
