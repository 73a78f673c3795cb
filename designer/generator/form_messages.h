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

// Lookup actions: form name, n (and the field number k). A goto target that names no form
// is reported in the Input action's lookup words (input_messages.h).
inline constexpr const char* kLookupFileFormat = "Error -- Form - %s: Action %d Lookup  file is invalid!";
inline constexpr const char* kLookupFieldVariableFormat =
    "Error -- Form - %s: Action %d, The variable for Lookup Field%d is invalid!";
inline constexpr const char* kLookupPositionVariableFormat =
    "Error -- Form - %s: Action %d, The variable for save lookup position is invalid!";

// Operand actions: form name, n.
inline constexpr const char* kOperand1FileFormat = "Error -- Form - %s: Action %d Operate 1-Lookup file is invalid!";
inline constexpr const char* kOperand1FieldFormat = "Error -- Form - %s: Action %d Operate 1 - field is invalid!";
inline constexpr const char* kOperand2FileFormat = "Error -- Form - %s: Action %d Operate 2-Lookup file is invalid!";
inline constexpr const char* kOperand2FieldFormat = "Error -- Form - %s: Action %d Operate 2 - field is invalid!";
inline constexpr const char* kOperand1VariableFormat =
    "Error -- Form - %s: Action %d, The variable for operand 1 is invalid!";
inline constexpr const char* kOperand2VariableFormat =
    "Error -- Form - %s: Action %d, The variable for operand 2 is invalid!";
inline constexpr const char* kOperandResultVariableFormat =
    "Error -- Form - %s: Action %d, The variable for record is invalid!";
inline constexpr const char* kOperandResultFileFormat = "Error -- Form - %s: Action %d Record-Lookup file is invalid!";
inline constexpr const char* kOperandResultFieldFormat = "Error -- Form - %s: Action %d Record field is invalid!";
// A constant divisor that the terminal reads as 0: form name, n, the constant as typed.
inline constexpr const char* kOperandZeroDivisorFormat =
    "Error -- Form - %s: Action %d Operate 2 - the constant divisor \"%s\" is 0!";
// What the program shows, in place of a result it cannot store, when the action runs; a
// row of the message box holds either.
inline constexpr const char* kOperandZeroDivisorText = "Division by zero!";
inline constexpr const char* kOperandOutOfRangeText = "Out of range!";

// Data Verify actions: form name, n. A missing compare variable reports the verified
// variable's words; both branches report a missing goto target in the same words.
inline constexpr const char* kVerifyVariableFormat =
    "Error -- Form - %s: Action %d, The variable for verified is invalid!";
inline constexpr const char* kVerifyFieldFormat = "Error -- Form - %s: Action %d verified a invalid field data!";
inline constexpr const char* kVerifyGotoFormat =
    "Error -- Form - %s: Action %d would goto fail object, while data is identical!";

// Value Compare actions: form name, n.
inline constexpr const char* kCompareValue1VariableFormat =
    "Error -- Form - %s: Action %d Compare value1 is invalid variable!";
inline constexpr const char* kCompareValue1FileFormat =
    "Error -- Form - %s: Action %d Compare value1 Lookup file is invalid!";
inline constexpr const char* kCompareValue1FieldFormat = "Error -- Form - %s: Action %d Compare value1 field is invalid!";
inline constexpr const char* kCompareValue2VariableFormat =
    "Error -- Form - %s: Action %d Compare value2 is invalid variable!";
inline constexpr const char* kCompareValue2FileFormat =
    "Error -- Form - %s: Action %d Compare value2 Lookup file is invalid!";
inline constexpr const char* kCompareValue2FieldFormat = "Error -- Form - %s: Action %d Compare value2 field is invalid!";
inline constexpr const char* kCompareTrueGotoFormat =
    "Error -- Form - %s: Action %d Compare TRUE is going into invalid Form!";
inline constexpr const char* kCompareFalseGotoFormat =
    "Error -- Form - %s: Action %d Compare FALSE is going into invalid Form!";

// Output actions: form name, n.
inline constexpr const char* kOutputVariableFormat = "Error -- Form - %s: Action %d Output a invalid variable!";
inline constexpr const char* kOutputFileFormat = "Error -- Form - %s: Action %d output file is invalid!";
inline constexpr const char* kConvertTableFormat = "Error -- Form - %s: Action %d output file convert table is invalid!";
inline constexpr const char* kConvertTableEmptyFormat = "Error -- Form - %s: Action %d output convert table is empty!";
inline constexpr const char* kConvertVariableFormat = "Error -- Form - %s: Action %d convert table has invalid variable!";

// Import actions: form name, n (a blank stands before the exclamation mark).
inline constexpr const char* kImportVariableFormat =
    "Error -- Form - %s: Action %d, the variable save import data is invalid !";

// RF Tag Calling actions: form name, n.
inline constexpr const char* kRfModuleOffFormat = "Error -- Form - %s: RF module is not enable. It cannot work in Action %d!";
inline constexpr const char* kRfTagVariableFormat = "Error -- Form - %s: Action %d has a invalid variable!";
inline constexpr const char* kRfTagFileFormat = "Error -- Form - %s: Action %d Lookup file is invalid!";
inline constexpr const char* kRfTagSearchFieldFormat = "Error -- Form - %s: Action %d search field is invalid!";
inline constexpr const char* kRfTagIdFieldFormat = "Error -- Form - %s: Action %d Tag ID field is invalid!";
inline constexpr const char* kRfTagFoundGotoFormat =
    "Error -- Form - %s: Action %d would goto fail object, while lookup data!";
inline constexpr const char* kRfTagUnfoundGotoFormat =
    "Error -- Form - %s: Action %d would goto fail object, while lookup un-found!";

// Menu and Transmission forms.
inline constexpr const char* kExitOnKeyFormat = "Warning -- Form - %s would exit if press \"%d\"!";
inline constexpr const char* kEscToExitFormat = "Warning -- Form - %s would ESC to exit!";
// A text of an older project that its editor now keeps to the screen row: form name, what
// the text is ("the prompt of option 3"), what of it is shown.
inline constexpr const char* kTextCutToRowFormat =
    "Warning -- Form - %s: %s is longer than its screen row, only \"%s\" is shown!";

// Checks of ours: settings that would leave the program stuck or writing nonsense.
inline constexpr const char* kNextFormMissingFormat = "Error -- Form - %s: the next form (id %u) does not exist!";
inline constexpr const char* kEscFormMissingFormat = "Error -- Form - %s: the ESC target (id %u) does not exist!";
inline constexpr const char* kItemFormMissingFormat =
    "Error -- Form - %s: item %d would goto a form (id %u) that does not exist!";
inline constexpr const char* kPasswordFormMissingFormat =
    "Error -- Form - %s: the password %s entry would goto a form (id %u) that does not exist!";
inline constexpr const char* kPasswordEmptyFormat =
    "Error -- Form - %s: the password is on but empty, no entry could ever be right!";
// Data Manager forms.
inline constexpr const char* kDmNoFunctionFormat = "Error -- DM Form - There must be at least one working item in %s!";
inline constexpr const char* kDmNoFileFormat = "Error -- DM Form - %s there is no working file!";
inline constexpr const char* kDmNoBrowseOptionFormat =
    "Error -- DM Form - There must be at least one selection in brower item in %s";
inline constexpr const char* kDmNoEditOptionFormat =
    "Error -- DM Form - There must be at least one selection in edit item in %s";
inline constexpr const char* kDmNoDeleteOptionFormat =
    "Error -- DM Form - There must be at least one selection in delete item in %s";

// Option Menu forms.
inline constexpr const char* kOptionVariableFormat = "Error -- Form - %s: The Option saved variable is invalid!";
inline constexpr const char* kOptionRefFileFormat = "Error -- Form - %s: Reference Data File is invalid!";
// A check of ours: form name, which field ("input", "prompt" or "refer") and its number.
inline constexpr const char* kOptionFieldFormat =
    "Error -- Form - %s: the Option %s field %u is not a field of the Reference Data File!";
inline constexpr const char* kSystemFunctionFormat =
    "Error -- Form - %s: item %d calls system function %u, which does not exist!";
inline constexpr const char* kReActionRangeFormat =
    "Error -- Form - %s: Action %d would go back to action %u, which is not 1 to 20!";
// A Re-Action branch back over actions that never wait for the user: form name, the action,
// its target, then the range (target and action again).
inline constexpr const char* kReActionLoopFormat =
    "Warning -- Form - %s: Action %d goes back to action %u, but no action from %u to %d waits for the user, the form may never end!";
// A Lookup, or a Record into an Overwrite file, without a key field: nothing to find a record by.
inline constexpr const char* kLookupNoKeyFormat =
    "Error -- Form - %s: Action %d Lookup has no key field, there is nothing to search by!";
inline constexpr const char* kRecordNoKeyFormat =
    "Error -- Form - %s: Action %d Record overwrites the record its key fields find, but no key field is set!";
// The third value is the constant as typed.
inline constexpr const char* kCompareConstantFormat =
    "Error -- Form - %s: Action %d Compare value2 constant \"%s\" is not a number!";
inline constexpr const char* kVerifyDigitsFormat =
    "Error -- Form - %s: Action %d verifies characters %u to %u, which are no stretch of a text!";
// A convert key word the pass cannot work with: an empty one matches everywhere and one
// longer than a piece of the file is never found whole; either way the pass never ends.
// Form name, n, the entry's number, its length and the longest key word.
inline constexpr const char* kConvertKeyFormat =
    "Error -- Form - %s: Action %d convert table entry %d has a key word of %d characters, it must have 1 to %d!";
// An Import that reads until its time-out without one: it could never end.
inline constexpr const char* kImportNoEndFormat =
    "Error -- Form - %s: Action %d Import reads until its timeout, but has no timeout!";
// A setting out of its list in a damaged project: its name and value.
inline constexpr const char* kActionSettingFormat = "Error -- Form - %s: Action %d %s %u does not exist!";
// Texts the terminal can not hold whole: form name, the text's length, its start and the limit.
inline constexpr const char* kTextTooLongFormat =
    "Error -- Form - %s: the text of %d characters that begins \"%s\" is too long, the terminal holds at most %d!";
// A shown text joined to the screen before it: form name, n, its length and the limit.
inline constexpr const char* kShownTextTooLongFormat =
    "Error -- Form - %s: Action %d text has %d characters, after the screen before it only %d fit into one string!";
inline constexpr const char* kLineBreakFormat =
    "Error -- Form - %s: the text \"%s\" holds a line break, which a program line can not hold!";

}  // namespace genmsg
