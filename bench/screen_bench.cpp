// The screen's cost: 20,000 characters through PRINT, and a full scrolling menu drawn and left.
#include <benchmark/benchmark.h>

#include <string>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_run.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/boot/heap.h"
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

// 1,000 PRINTs of 20 characters each, wrapping and scrolling the base block.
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
BENCHMARK(DrawUserMenu)->Unit(benchmark::kMicrosecond);
