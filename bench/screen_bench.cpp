// The screen's cost: 20,000 characters through PRINT, and a full scrolling menu drawn and left.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "devicewindow/device/task_emulation.h"

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_run.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/menu_engine.h"

namespace {

int AnswerKey() { return 13; }

void FreshDisplay()
{
    Terminal_StopAndReset();
    Heap_ClearTable();
    Bios_SetBasicDefaults();
    Lcd_ResetDisplay();
}

// 1,000 PRINTs of 20 characters each, wrapping and scrolling the base block. Every run ends with
// the program's clean-up, whose switch of the real-time link waits 150 ms: wall time, not CPU.
void PrintTwentyThousandCharacters(benchmark::State& state)
{
    FreshDisplay();
    bas_set_key_source(&AnswerKey);
    const std::string text = "FOR I% = 1 TO 1000\nPRINT \"ABCDEFGHIJKLMNOPQRST\";\nNEXT I%\n";
    for (auto _ : state) {
        bas_run_text(text);
        if (bas_last_error_number() != 0) {
            state.SkipWithError(std::string(bas_error_text()).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}

// The same program in a task of its own, as the application task runs it: there the screen is
// handed to the device at most once a refresh period, the rest at the end. CPU time is the
// process's, so that it counts the task's thread.
void PrintTwentyThousandCharactersInATask(benchmark::State& state)
{
    FreshDisplay();
    bas_set_key_source(&AnswerKey);
    static const std::string text = "FOR I% = 1 TO 1000\nPRINT \"ABCDEFGHIJKLMNOPQRST\";\nNEXT I%\n";
    static std::atomic<bool> done{false};
    for (auto _ : state) {
        done.store(false);
        Task_Create([](void*) {
            bas_run_text(text);
            done.store(true);
        }, nullptr, nullptr, 50);
        while (!done.load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        Lcd_PublishPending();
        mimbrel::TheTasks().StopAll();
        if (bas_last_error_number() != 0) {
            state.SkipWithError(std::string(bas_error_text()).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}

// The user menu drawn in full and left with ESC, which is in the key ring before it starts.
void DrawUserMenu(benchmark::State& state)
{
    FreshDisplay();
    for (auto _ : state) {
        Key_Push(kKeyEsc, 0);
        Kernel_prc_menu_scroll(&Menu_UserMenu());
    }
}

}  // namespace

BENCHMARK(PrintTwentyThousandCharacters)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintTwentyThousandCharactersInATask)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(DrawUserMenu)->Unit(benchmark::kMicrosecond);
