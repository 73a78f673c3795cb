// The boot dispatcher's state that the kernel reads: the boot mode and the application-started flag.
#include <atomic>

#include "terminal/menus/menu_resets.h"
#include "terminal/menus/boot_state.h"

namespace {

std::atomic<int> bootMode{kBootUserMenu};
std::atomic<int> appStarted{0};

void ResetBootState()
{
    bootMode = kBootUserMenu;
    appStarted = 0;
}


}  // namespace

int MainUI_GetBootMode() { return bootMode.load(); }
void MainUI_SetBootMode(int mode) { bootMode = mode; }
int MainUI_AppStarted() { return appStarted.load(); }
void MainUI_SetAppStarted(int started) { appStarted = started; }

namespace {
std::atomic<int> noMenuForTests{0};
}  // namespace

void MainUI_SetNoMenuForTests(int on) { noMenuForTests = on; }
int MainUI_NoMenuForTests() { return noMenuForTests.load(); }

void BootState_ResetGlobals()
{
    ResetBootState();
}
