// Golden programs: each fixture project, saved as tests/fixtures/<name>.dvp, is compiled by
// bramblex-compile and must give tests/fixtures/<name>.bas and the expected Build output.
// QV_REGENERATE_FIXTURES=1 rewrites the .dvp and .bas files from the fixture projects; do
// that only on purpose, and review the difference.
#include "designer/generator/generator_messages.h"
#include "fixture_projects.h"
#include "program_checks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace gentest;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(QV_SOURCE_DIR) / "tests" / "fixtures";
// Takes the place of the temporary documents folder in output and programs, because that path
// would otherwise get into the checked-in files.
constexpr const char* kDocumentsToken = "<DOCUMENTS>";

// Only the exact value 1 turns regeneration on; an unset variable or any other text leaves the
// checked-in files alone.
bool regenerating()
{
    const char* value = std::getenv("QV_REGENERATE_FIXTURES");
    return value && std::string(value) == "1";
}

// Binary mode keeps the CR LF line ends, so comparisons are byte for byte. A file that cannot be
// opened reads as an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains from is not
    // replaced again: "a" to "aa" in "ba" gives "baa" and stops. from must not be empty, since an
    // empty string is found at every position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Saves the fixture's project as <folder>/<name>.dvp with documents as the documents folder.
fs::path saveProject(const FixtureProject& fixture, const fs::path& documents, const fs::path& folder)
{
    // The variable stays set in this process after the call, which is why compile names its
    // documents folder in its own command.
    setenv("QV_DOCUMENTS_DIR", documents.c_str(), 1);
    CDravikDoc doc;
    fixture.build(doc, documents);
    const fs::path path = folder / (fixture.name + ".dvp");
    EXPECT_EQ(doc.SaveWithNameCheck(path.string()), 1) << fixture.name;
    return path;
}

// exitCode stays -1 when the program could not be started or did not exit normally, so it cannot
// be mistaken for a real exit code.
struct CompileRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::vector<std::string> messages;
};

// Blank lines are kept, but a final line end adds no extra line: "a\n\nb\n" gives "a", "" and "b".
// Empty text gives no lines, which matches a fixture that expects no messages.
std::vector<std::string> splitText(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

CompileRun compile(const fs::path& project, const fs::path& documents, const fs::path& output)
{
    // Message boxes on stderr go to a file next to the output folder, so they can be compared
    // apart from the Build output that comes through the pipe.
    const std::string command = "QV_DOCUMENTS_DIR='" + documents.string() + "' '" BRAMBLEX_COMPILE "' '" +
                                project.string() + "' '" + output.string() + "' 2>'" + (output.string() + ".stderr") + "'";
    CompileRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string text;
    char buffer[4096];
    // The pipe is read to its end before pclose, so the compiler can write more than one buffer
    // without being cut off.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.lines = splitText(replaceAll(text, documents.string(), kDocumentsToken));
    run.messages = splitText(readFile(output.string() + ".stderr"));
    return run;
}

class GoldenProgram : public ::testing::TestWithParam<FixtureProject> {};

}  // namespace

TEST_P(GoldenProgram, CompilesToTheCheckedInProgram)
{
    const FixtureProject& fixture = GetParam();
    TempFolder temp;
    const fs::path documents = temp.Path() / "documents";
    const fs::path saved = temp.Path() / "saved";
    fs::create_directories(saved);

    // The compiler is given the checked-in project, not the one just saved. The saved copy only
    // proves that the fixture code and the checked-in file still agree.
    const fs::path project = kFixtures / (fixture.name + ".dvp");
    const fs::path golden = kFixtures / (fixture.name + ".bas");
    // The project is rewritten before the comparison and the compile, so both already work on the
    // new file when regenerating.
    if (regenerating()) writeFile(project, readFile(saveProject(fixture, documents, saved)));
    // The checked-in project is the fixture project as this code builds it.
    EXPECT_EQ(readFile(saveProject(fixture, documents, saved)), readFile(project))
        << project << " is not the project the fixture builds; regenerate it on purpose";

    // A fresh account: bramblex-compile makes the work folder the project font goes into.
    ASSERT_FALSE(fs::exists(documents / "Bramblex"));
    const CompileRun run = compile(project, documents, temp.Path() / "out");
    EXPECT_EQ(run.exitCode, fixture.exitCode);
    EXPECT_EQ(run.lines, fixture.output);
    EXPECT_EQ(run.messages, fixture.messages);

    const fs::path written = temp.Path() / "out" / (fixture.name + ".bas");
    // A fixture whose build is refused ends here, so it needs no golden .bas file.
    if (!fixture.writesProgram) {
        EXPECT_FALSE(fs::exists(written));
        return;
    }
    // The folder is replaced before the golden file is written or compared, so neither side
    // depends on where the temporary folder lies.
    const std::string program = replaceAll(readFile(written), documents.string(), kDocumentsToken);
    EXPECT_EQ(CheckProgram(program), "");
    if (regenerating()) writeFile(golden, program);
    EXPECT_EQ(program, readFile(golden)) << "the program differs from " << golden;
}

// The fixture name becomes part of the test name, so names must be unique and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenProgram, ::testing::ValuesIn(FixtureProjects()),
                         [](const auto& info) { return info.param.name; });

// On one stream, as a terminal shows them: the message box of a project without forms, then
// the summary that counts it.
TEST(BramblexCompile, PrintsWhatTheBuildReportsInItsOrder)
{
    TempFolder temp;
    const std::string command = "QV_DOCUMENTS_DIR='" + (temp.Path() / "documents").string() + "' '" BRAMBLEX_COMPILE
                                "' '" + (kFixtures / "noforms.dvp").string() + "' '" + (temp.Path() / "out").string() +
                                "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << "no program written";
    const std::vector<std::string> expected = {genmsg::kNoObjectDefined, "", Line(genmsg::kSummaryFormat, 0, 1)};
    EXPECT_EQ(splitText(text), expected);
}
