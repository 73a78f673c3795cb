// Every golden program that builds without errors is loaded by the headless terminal, run
// from its user menu and driven to its first form: a program the terminal refuses, or one
// that loops without reading a key, fails here although its text matches the golden file.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/journey.h"

namespace e2e {
namespace {

// What each golden program's first form shows, and the keys that take it there: script
// lines played after the program was started.
const std::map<std::string, std::string>& FirstFormSteps()
{
    const std::string input = "until ****** Input\n";  // an entry without a prompt
    const std::string portEmpty = "until Linking port 1 is\n";
    const std::string ends = "until User Menu\n";  // a start form that shows nothing
    static const std::map<std::string, std::string> steps = {
        {"minimal", ends},
        {"ccd1d", input},
        {"imager2d", input},
        {"ports", portEmpty},
        {"datafile", ends},
        {"startup", ends},
        {"bigfont", input},
        {"display", "until Hello \"you\"\n"},
        {"menu", "until Main menu of the ter\n"},
        {"record", ends},
        {"trans", "until <Remote Link>\n"},
        {"input", "until Name \"first\":\n"},
        {"inmagic", "until Code:\n"},
        {"fieldin", "until Item:\n"},
        {"lookact", "until Code:\n"},
        {"operand", "until Invalid search dat\n"},  // its first lookup finds no empty code
        {"verify", "until Code:\n"},
        {"compare", "until Small\n"},
        {"pages", "until Line 10 of the page.\n"},
        {"output", portEmpty},
        {"import", portEmpty},
        {"rftag", "until Code:\n"},
        {"keypad", input},
        {"optread", ends},
        {"twobyte", input},
        {"dmall", "until 3.Delete\n"},
        {"dmparts", "until 1.prices.txt\n"},
        {"optkeys", "until 0.Head office\n"},
        {"optfile", "until 3.West\n"},
        {"optdata", "until B1.Banana\n"},
    };
    return steps;
}

class GoldenBoot : public ::testing::TestWithParam<gentest::FixtureProject> {};

TEST_P(GoldenBoot, RunsToItsFirstForm)
{
    const gentest::FixtureProject& fixture = GetParam();
    Journey journey;
    std::string error;
    ASSERT_TRUE(journey.CompileGolden(fixture, error)) << error;
    journey.Boot();
    ScriptResult started = journey.PlayText("until User Menu\nkey ENT\nuntil Select Prog.\nkey ENT\ngone Select Prog.\n");
    ASSERT_TRUE(started.ok) << started.error << "\n" << journey.Report();
    const auto step = FirstFormSteps().find(fixture.name);
    if (step == FirstFormSteps().end()) {
        journey.Terminal().StableScreenText();  // the report shows where the program rests
        FAIL() << "no first-form steps for " << fixture.name << "\n" << journey.Report();
    }
    const ScriptResult result = journey.PlayText(step->second);
    ASSERT_TRUE(result.ok) << result.error << "\n" << journey.Report();
    EXPECT_TRUE(journey.Terminal().Messages().empty()) << journey.Report();
}

// The golden programs a build accepts: the others are never started by the Simulator.
std::vector<gentest::FixtureProject> BuiltFixtures()
{
    std::vector<gentest::FixtureProject> built;
    for (const auto& fixture : gentest::FixtureProjects())
        if (fixture.exitCode == 0 && fixture.writesProgram) built.push_back(fixture);
    return built;
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenBoot, ::testing::ValuesIn(BuiltFixtures()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
