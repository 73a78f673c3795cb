// bramblex-compile and bramblex-make-sample run as a user's build runs them, and PC files read back.
#include "tests/e2e/journey_compile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Single quotes make the shell take a path with spaces or a dollar sign as one literal word.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

// Gives nullopt when the file can't be opened and an empty string when it is there but empty, so a
// caller can tell the two apart. Binary mode leaves CR LF and Big5 bytes as they are on disk.
std::optional<std::string> ReadPcFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CompileRun RunCompiler(const fs::path& project, const fs::path& documents, const fs::path& outDir)
{
    // The variable set before the command reaches that one process and leaves the test's own
    // environment alone. popen reads only stdout, so stderr is joined to it.
    const std::string command = "QV_DOCUMENTS_DIR=" + Quoted(documents) + " " + Quoted(BRAMBLEX_COMPILE) + " " +
                                Quoted(project) + " " + Quoted(outDir) + " 2>&1";
    CompileRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads to the end before pclose, so a long build output can't fill the pipe and stall the
    // compiler.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux exit 1 arrives as 256. An end by
    // signal gives -1, the same as a pipe that never opened.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

fs::path MakeTemporaryFolder(const std::string& prefix)
{
    // mkdtemp writes the real name over the six X's, so the string must be writable and afterwards
    // holds the folder's path.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

fs::path CompileSavedJourney(const std::string& name, std::span<const JourneyPcFile> pcFiles, const fs::path& documents,
                             const fs::path& outDir, std::string& error)
{
    const fs::path work = documents / "Bramblex" / "Project";
    std::error_code ec;
    fs::create_directories(work, ec);
    fs::create_directories(documents / "Data", ec);
    // Each temporary stream closes at the end of its statement, so the data is written out before
    // the compiler starts.
    for (const JourneyPcFile& file : pcFiles)
        std::ofstream(documents / "Data" / file.name, std::ios::binary) << file.text;
    const fs::path project = work / (name + ".dvp");
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "tests" / "e2e" / "projects" / (name + ".dvp"), project,
                  fs::copy_options::overwrite_existing, ec);
    // Only the copy's result is left in ec; a work folder that could not be made shows up here, as
    // a failed copy.
    if (ec) {
        error = "the journey's project could not be copied: " + ec.message();
        return {};
    }
    const CompileRun run = RunCompiler(project, documents, outDir);
    const fs::path program = outDir / (name + ".bas");
    // Exit code 0 without a program counts as a failure too.
    if (run.exitCode != 0 || !fs::exists(program)) {
        error = "bramblex-compile exit " + std::to_string(run.exitCode) + ":\n" + run.output;
        return {};
    }
    return program;
}

fs::path CompileSample(const fs::path& documents, const fs::path& outDir, std::string& error)
{
#ifdef BRAMBLEX_MAKE_SAMPLE
    const fs::path work = documents / "Bramblex" / "Project";
    std::error_code ec;
    fs::create_directories(work, ec);
    const std::string companions = "QV_DOCUMENTS_DIR=" + Quoted(documents) + " " + Quoted(BRAMBLEX_MAKE_SAMPLE) + " --companions";
    // system gives a wait status, or -1 if no process could be started; only a clean exit 0
    // compares equal to zero.
    if (std::system(companions.c_str()) != 0) {
        error = "bramblex-make-sample --companions failed";
        return {};
    }
    const fs::path project = work / "STOCK.dvp";
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "samples" / "STOCK.dvp", project, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "the sample could not be copied: " + ec.message();
        return {};
    }
    const CompileRun run = RunCompiler(project, documents, outDir);
    const fs::path program = outDir / "STOCK.bas";
    if (run.exitCode != 0 || !fs::exists(program)) {
        error = "bramblex-compile exit " + std::to_string(run.exitCode) + ":\n" + run.output;
        return {};
    }
    return program;
#else
    (void)documents;
    (void)outDir;
    // A build without the sample maker still links, and the caller gets this reason at run time.
    error = "bramblex-make-sample is not built";
    return {};
#endif
}

}  // namespace e2e
