// The sample project that scripts/run opens: with the data files bramblex-make-sample writes
// beside it, it compiles without errors and runs in the headless terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

int WriteCompanions(const fs::path& documents)
{
    const std::string command = "QV_DOCUMENTS_DIR='" + documents.string() + "' '" BRAMBLEX_MAKE_SAMPLE "' --companions";
    return std::system(command.c_str());
}

// The sample with its companions compiled in the journey's documents and the terminal booted.
void CompileAndBootSample(Journey& journey)
{
    ASSERT_EQ(WriteCompanions(journey.Documents()), 0);
    const fs::path project = journey.Documents() / "Bramblex" / "Project" / "STOCK.dvp";
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "samples" / "STOCK.dvp", project);
    std::string error;
    ASSERT_TRUE(journey.CompileFile(project, error)) << error;
    journey.Boot();
}

TEST(SampleJourneyTest, TheSampleCompilesReceivesIntoItsStockFileAndLooksItemsUp)
{
    Journey journey;
    CompileAndBootSample(journey);
    if (::testing::Test::HasFatalFailure()) return;
    const ScriptResult result = journey.Play("sample");
    ASSERT_TRUE(result.ok) << result.error << "\n" << journey.Report();

    const std::string received = "4006381333931" "12    " "\r\n";
    EXPECT_EQ(journey.TerminalFile("C:\\STOCK\\STOCK.TXT"), received);
    EXPECT_EQ(journey.BackedUpFile("STOCK.TXT"), received);
}

// Records browses the Stock file that Receiving wrote; Choose Shop takes a key.
TEST(SampleJourneyTest, RecordsBrowsesWhatReceivingWrote)
{
    Journey journey;
    CompileAndBootSample(journey);
    if (::testing::Test::HasFatalFailure()) return;
    const ScriptResult result = journey.Play("samplerec");
    ASSERT_TRUE(result.ok) << result.error << "\n" << journey.Report();
    EXPECT_TRUE(journey.Terminal().Messages().empty()) << journey.Report();
    EXPECT_EQ(journey.TerminalFile("C:\\STOCK\\STOCK.TXT"), "4006381333931" "12    " "\r\n" "5012345678900" "3     " "\r\n");
}

// Turned off and on, the sample starts again and receives: nothing the last run kept in the
// kernel heap (the flash layer's buffers once landed over the new program's tokens) reaches the
// new one. The program takes its Stock file from the PC again as it starts.
TEST(SampleJourneyTest, TheSampleStartsAgainAfterAPowerCycleAndReceives)
{
    Journey journey;
    CompileAndBootSample(journey);
    if (::testing::Test::HasFatalFailure()) return;
    ScriptResult result = journey.Play("sample");
    ASSERT_TRUE(result.ok) << result.error << "\n" << journey.Report();

    journey.Terminal().PowerCycle();
    result = journey.Play("sampleagain");
    ASSERT_TRUE(result.ok) << result.error << "\n" << journey.Report();
    const std::string received = "5012345678900" "3     " "\r\n";
    EXPECT_EQ(journey.TerminalFile("C:\\STOCK\\STOCK.TXT"), received);
    EXPECT_EQ(journey.BackedUpFile("STOCK.TXT"), received);
}

// The companions never overwrite a file the user already has there.
TEST(SampleJourneyTest, CompanionsLeaveExistingFilesAlone)
{
    Journey journey;
    const fs::path items = journey.Documents() / "Bramblex" / "Project" / "ITEMS.TXT";
    std::ofstream(items, std::ios::binary) << "mine";
    ASSERT_EQ(WriteCompanions(journey.Documents()), 0);
    EXPECT_EQ(ReadPcFile(items), "mine");
    EXPECT_EQ(ReadPcFile(items.parent_path() / "STOCK.TXT"), "");
}

// --help prints the usage; an option it does not know is refused with it, never taken for the
// name of a project to write.
TEST(SampleJourneyTest, OptionsItDoesNotKnowAreRefusedAndHelpPrintsTheUsage)
{
    Journey journey;
    const fs::path folder = journey.Documents();
    struct Case {
        const char* argument;
        int exitCode;
        const char* usageIn;  // the file the usage goes to
    };
    for (const Case& c : {Case{"--help", 0, "out"}, Case{"-h", 0, "out"}, Case{"--helpme", 2, "err"},
                          Case{"-x", 2, "err"}, Case{"", 2, "err"}}) {
        const std::string command = "cd '" + folder.string() + "' && '" BRAMBLEX_MAKE_SAMPLE "' '" + c.argument +
                                    "' >out 2>err";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.argument;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.argument;
        EXPECT_NE(ReadPcFile(folder / c.usageIn).value_or("").find("usage: "), std::string::npos) << c.argument;
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().extension(), ".dvp") << c.argument << " wrote " << entry.path();
    }
    // A project name that starts with a dash is still written when given with its folder.
    ASSERT_EQ(std::system(("cd '" + folder.string() + "' && '" BRAMBLEX_MAKE_SAMPLE "' ./-draft.dvp >out").c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(folder / "-draft.dvp"));
}

}  // namespace
}  // namespace e2e
