// The texts the designer's windows show, used by the code and the tests alike.
#pragma once

namespace app_msg {

inline constexpr const char* kApplicationTitle = "Bramblex";
inline constexpr const char* kUntitled = "Untitled";

// Reader pane of the status bar, by the project's reader type.
inline constexpr const char* kReaderAllDevices = "For All device";
inline constexpr const char* kReaderCcd1D = "CCD 1D Reader";
inline constexpr const char* kReaderCamera2D = "Camera 2D Reader";

// Commands and editors that later parts of the program provide.
inline constexpr const char* kCommandNotAvailableFormat = "%s is not available yet.";
inline constexpr const char* kEditorNotAvailableFormat = "The %s editor is not available yet.";
inline constexpr const char* kEditorNotAvailableForNewFormat =
    "The %s editor is not available yet; the new object keeps its default settings.";

// Print (Ctrl+P) when the chosen printer or file cannot take the pages.
inline constexpr const char* kPrintFailed = "The printer could not be started; nothing was printed.";

// Help > Help, by the result of opening the help file.
inline constexpr const char* kHelpOutOfResources = "The operating system is out of memory or resources.";
inline constexpr const char* kHelpFileNotFound = "The specified file was not found.\r\nContact the programer.";
inline constexpr const char* kHelpAccessDenied = "The operating system denied access to the specified file.";
inline constexpr const char* kHelpOutOfMemory = "There was not enough memory to complete the operation.";
inline constexpr const char* kHelpAssociationIncomplete =
    "The file name association is incomplete or invalid.\r\nContact the programer.";
inline constexpr const char* kHelpDdeTimeout =
    "The DDE transaction could not be completed because the request timed out.";
inline constexpr const char* kHelpDdeFailed = "The DDE transaction failed.";
inline constexpr const char* kHelpDdeBusy =
    "The DDE transaction could not be completed because other DDE transactions were being processed.";
inline constexpr const char* kHelpNoAssociation =
    "There is no application associated with \".pdf\" file.\r\nInstall relatived application and re-action.";
// The user guide, in the Help folder beside the program.
inline constexpr const char* kHelpFileName = "Bramblex.html";

// About box.
inline constexpr const char* kAboutVersionFormat = "Bramblex Version %d.%d.%d.%d";

// Default captions of new objects.
inline constexpr const char* kNewDataFileCaption = "Data File";
inline constexpr const char* kNewDataMagicCaption = "Rodu Duvor";

}  // namespace app_msg

// Template dialogs.
namespace app_msg {
inline constexpr const char* kNoFormToAdd = "No form is selected to add!";
inline constexpr const char* kNoTemplateToAddIn = "Select a template to add in!";
inline constexpr const char* kNoFormToRemove = "Select a Form to remove!";
inline constexpr const char* kNoTemplateToInsert = "No template would be inserted!";
inline constexpr const char* kBadTemplateName = "A template name cannot be empty or hold \"/\" or \"\\\".";
inline constexpr const char* kTemplateNotWrittenFormat = "Failed to save template %s.";
inline constexpr const char* kReplaceTemplateFormat = "Template %s already exists.\r\nReplace it with an empty template?";
}  // namespace app_msg

// Screen previews.
namespace app_msg {
inline constexpr const char* kErrorLoadingBitmap = "Error loading bitmap";
}  // namespace app_msg
