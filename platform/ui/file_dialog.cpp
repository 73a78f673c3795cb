// The file-dialog service and its Qt presentation.
#include "platform/ui/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <filesystem>

namespace platform::ui {
namespace {

// Asks for a file or folder name, through an installed handler if there is one and otherwise
// through a Qt dialog built from the request. For the Qt dialog, the request's filter of
// '|'-separated description and pattern pairs is rewritten in Qt's notation. Cancelling that
// dialog gives nullopt. The handler is one static shared by the whole process, returned by
// reference so that it can be replaced in place; no lock guards it.
FileDialogHandler& handler()
{
    static FileDialogHandler installed;
    return installed;
}

// Strips spaces only, not tabs. Blank text returns early, so the last search is sure to find a
// character: " a b " has first 1 and last 3, giving 3 characters.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> showQtFileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!request.title.empty()) dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Comes after the file mode above because it overrides it: a folder request wins over save or
    // open.
    if (request.folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    // With an error code the directory test reports an unreadable path as false instead of
    // throwing, and the dialog keeps its default folder.
    std::error_code ec;
    if (!request.initialFolder.empty() && std::filesystem::is_directory(request.initialFolder, ec))
        dialog.setDirectory(QString::fromStdString(request.initialFolder));
    std::string suffix = request.defaultExtension;
    // The dot goes first, so ".txt" becomes "txt" and ".*" becomes "*", which the wildcard test
    // then empties.
    if (!suffix.empty() && suffix.front() == '.') suffix.erase(0, 1);
    // "*.*" stands for any extension: a name typed without one is taken as it is.
    if (suffix.find_first_of("*?") != std::string::npos) suffix.clear();
    dialog.setDefaultSuffix(QString::fromStdString(suffix));
    if (!request.folder) dialog.setNameFilter(QString::fromStdString(ToQtNameFilter(request.filter)));
    // A relative name is taken within the dialog's folder, so the folder must be set before.
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString();
}

// "*.txt;*.csv" as Qt's "*.txt *.csv". "*.*" matches every file, as it does on the system the
// filters were written for, names without an extension included.
std::string qtPatterns(const std::string& patterns)
{
    std::string result;
    size_t start = 0;
    // The bound includes size() so that the last pattern needs no ';' after it. For "*.txt;*.csv"
    // start goes 0, 6, 12 and stops past 11.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string one = trim(patterns.substr(start, end - start));
        if (one == "*.*") one = "*";
        // Skipping empty pieces keeps doubled or trailing ';' from adding spaces.
        if (!one.empty()) result += (result.empty() ? "" : " ") + one;
        start = end + 1;
    }
    return result;
}

}  // namespace

// Returns the previous handler so that a caller can put it back; an empty one brings back the Qt
// dialog.
FileDialogHandler SetFileDialogHandler(FileDialogHandler next)
{
    FileDialogHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

std::optional<std::string> GetFileName(const FileDialogRequest& request)
{
    return handler() ? handler()(request) : showQtFileDialog(request);
}

// Turns "Text (*.txt)|*.txt|All|*.*||" into "Text (*.txt);;All (*)".
std::string ToQtNameFilter(const std::string& filter)
{
    std::string result;
    size_t pos = 0;
    while (pos < filter.size()) {
        size_t bar = filter.find('|', pos);
        // A last description without a pattern is dropped.
        if (bar == std::string::npos) break;
        std::string description = trim(filter.substr(pos, bar - pos));
        size_t end = filter.find('|', bar + 1);
        if (end == std::string::npos) end = filter.size();
        std::string pattern = trim(filter.substr(bar + 1, end - bar - 1));
        pos = end + 1;
        if (description.empty() && pattern.empty()) break;  // the closing "||"
        // The description usually shows the pattern already: it is shown once, as Qt reads it.
        const std::string shown = "(" + pattern + ")";
        // Compared with the raw pattern, before qtPatterns changes it, so a description must
        // repeat it with the same ';' to be shortened.
        if (description.size() >= shown.size() && description.ends_with(shown))
            description = trim(description.substr(0, description.size() - shown.size()));
        if (!result.empty()) result += ";;";
        result += description + " (" + qtPatterns(pattern) + ")";
    }
    return result.empty() ? std::string("All Files (*)") : result;
}

}  // namespace platform::ui
