// Running a program: the entry from the program manager, set-up, loading and cleanup of each run.
#pragma once

#include <array>
#include <string_view>

#include "platform/types/types.h"

// What a run owns besides the workspace, returned at cleanup.
struct BasicRunResources {
    std::array<BYTE*, 16> blockImages{};    // text-block background images, by block id
    std::array<void*, 10> searches{};       // record-search contexts of the program
    bool comDelimiterOn = true;
    int comDelimiter = 0x0D;
    int comTrapPort = 1;                    // the port COM events read from (SET_COM()
    int comLineSetting = 0x48;              // line settings OPEN_COM( hands to the port
    bool comLineReceived = false;
    int dataMagicStatus = -12;              // what DATAMAGIC_STA reads until DATAMAGIC_RUN$( runs
    int printPrecision = 2;                 // decimals of floats in PRINT; kept from run to run
    int inputLength = 0;                    // width limit of the line-input functions, 0 = 2048
};
extern BasicRunResources gBasRun;

void bas_run_file(const char* name);
int bas_run_loop(const char* name);
// Runs program text directly (no file); the same set-up, loading, run and cleanup.
int bas_run_text(std::string_view text);
DWORD bas_load_text(std::string_view text, BYTE* destination, BYTE* limit);
int bas_cleanup();

// Called at the error point before cleanup, while the program's variables still exist.
void bas_set_run_end_hook(void (*hook)());
