// The collect journey from the project to its last screen, and the terminal's boot to the user menu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "tests/e2e/journey_projects.h"

namespace {

// Compiles the project with bramblex-compile, boots the terminal with the program and plays
// the script: three scans into a data file, backed up to the PC, and back to the user menu.
void BM_CollectJourney(benchmark::State& state)
{
    for (auto _ : state) {
        e2e::Journey journey;
        std::string error;
        if (!journey.Compile(e2e::CollectProject(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        journey.Boot();
        const ScriptResult result = journey.Play("collect");
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_CollectJourney)->Unit(benchmark::kMillisecond)->UseRealTime();

// Power to the user menu on the screen, without a program.
void BM_BootToUserMenu(benchmark::State& state)
{
    for (auto _ : state) {
        HeadlessTerminal terminal;
        terminal.Boot("");
        std::istringstream script("until User Menu\n");
        const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + std::chrono::seconds(30));
        terminal.Shutdown();
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_BootToUserMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
