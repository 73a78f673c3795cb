// Paths of the designer's work folders and their creation.
#include "designer/project/work_folder.h"

#include "platform/os/documents.h"

#include <filesystem>

// Derives the folder paths from the user's documents folder anew on each call, and creates the
// folders on disk. WorkFolder() is not created by itself but comes into being as the parent of the
// others.
std::string WorkFolder() { return platform::DocumentsFolder() + "/Bramblex"; }
std::string ProjectFolder() { return WorkFolder() + "/Project"; }
std::string TemplateFolder() { return WorkFolder() + "/Template"; }
std::string SimulatorFolder() { return WorkFolder() + "/Simulator"; }
std::string CompanionFolder() { return platform::DocumentsFolder() + "/Trellbin"; }

std::vector<std::string> CreateWorkFolders()
{
    std::vector<std::string> failures;
    for (const std::string& folder : {ProjectFolder(), TemplateFolder(), SimulatorFolder(), CompanionFolder()}) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::error_code check;
        // Judged by the result: a folder that exists counts as success.
        if (!std::filesystem::is_directory(folder, check)) {
            // Keeps the line from giving "success" as its reason.
            if (!error) error = std::make_error_code(std::errc::not_a_directory);
            failures.push_back(folder + ": " + error.message());
        }
    }
    return failures;
}
