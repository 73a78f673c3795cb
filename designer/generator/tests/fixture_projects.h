// The fixture projects of the golden tests, built in code: each says what its project
// holds. The checked-in tests/fixtures/<name>.dvp is this project saved, and <name>.bas
// the program it compiles to.
#pragma once

#include "designer/project/document.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace gentest {

struct FixtureProject {
    std::string name;  // file name without extension: an 8.3 project name
    // Fills a new document; PC files it names are created under documents.
    std::function<void(CDravikDoc& doc, const std::filesystem::path& documents)> build;
    // What bramblex-compile prints and its exit code; "<DOCUMENTS>" stands for the
    // documents folder the project's PC files live in.
    std::vector<std::string> output;
    int exitCode = 0;
    bool writesProgram = true;
    // Message boxes, which bramblex-compile prints to stderr.
    std::vector<std::string> messages = {};
};

// The fixture with a two-byte project font.
inline constexpr const char* kTwoByteFixture = "twobyte";
const std::vector<FixtureProject>& FixtureProjects();
// The fixtures of the form routines, appended to the list.
void AddFormFixtures(std::vector<FixtureProject>& fixtures);
// The fixtures of the Input actions, appended to the list.
void AddInputFixtures(std::vector<FixtureProject>& fixtures);
// The fixtures of the Lookup, Operand, Data Verify and Value Compare actions.
void AddActionFixtures(std::vector<FixtureProject>& fixtures);
// The fixtures of the Output, Import and RF Tag Calling actions.
void AddLinkFixtures(std::vector<FixtureProject>& fixtures);
// The fixtures of the Data Manager and Option Menu forms.
void AddOptionDmFixtures(std::vector<FixtureProject>& fixtures);

// A Build output line from one of the generator's message formats.
std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
// What bramblex-compile prints for these reports and counts.
std::vector<std::string> BuildOutput(std::vector<std::string> reports, int errors, int warnings);
// Writes a PC file under documents/Data and returns its path.
std::string PcFile(const std::filesystem::path& documents, const std::string& name, const std::string& content);

// Test names and failures show the fixture's name.
inline void PrintTo(const FixtureProject& fixture, std::ostream* os) { *os << fixture.name; }

}  // namespace gentest
