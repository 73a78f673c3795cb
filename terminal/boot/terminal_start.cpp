// fnTervane and the explicit wiring of the runtime's layers, done once before the kernel starts.
#include "terminal/boot/terminal_start.h"

#include <cstdio>
#include <exception>
#include <mutex>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/task_emulation.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/boot/power_cycle.h"
#include "terminal/boot/program_manager.h"
#include "terminal/kernel/boot/kernel_start.h"
#include "terminal/kernel/boot/upper_layers.h"
#include "terminal/menus/boot_state.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/menu_upper_layers.h"
#include "terminal/scan/scan_engine.h"
#include "tervane.h"

namespace {

// Connects the kernel and the menus to the layers above them and holds the terminal's entry point.
// fnTervane installs the connections, lets Terminal_PrepareStart deal with an earlier run and then
// enters the kernel. Terminal_StopAndReset is the other route, which takes the process back to the
// state before a first start. Both go through Terminal_Install, so the connections are made once,
// whichever comes first. The assertion stops the build if the two sets of boot mode numbers drift
// apart.
static_assert(kUpperBootRunInTest == kBootRunInTest && kUpperBootInspection == kBootInspection,
              "the kernel's boot mode numbers are the dispatcher's");

void InstallOnce()
{
    // The statement table is first reset to syntax errors as a whole; the function groups then
    // add statements of their own (the record database's), so this order is fixed.
    bas_install_statements();
    bas_install_factors();

    KernelUpperLayers upper;
    upper.applicationMain = &MainUI_Start;
    upper.scanBootInit = &Scan_BootInit;
    upper.ccdScanStep = &CcdScanStep;
    upper.imagerStep = &ImagerReadDecodeData;
    upper.scanIdleTick = &Ccd_IdleTimerTick;
    // The slot takes one function, so this one drives both test clocks.
    upper.testClockTick = [] {
        inspect_clock_tick();
        runin_clock_tick();
    };
    upper.ccdRecords = &Ccd_SetRecordPointers;
    upper.imagerRecords = &Imager_SetRecordPointers;
    upper.ccdDefaults = &Ccd_SetDefaults;
    upper.imagerDefaults = &Imager_ResetDefaults;
    upper.scannerVersion = &Scan_GetVersion;
    upper.menuTextSlot = &MenuText_Slot;
    upper.menuTextLoad = &MenuText_Load;
    upper.menuTextApplyLanguage = &MenuText_ApplyLanguage;
    upper.bootMode = &MainUI_GetBootMode;
    upper.appStarted = &MainUI_AppStarted;
    upper.remoteSetupAllowed = &Menu_GetRemoteIfSetupFlag;
    Kernel_SetUpperLayers(upper);

    MenuUpperLayers menuUpper;
    menuUpper.runProgram = &SysMenu_RunProgram;
    Menu_SetUpperLayers(menuUpper);
}

}  // namespace

void Terminal_Install()
{
    static std::once_flag installed;
    // Threads arriving during the first call wait for it to finish; if it throws, the flag stays
    // unset and the next call tries again.
    std::call_once(installed, &InstallOnce);
}

void Terminal_StopAndReset()
{
    Terminal_Install();
    // Tasks must end before the records they use are cleared, and the task table is set up again
    // only after that.
    mimbrel::TheTasks().StopAll();
    Terminal_ResetGlobals();
    mimbrel::TheTasks().InitTaskTable();
    mimbrel::TheDevice().Reset();
}

extern "C" int fnTervane(char* path)
{
    // Exceptions are caught here so that none crosses the C interface into the caller.
    try {
        Terminal_Install();
        // A task of the last run is still going in this case, so the kernel is not entered and the
        // caller gets -1.
        if (!Terminal_PrepareStart()) return -1;
        return Kernel_Start(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "start-up failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "start-up failed\n");
    }
    return 0;
}
