// Compiling a project with bramblex-compile and reading PC files back, with no runtime linked:
// shared by the headless journeys and the ones through the loaded runtime.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "tests/e2e/journey_files.h"

namespace e2e {

// The compile output and exit code of bramblex-compile (stdout and stderr together).
struct CompileRun {
    int exitCode = -1;
    std::string output;
};
CompileRun RunCompiler(const std::filesystem::path& project, const std::filesystem::path& documents,
                       const std::filesystem::path& outDir);

std::optional<std::string> ReadPcFile(const std::filesystem::path& path);

// A new empty folder under the temporary folder, or an empty path.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix);

// A journey's project as the designer saved it (tests/e2e/projects/<name>.dvp), copied into
// documents' work folder with its PC files written into documents' Data folder, then compiled
// into outDir: the program's path, or an empty path with the reason in error.
std::filesystem::path CompileSavedJourney(const std::string& name, std::span<const JourneyPcFile> pcFiles,
                                          const std::filesystem::path& documents, const std::filesystem::path& outDir,
                                          std::string& error);

// The sample project of samples/ copied into documents' work folder with the data files
// bramblex-make-sample writes beside it, then compiled into outDir: the program's path, or an
// empty path with the reason in error.
std::filesystem::path CompileSample(const std::filesystem::path& documents, const std::filesystem::path& outDir,
                                    std::string& error);

}  // namespace e2e
