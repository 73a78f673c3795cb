// The interpreter over small programs (bench/basic/*.bas), each run whole from its text: set-up,
// loading and the run are timed; the cleanup after the run is reported apart as cleanup_ms,
// since most of it is the fixed wait of switching the PC link's real-time mode off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_run.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/settings.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Program(const char* name)
{
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/bench/basic/" + name + ".bas", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int AnswerKey() { return 13; }

Clock::time_point runEnded;
void NoteRunEnd() { runEnded = Clock::now(); }

void RunProgram(benchmark::State& state, const char* name)
{
    Terminal_StopAndReset();
    Heap_ClearTable();
    Bios_SetBasicDefaults();
    Lcd_ResetDisplay();
    bas_set_key_source(&AnswerKey);
    const std::string text = Program(name);
    if (text.empty()) {
        state.SkipWithError("program missing");
        return;
    }
    double cleanupSeconds = 0.0;
    for (auto _ : state) {
        bas_set_run_end_hook(&NoteRunEnd);
        const Clock::time_point start = Clock::now();
        bas_run_text(text);
        const Clock::time_point done = Clock::now();
        if (bas_last_error_number() != 0) {
            state.SkipWithError(std::string(bas_error_text()).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(runEnded - start).count());
        cleanupSeconds += std::chrono::duration<double>(done - runEnded).count();
    }
    bas_set_run_end_hook(nullptr);
    state.counters["cleanup_ms"] = benchmark::Counter(cleanupSeconds * 1e3 / static_cast<double>(state.iterations()));
}

}  // namespace

#define QV_BASIC_PROGRAM(name) \
    BENCHMARK_CAPTURE(RunProgram, name, #name)->UseManualTime()->Unit(benchmark::kMillisecond)

QV_BASIC_PROGRAM(count);
QV_BASIC_PROGRAM(strings);
QV_BASIC_PROGRAM(arrays);
QV_BASIC_PROGRAM(calls);
QV_BASIC_PROGRAM(gosubs);
QV_BASIC_PROGRAM(ifchain);
QV_BASIC_PROGRAM(exprs);
QV_BASIC_PROGRAM(floats);
QV_BASIC_PROGRAM(strfuncs);
