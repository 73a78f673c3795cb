// The interpreter over small programs: a counting loop, string building, array fill and sum,
// GOSUB/SUB calls and IF chains, each run whole from its text.
#include <benchmark/benchmark.h>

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

std::string Program(const char* name)
{
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/bench/basic/" + name + ".bas", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int AnswerKey() { return 13; }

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
    for (auto _ : state) {
        bas_run_text(text);
        if (bas_last_error_number() != 0) {
            state.SkipWithError(std::string(bas_error_text()).c_str());
            return;
        }
    }
}

}  // namespace

BENCHMARK_CAPTURE(RunProgram, count, "count")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, strings, "strings")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, arrays, "arrays")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, calls, "calls")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, ifchain, "ifchain")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, exprs, "exprs")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, strfuncs, "strfuncs")->Unit(benchmark::kMillisecond);
