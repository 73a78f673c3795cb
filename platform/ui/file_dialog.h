// The file-dialog service: the program shows a Qt file dialog, a test installs a handler
// that answers with a path or a cancel.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::ui {

struct FileDialogRequest {
    bool save = false;             // save dialog, else open dialog
    std::string defaultExtension;  // ".dvp": added when the user types none
    std::string fileName;          // proposed file name (may be empty)
    std::string initialFolder;
    std::string filter;            // "Description|pattern|...||" as the callers write it
    std::string title = {};        // the dialog's caption; empty: the platform's own
    bool folder = false;           // chooses a folder instead of a file
};

using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// Installs a handler (an empty one restores the Qt dialog); returns the previous handler.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
// The chosen full path, or nothing when cancelled.
std::optional<std::string> GetFileName(const FileDialogRequest& request);

// "Bramblex Files(*.dvp) | *.dvp||" as a Qt name filter: "Bramblex Files (*.dvp)"; "*.*"
// becomes "*", every file.
std::string ToQtNameFilter(const std::string& filter);

}  // namespace platform::ui
