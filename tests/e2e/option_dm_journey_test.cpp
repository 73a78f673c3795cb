// The golden programs of the Data Manager and Option Menu forms run in the headless terminal,
// each branch driven by the script of the fixture's name, and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

class OptionDmJourney : public ::testing::Test {
protected:
    void Run(const std::string& name)
    {
        const auto& fixtures = gentest::FixtureProjects();
        const auto fixture = std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.name == name; });
        ASSERT_NE(fixture, fixtures.end()) << name;
        std::string error;
        ASSERT_TRUE(journey.CompileGolden(*fixture, error)) << error;
        journey.Boot();
        const ScriptResult result = journey.Play(name);
        ASSERT_TRUE(result.ok) << name << ": " << result.error << "\n" << journey.Report();
        EXPECT_TRUE(journey.Terminal().Messages().empty()) << journey.Report();
    }

    Journey journey;
};

// Browse, edit, delete and delete all over two files whose key fields differ in length.
TEST_F(OptionDmJourney, DataManagerBrowsesEditsAndDeletesInTwoFiles)
{
    ASSERT_NO_FATAL_FAILURE(Run("dmall"));
    EXPECT_EQ(journey.TerminalFile("C:\\dmall\\items.txt"), "A0001Apple     \r\nB0002Berry     \r\n");
    EXPECT_EQ(journey.TerminalFile("D:\\dmall\\prices.txt"), "");
}

// A Browse-only form starts at its file menu and leaves for the second form, whose edit
// fills the changed field and whose Delete All empties its file.
TEST_F(OptionDmJourney, DataManagerFormsOfOneFunctionKeepToTheirOwnLoops)
{
    ASSERT_NO_FATAL_FAILURE(Run("dmparts"));
    EXPECT_EQ(journey.TerminalFile("C:\\dmparts\\items.txt"), "");
}

TEST_F(OptionDmJourney, OptionMenusPickDefinedOptionsByKey)
{
    ASSERT_NO_FATAL_FAILURE(Run("optkeys"));
}

TEST_F(OptionDmJourney, OptionMenusPickRecordsOfAReferenceFile)
{
    ASSERT_NO_FATAL_FAILURE(Run("optfile"));
}

TEST_F(OptionDmJourney, OptionMenusPickByKeypadEntryAndByScan)
{
    ASSERT_NO_FATAL_FAILURE(Run("optdata"));
}

}  // namespace
}  // namespace e2e
