// A journey: a fixture project compiled by bramblex-compile, handed to the headless terminal
// as the Simulator command hands it over, driven by a script and read back.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "designer/generator/tests/fixture_projects.h"
#include "tests/e2e/journey_compile.h"
#include "designer/project/document.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/script.h"

namespace e2e {

// Fills a new document; PC files it names are created under documents.
using ProjectBuilder = std::function<void(CDravikDoc& doc, const std::filesystem::path& documents)>;

struct JourneyProject {
    std::string name;  // 8.3 project name; also the script tests/e2e/journeys/<name>.txt
    ProjectBuilder build;
};

class Journey {
public:
    // A temporary documents folder holding the designer's work folder and its Simulator folder.
    Journey();
    ~Journey();
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;

    // Saves the project as <name>.dvp, checks it equals tests/e2e/projects/<name>.dvp and
    // compiles it; false with the reason when they differ, no program was written or the
    // build reported an error.
    bool Compile(const JourneyProject& project, std::string& error);
    // Compiles a project file as it stands (one not built by a fixture, such as the sample).
    bool CompileFile(const std::filesystem::path& project, std::string& error);
    // Compiles a golden fixture's checked-in tests/fixtures/<name>.dvp, its PC files made in
    // the documents folder.
    bool CompileGolden(const gentest::FixtureProject& fixture, std::string& error);
    const std::filesystem::path& ProgramPath() const { return program_; }
    std::string ProgramText() const;
    // Replaces the compiled program's text (a probe added by a test).
    void SetProgramText(const std::string& text) const;

    // Powers the terminal on with the program's path, as the simulator host does; engine is the
    // scanner engine fitted ('0' CCD, '2' the 2D imager).
    void Boot(char engine = '0');
    // Plays tests/e2e/journeys/<script>.txt within a generous deadline.
    ScriptResult Play(const std::string& script);
    ScriptResult PlayText(const std::string& script);

    HeadlessTerminal& Terminal() { return terminal_; }
    const std::filesystem::path& Documents() const { return documents_; }
    // Where BACKUPDATAFILETOPC( puts a data file on the PC: the work folder's Simulator folder.
    std::optional<std::string> BackedUpFile(const std::string& name) const;
    std::optional<std::string> TerminalFile(const std::string& terminalPath) const;

    // What a failed journey shows: the screen as text, every shown block, the message boxes,
    // and the program line a BASIC error names.
    std::string Report() const;

private:
    std::filesystem::path root_;
    std::filesystem::path documents_;
    std::filesystem::path program_;
    HeadlessTerminal terminal_;
};

}  // namespace e2e
