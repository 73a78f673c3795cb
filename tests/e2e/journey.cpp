// Compiling a journey's project, handing it to the headless terminal and reading it back.
#include "tests/e2e/journey.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cctype>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Only to end a journey that hangs; a journey takes a few seconds.
constexpr auto kScriptDeadline = std::chrono::minutes(5);

}  // namespace

Journey::Journey() : root_(MakeTemporaryFolder("journey")), documents_(root_ / "documents")
{
    // Only the folder the journey saves its project in: bramblex-compile makes the folders the
    // build and the program's backups write into, as on a fresh account.
    fs::create_directories(documents_ / "Bramblex" / "Project");
}

Journey::~Journey()
{
    terminal_.Shutdown();
    // QV_KEEP_JOURNEY=1 keeps the project, its program and the backups for a look.
    const char* keep = std::getenv("QV_KEEP_JOURNEY");
    if (keep && std::string(keep) == "1") {
        std::fprintf(stderr, "journey kept in %s\n", root_.c_str());
        return;
    }
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
}

bool Journey::Compile(const JourneyProject& project, std::string& error)
{
    const fs::path saved = documents_ / "Bramblex" / "Project" / (project.name + ".dvp");
    {
        // The document reads the documents folder from the environment while it is built.
        setenv("QV_DOCUMENTS_DIR", documents_.c_str(), 1);
        CDravikDoc doc;
        project.build(doc, documents_);
        const bool savedOk = doc.SaveWithNameCheck(saved.string()) == 1;
        unsetenv("QV_DOCUMENTS_DIR");
        if (!savedOk) {
            error = "the project could not be saved as " + saved.string();
            return false;
        }
    }
    // The checked-in tests/e2e/projects/<name>.dvp is this project saved, to open in the
    // designer; QV_REGENERATE_FIXTURES=1 rewrites it (review the difference).
    const fs::path checkedIn = fs::path(QV_SOURCE_DIR) / "tests" / "e2e" / "projects" / (project.name + ".dvp");
    const char* regenerate = std::getenv("QV_REGENERATE_FIXTURES");
    if (regenerate && std::string(regenerate) == "1") {
        fs::create_directories(checkedIn.parent_path());
        fs::copy_file(saved, checkedIn, fs::copy_options::overwrite_existing);
    }
    if (ReadPcFile(saved) != ReadPcFile(checkedIn)) {
        error = checkedIn.string() + " is not the project the fixture builds; regenerate it on purpose";
        return false;
    }
    return CompileFile(saved, error);
}

bool Journey::CompileFile(const fs::path& project, std::string& error)
{
    const fs::path out = root_ / "out";
    const CompileRun run = RunCompiler(project, documents_, out);
    program_ = out / project.filename().replace_extension(".bas");
    if (run.exitCode != 0 || !fs::exists(program_)) {
        error = "bramblex-compile exit " + std::to_string(run.exitCode) + ":\n" + run.output;
        return false;
    }
    return true;
}

bool Journey::CompileGolden(const gentest::FixtureProject& fixture, std::string& error)
{
    CDravikDoc pcFilesOnly;
    fixture.build(pcFilesOnly, documents_);
    return CompileFile(fs::path(QV_SOURCE_DIR) / "tests" / "fixtures" / (fixture.name + ".dvp"), error);
}

std::string Journey::ProgramText() const { return ReadPcFile(program_).value_or(""); }

void Journey::SetProgramText(const std::string& text) const { std::ofstream(program_, std::ios::binary) << text; }

void Journey::Boot(char engine) { terminal_.Boot(program_.string(), engine); }

ScriptResult Journey::Play(const std::string& script)
{
    const fs::path path = fs::path(QV_SOURCE_DIR) / "tests" / "e2e" / "journeys" / (script + ".txt");
    const std::optional<std::string> text = ReadPcFile(path);
    if (!text) return {false, false, "no script " + path.string()};
    return PlayText(*text);
}

ScriptResult Journey::PlayText(const std::string& script)
{
    std::istringstream lines(script);
    return RunScript(terminal_, lines, std::chrono::steady_clock::now() + kScriptDeadline);
}

std::optional<std::string> Journey::BackedUpFile(const std::string& name) const
{
    return ReadPcFile(documents_ / "Bramblex" / "Simulator" / name);
}

std::optional<std::string> Journey::TerminalFile(const std::string& terminalPath) const
{
    return terminal_.ReadFile(terminalPath);
}

std::string Journey::Report() const
{
    std::string report = "screen:\n";
    std::string all;  // the rows joined, for a message that wraps
    for (const std::string& row : terminal_.ScreenText()) {
        report += "|" + row + "|\n";
        all += row;
    }
    for (int id = 1; id < 20; ++id) {
        const auto rows = terminal_.BlockText(id);
        if (rows.empty()) continue;
        report += "block " + std::to_string(id) + ":\n";
        for (const std::string& row : rows) report += "|" + row + "|\n";
    }
    for (const std::string& message : terminal_.Messages()) report += "message box: " + message + "\n";
    // A BASIC error names the program line it stopped on: show that line of the program.
    const std::string marker = "at line ";
    const size_t at = all.find(marker);
    size_t digits = at == std::string::npos ? at : all.find_first_not_of(' ', at + marker.size());
    if (digits != std::string::npos && std::isdigit(static_cast<unsigned char>(all[digits]))) {
        const int wanted = std::atoi(all.c_str() + digits);
        std::istringstream program(ProgramText());
        std::string line;
        for (int number = 1; std::getline(program, line); ++number) {
            if (number != wanted) continue;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            report += "program line " + std::to_string(number) + ": " + line + "\n";
            break;
        }
    }
    return report;
}

}  // namespace e2e
