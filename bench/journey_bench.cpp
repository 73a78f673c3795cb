// The collect journey from the project to its last screen, and the terminal's boot to the user menu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "terminal/menus/boot_state.h"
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

// Power to the user menu on the screen, without a program, and the terminal stopped again.
// The counters split each boot (milliseconds, per boot):
// - kernel_ms: fnTervane, from Power to its return with the task set running;
// - factory_settings_ms: the application task's settings load. The simulated flash keeps
//   nothing, so every start writes factory settings under the "BIOS Initial" notice, with the
//   busy waits and the WIFI module's timed-out dialogue that the factory run holds;
// - menu_ms: from the boot dispatcher's start to "User Menu" read on the screen;
// - shutdown_ms: stopping every task.
void BM_BootToUserMenu(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    Ms kernel{}, settings{}, menu{}, shutdown{};
    for (auto _ : state) {
        HeadlessTerminal terminal;
        const auto powered = Clock::now();
        terminal.Boot("");
        const auto returned = Clock::now();
        // The dispatcher sets the flag first thing, right after the settings load.
        while (!MainUI_AppStarted() && Clock::now() - returned < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const auto dispatched = Clock::now();
        std::istringstream script("until User Menu\n");
        const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + std::chrono::seconds(30));
        const auto shown = Clock::now();
        terminal.Shutdown();
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        kernel += returned - powered;
        settings += dispatched - returned;
        menu += shown - dispatched;
        shutdown += Clock::now() - shown;
    }
    auto perBoot = [](Ms total) { return benchmark::Counter(total.count(), benchmark::Counter::kAvgIterations); };
    state.counters["kernel_ms"] = perBoot(kernel);
    state.counters["factory_settings_ms"] = perBoot(settings);
    state.counters["menu_ms"] = perBoot(menu);
    state.counters["shutdown_ms"] = perBoot(shutdown);
}
BENCHMARK(BM_BootToUserMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
